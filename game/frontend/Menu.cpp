/*
 * Drives the menu page as a chain of timed steps set off in start. The scene change is requested
 * first; the lowered buttons, shrunken icons and named timers after it prepare the page in case it
 * stays up. The drop in start and the rise in DelayedMove use the same distance and belong
 * together. GotoNext holds the one choice of next scene, from a stored key, for both start and
 * Play. The other handlers switch page objects on and off or hand requests to the services hub.
 */
#include "game/frontend/Menu.h"

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/Enums.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/UiRefs.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SceneFader.h"
#include "game/services/AdManager.h"
#include "game/services/LCMoreGames.h"

namespace game {

namespace {
constexpr int kMenuMusic = 0;

} // namespace

// The names given to invoke in this class, such as "GotoNext" and "moveFlare", are registered here
// as strings, so a renamed method needs its string changed in both places.
void Menu::describe(tl::Methods<Menu>& m) {
    m.add("Play", &Menu::Play);
    m.add("GotoNext", &Menu::GotoNext);
    m.add("ShowSettings", &Menu::ShowSettings);
    m.add("ShowMenu", &Menu::ShowMenu);
    m.add("HideMenu", &Menu::HideMenu);
    m.add("closeExit", &Menu::closeExit);
    m.add("Quit", &Menu::Quit);
    m.add("Achievment", &Menu::Achievment);
    m.add("LeaderBoard", &Menu::LeaderBoard);
    m.add("mGames", &Menu::mGames);
    m.add("ShowTitle", &Menu::ShowTitle);
    m.add("DelayedMove", &Menu::DelayedMove);
    m.add("moveFlare", &Menu::moveFlare);
}

void Menu::start() {
    engine().system<tl::Device>().neverSleep = true;
    if (BGSoundManager* sound = BGSoundManager::instance) sound->ChangeBGMusic(kMenuMusic, true);
    if (AdManager* hub = AdManager::instance) hub->RunActions(PageType::Menu, 1, 0);
    GotoNext();

    // The page's own animation; it only shows when the scene above could not be opened.
    invoke("ShowTitle", 2.0f);
    // Lowers each button by kButtonDrop so that DelayedMove can lift it back: a button laid out at
    // y = 20 waits at 12 and returns to 20.
    for (const tl::Ref<tl::GameObject>& button : MenuButtons)
        if (tl::GameObject* b = button.get())
            b->transform().setLocalPosition(b->transform().localPosition() -
                                            glm::vec3(0.0f, kButtonDrop, 0.0f));
    // The icons are set to zero size at once, because their growth starts only after a 3 s delay
    // and they would otherwise stand at full size until then.
    for (const tl::Ref<tl::GameObject>& button : miniButtons) {
        tl::GameObject* b = button.get();
        if (!b) continue;
        b->transform().setLocalScale(glm::vec3(0.0f));
        engine().log().info("Scale");
        tl::tweenScale(*b, glm::vec3(1.0f), 1.0f).setDelay(3.0f).setEase(tl::Ease::OutExpo);
    }
    invoke("DelayedMove", 2.5f);
    if (SceneFader* fader = SceneFader::instance) fader->FadeIn(true);
    invoke("moveFlare", 10.0f);
}

void Menu::remapReferences(const tl::CloneMap& map) {
    for (tl::Ref<tl::GameObject>* ref : {&SettingsPanel, &StorePanel, &TitleSetup, &FlareObj,
                                         &TitleCam, &ExitPage, &AllButns, &Title, &FlarePos})
        map.remap(*ref);
    for (tl::Ref<tl::GameObject>& ref : MenuButtons)
        map.remap(ref);
    for (tl::Ref<tl::GameObject>& ref : miniButtons)
        map.remap(ref);
}

void Menu::Play() {
    if (SceneFader* fader = SceneFader::instance) fader->FadeIn(false);
    invoke("GotoNext", 1.0f);
}

// Only the presence of the key counts, not its value, so a stored 0 also leads to the garage.
void Menu::GotoNext() {
    if (engine().prefs().hasKey(keys::IsgameStarted)) {
        engine().scenes().loadScene(scenes::kTrainSelection);
        return;
    }
    // The target has to be set before the loading page opens, since that page reads it to decide
    // where to go; otherwise it would use the name left there earlier.
    Loading::LevelToGO = "Level0";
    engine().scenes().loadScene(scenes::kLoading);
}

// The panel and the title view are kept opposite: showing the settings hides the title camera and
// the buttons, and closing them brings both back.
void Menu::ShowSettings(bool shown) {
    show(SettingsPanel, shown);
    show(TitleCam, !shown);
    show(AllButns, !shown);
}

void Menu::ShowMenu() {
    show(TitleCam, true);
    show(AllButns, true);
}

void Menu::HideMenu() {
    show(TitleCam, false);
    show(AllButns, false);
}

void Menu::closeExit() {
    engine().log().info("Closse");
    show(TitleCam, true);
    ShowMenu();
    // The exit page is shrunk to nothing rather than deactivated, so whatever opens it again must
    // restore its scale.
    if (tl::GameObject* page = ExitPage.get()) page->transform().setLocalScale(glm::vec3(0.0f));
}

void Menu::Quit() {
    engine().quit();
}

void Menu::Achievment() {
    if (AdManager* hub = AdManager::instance) hub->ShowAchievements();
}

void Menu::LeaderBoard() {
    if (AdManager* hub = AdManager::instance) hub->ShowLeaderBoards();
}

void Menu::mGames() {
    openMoreGames(engine(), MoreGamesUrl);
}

void Menu::HandleauthenticationFailedEvent(const std::string& error) {
    engine().log().info("Authentication failed :: " + error);
}

// The title shrinks from 2.5 into place over one second.
void Menu::ShowTitle() {
    tweenDone = true;
    show(TitleSetup, true);
    if (tl::GameObject* title = Title.get())
        tl::tweenScaleFrom(*title, glm::vec3(2.5f), 1.0f).setEase(tl::Ease::OutExpo);
}

// The rise is relative to where each button stands now, so it must run once per drop; a second run
// would lift the buttons 8 units too far. The delay follows the index: the first three start at 0,
// 0.2 and 0.4 s, and an empty entry still uses up its turn.
void Menu::DelayedMove() {
    for (std::size_t i = 0; i < MenuButtons.size(); ++i)
        if (tl::GameObject* b = MenuButtons[i].get())
            tl::tweenMoveLocal(
                *b, b->transform().localPosition() + glm::vec3(0.0f, kButtonDrop, 0.0f), 0.4f)
                .setDelay(0.2f * static_cast<float>(i))
                .setEase(tl::Ease::OutQuad);
}

// The target's position is read once, when the 40 s move begins, so moving the target later does
// not redirect the flare.
void Menu::moveFlare() {
    tl::GameObject* flare = FlareObj.get();
    tl::GameObject* target = FlarePos.get();
    if (flare && target)
        tl::tweenMove(*flare, target->transform().position(), 40.0f).setEase(tl::Ease::OutExpo);
}

} // namespace game
