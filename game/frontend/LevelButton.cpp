/*
 * Dresses a level's button once, in start: the number is written and the stars are hidden first,
 * then a level within the stored unlock count gets the open colour, loses its lock and shows its
 * stars. LevelNum and starsGot must therefore be set before start runs, as a later change is not
 * drawn. The stored count decides here, not the unLocked flag, and showdetails checks that count
 * again for the level it is given.
 */
#include "game/frontend/LevelButton.h"

#include <algorithm>
#include <memory>

#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/services/AdLayer.h"

namespace game {

void LevelButton::describe(tl::Methods<LevelButton>& m) {
    m.add("showdetails", &LevelButton::showdetails);
    m.add("ShowInter", &LevelButton::ShowInter);
}

void LevelButton::remapReferences(const tl::CloneMap& map) {
    for (auto& star : StarImages)
        map.remap(star);
    map.remap(LockImg);
    map.remap(LevelTex);
    map.remap(Objective);
}

void LevelButton::start() {
    if (LevelTex) LevelTex->text = str(LevelNum);
    for (const auto& star : StarImages)
        if (star) star->setActive(false);
    if (engine().prefs().getInt(keys::LevelsUnlocked) < LevelNum) return;
    if (auto* look = gameObject().getComponent<tl::MeshRenderer>(); look && look->material) {
        // Its own copy: the closed buttons share the material this one came with.
        look->material = std::make_shared<tl::Material>(*look->material);
        look->material->color = {kOpenRed, 1.0f, 0.0f, 1.0f};
    }
    if (LockImg) LockImg->setActive(false);
    // The clamp keeps a bad star count inside the list: with three marks, 5 shows three and -1
    // shows none.
    const int shown = std::clamp(starsGot, 0, static_cast<int>(StarImages.size()));
    for (int i = 0; i < shown; ++i)
        if (const auto& star = StarImages[static_cast<std::size_t>(i)]) star->setActive(true);
}

void LevelButton::showdetails(int levl) {
    if (engine().prefs().getInt(keys::LevelsUnlocked) < levl) return;
    if (Objective)
        if (auto* popUp = Objective->getComponent<ObjectivePopUp>()) popUp->ShowObjective(levl);
    engine().log().info("LevelNum" + str(LevelNum));
}

void LevelButton::ShowInter() {
    if (auto* ads = admanager::instance) ads->ShowGenericVideoAd();
}

} // namespace game
