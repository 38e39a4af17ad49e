/*
 * Rotates cross-promotion tiles and opens their store links. `CreateMGList` must first copy the
 * hub's pictures onto the tiles and set the rotation length; `Open` then shows one tile and stores
 * its index for next time. The free functions choose between this list and a store page, using
 * `hasTiles` as the shared test, so a button's visibility and its action agree.
 */
#include "game/services/LCMoreGames.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/WebView.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdManager.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptLCMoreGamesInstance(LCMoreGames::instance);
} // namespace

void LCMoreGames::describe(tl::Methods<LCMoreGames>& m) {
    m.add("CreateMGList", &LCMoreGames::CreateMGList);
    m.add("Open", &LCMoreGames::Open);
    m.add("Close", &LCMoreGames::Close);
    m.add("MGBtnClick", &LCMoreGames::MGBtnClick);
}

void LCMoreGames::awake() {
    instance = this;
    IsCreatedMGList = false;
    gameObject().setActive(false);
}

void LCMoreGames::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Without this, a copied list would keep pointing at the tiles of the object it was copied from.
void LCMoreGames::remapReferences(const tl::CloneMap& map) {
    for (auto& tile : MGList)
        map.remap(tile);
}

void LCMoreGames::CreateMGList(int count) {
    MgListCount = count;
    // The count and flag are recorded even when there is no hub, which is why `hasTiles` checks
    // the hub and its pictures for itself.
    IsCreatedMGList = true;
    const AdManager* hub = AdManager::instance;
    if (!hub) return;
    for (std::size_t i = 0; i < hub->MgImgList.size(); ++i) {
        // Pictures beyond the last tile are dropped with a single log line: with 5 pictures and 4
        // tiles, tiles 0 to 3 are filled and the loop stops at 4.
        if (i >= MGList.size()) {
            engine().log().error("more-games list: " + std::to_string(hub->MgImgList.size()) +
                                 " pictures for " + std::to_string(MGList.size()) + " tiles");
            break;
        }
        if (tl::GameObject* tile = MGList[i].get())
            if (auto* picture = tile->getComponent<tl::Image>())
                picture->setTexture(hub->MgImgList[i]);
    }
}

void LCMoreGames::Open() {
    const AdManager* hub = AdManager::instance;
    if (!hub || hub->MgImgList.empty()) return;
    gameObject().setActive(true);
    // Hides every tile first, so the one shown last time does not stay up beside the new one.
    for (const auto& tile : MGList)
        if (tl::GameObject* t = tile.get()) t->setActive(false);
    if (MGList.empty()) return;
    tl::Prefs& prefs = engine().prefs();
    // The default of -1 makes the first opening show tile 0. With 3 tiles in the rotation, a
    // stored 1 leads to tile 2, and a stored 2 gives 3, which wraps to 0.
    int next = prefs.getInt(keys::LastShownMGIndex, -1) + 1;
    // A stored position below -1 cannot come from the rotation; start it again.
    if (next < 0 || next >= MgListCount) next = 0;
    if (next >= static_cast<int>(MGList.size())) {
        engine().log().error("more-games list: no tile " + std::to_string(next));
        return;
    }
    if (tl::GameObject* tile = MGList[static_cast<std::size_t>(next)].get()) tile->setActive(true);
    // Saved only after the range checks, so the stored position is always an index that exists in
    // `MGList`.
    prefs.setInt(keys::LastShownMGIndex, next);
}

bool LCMoreGames::hasTiles() {
    const AdManager* hub = AdManager::instance;
    const LCMoreGames* list = instance;
    return hub && list && list->IsCreatedMGList && list->MgListCount > 0 &&
           !hub->MgImgList.empty() && !list->MGList.empty();
}

bool moreGamesAvailable(const std::string& storePage) {
    return LCMoreGames::hasTiles() || !storePage.empty();
}

bool openMoreGames(tl::Engine& engine, const std::string& storePage) {
    if (LCMoreGames::hasTiles()) {
        // `hasTiles` has already required a hub. The opening goes through it rather than calling
        // `Open` here.
        if (AdManager* hub = AdManager::instance) hub->ShowLCMoreGames();
        return true;
    }
    if (storePage.empty()) {
        engine.log().info("no more-games page is set");
        return false;
    }
    engine.system<tl::WebView>().openUrl(storePage);
    return true;
}

void LCMoreGames::Close() {
    gameObject().setActive(false);
}

void LCMoreGames::MGBtnClick(int index) {
    const AdManager* hub = AdManager::instance;
    // The index is checked against the links, not the tiles, because the two lists can differ in
    // length. Negative values are refused before the cast to `size_t`, which would turn -1 into a
    // huge index.
    if (!hub || index < 0 || index >= static_cast<int>(hub->MgLinkToList.size())) {
        engine().log().error("more-games list: tile " + std::to_string(index) + " has no link");
        return;
    }
    engine().system<tl::WebView>().openUrl(hub->MgLinkToList[static_cast<std::size_t>(index)]);
}

} // namespace game
