/*
 * Runs the level map. In awake the stored progress is read and repaired, each level button gets
 * its number, stars and lock state, and the train and camera are placed for the newest level;
 * update then drags the camera and turns a still press into a level choice. Three numbers stay
 * apart: LevelToGo is the map's target, LevelSelected the button last tapped, and index the level
 * paged to with the arrows. The buttons have to be filled in awake because LevelButton reads its
 * fields in start.
 */
#include "game/frontend/LevelSelection.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiEvents.h"
#include "game/core/CoinBalance.h"
#include "game/core/Enums.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LevelButton.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/frontend/SceneFader.h"
#include "game/rewards/FreeGiftCountDown.h"
#include "game/services/AdLayer.h"
#include "game/services/AdManager.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptLevelSelectionLevelSelected(LevelSelection::LevelSelected);
} // namespace

namespace {

// Gives null both for an unset reference and for an object without the component, so callers need
// a single test.
ObjectivePopUp* popUpOn(const tl::Ref<tl::GameObject>& object) {
    return object ? object->getComponent<ObjectivePopUp>() : nullptr;
}

} // namespace

void LevelSelection::describe(tl::Methods<LevelSelection>& m) {
    m.add("Goleft", &LevelSelection::Goleft);
    m.add("GoRight", &LevelSelection::GoRight);
    m.add("GotoLevl", &LevelSelection::GotoLevl);
    m.add("Back", &LevelSelection::Back);
    m.add("ClaimFreeGift", &LevelSelection::ClaimFreeGift);
    m.add("ShowInter", &LevelSelection::ShowInter);
    m.add("AutoObjective", &LevelSelection::AutoObjective);
}

void LevelSelection::remapReferences(const tl::CloneMap& map) {
    for (auto* refs : {&AllLevels, &AllPaths, &PathtoGo, &bounds})
        for (auto& ref : *refs)
            map.remap(ref);
    for (auto* ref : {&LevelContainer, &PathsContainer, &Train, &freeClaim, &FreeGift,
                      &FreeGiftChild, &Objective})
        map.remap(*ref);
    map.remap(MyCam);
}

void LevelSelection::awake() {
    tl::Engine& eng = engine();
    tl::Prefs& prefs = eng.prefs();
    eng.system<tl::Device>().neverSleep = true;
    if (!prefs.hasKey(keys::LevelsUnlocked)) prefs.setInt(keys::LevelsUnlocked, 1);
    // The first level is always open: a stored value below it (edited, or damaged) would send
    // the map to a level that does not exist.
    if (const int stored = prefs.getInt(keys::LevelsUnlocked); stored < 1) {
        eng.log().error("LevelsUnlocked " + std::to_string(stored) +
                        " is below the first level: opening level 1");
        prefs.setInt(keys::LevelsUnlocked, 1);
    }
    index = prefs.getInt(keys::LevelsUnlocked);
    if (ObjectivePopUp* popUp = popUpOn(Objective)) popUp->ShowObjective(index);
    if (auto* fader = SceneFader::instance) fader->FadeIn(true);

    LevelsUnlocked = prefs.getInt(keys::LevelsUnlocked);
    // Finishing level kMapLevels stores a count one higher, so the target is held to the last
    // level on the map.
    LevelToGo = std::min(LevelsUnlocked, kMapLevels);
    StarsArray = prefs.getIntArray(keys::StarsSaved);
    if (StarsArray.empty()) {
        StarsArray.assign(keys::kStarsSavedLength, 0);
        prefs.setIntArray(keys::StarsSaved, StarsArray);
    }

    AllLevels.clear();
    if (LevelContainer)
        for (tl::GameObject* child : LevelContainer->children())
            AllLevels.emplace_back(child);
    // The order of the children is the order of the levels: child 0 is level 1. A child without a
    // LevelButton is skipped but still uses up its number. With 4 levels unlocked, buttons 1 to 4
    // open; a star list that is too short counts as 0 stars.
    for (std::size_t i = 0; i < AllLevels.size(); ++i) {
        auto* button = AllLevels[i]->getComponent<LevelButton>();
        if (!button) continue;
        const int level = static_cast<int>(i) + 1;
        button->LevelNum = level;
        button->unLocked = LevelsUnlocked >= level;
        button->starsGot = i < StarsArray.size() ? StarsArray[i] : 0;
    }

    AllPaths.clear();
    if (PathsContainer)
        for (tl::GameObject* child : PathsContainer->children())
            AllPaths.emplace_back(child);
    PathtoGo.clear();
    // A player with no level open yet (the key was written as 0 elsewhere) has no path.
    const int pathIndex = LevelToGo - 1;
    // Child 0 of the container is the path for level 1, and that path's own children are its
    // points, in travel order. A level without a path leaves PathtoGo empty and the train where it
    // stands.
    if (pathIndex >= 0 && pathIndex < static_cast<int>(AllPaths.size()))
        for (tl::GameObject* point : AllPaths[static_cast<std::size_t>(pathIndex)]->children())
            PathtoGo.emplace_back(point);

    if (Train && !PathtoGo.empty()) {
        std::vector<glm::vec3> points;
        for (const auto& p : PathtoGo)
            points.push_back(p->transform().position());
        // The train is put on the first point at once, so a path with a single point still places
        // it; the ride needs at least two.
        Train->transform().setPosition(points.front());
        if (points.size() > 1)
            tl::tweenPath(*Train, points, 2.0f).setOrientToPath().setEase(tl::Ease::InOutSine);
    }
    // Moves the camera sideways only, to the target button. The limits are not applied here but by
    // the clamp in update.
    if (MyCam && pathIndex >= 0 && pathIndex < static_cast<int>(AllLevels.size())) {
        glm::vec3 at = MyCam->transform().position();
        at.x = AllLevels[static_cast<std::size_t>(pathIndex)]->transform().position().x;
        MyCam->transform().setPosition(at);
    }
    invoke("AutoObjective", 2.0f);
    if (auto* hub = AdManager::instance) hub->RunActions(PageType::LvlSelection, 1, 0);
}

void LevelSelection::start() {
    showfreegift();
}

// Leaves an open pop-up alone, so a level the player tapped in the meantime is not replaced by
// LevelToGo.
void LevelSelection::AutoObjective() {
    if (!Objective || Objective->activeSelf()) return;
    Objective->setActive(true);
    if (ObjectivePopUp* popUp = popUpOn(Objective)) popUp->ShowObjective(LevelToGo);
}

bool LevelSelection::freeGiftShown() const {
    return FreeGift && FreeGift->activeInHierarchy();
}

void LevelSelection::update() {
    tl::Engine& eng = engine();
    // Comes before the pointer code so that a gift panel opened in this frame already holds back
    // dragging and taps.
    showfreegift();
    const tl::Input& input = eng.system<tl::Input>();
    const glm::vec2 screen = input.screenSize();
    // A share of the screen's width, so half a screen of drag is 0.5 on any display; the lower
    // bound of 1 avoids dividing by zero while the screen has no size.
    const float x = input.mousePosition().x / std::max(screen.x, 1.0f);
    if (input.getMouseButtonDown()) {
        // A press on the interface (the pop-up, the arrows) belongs to it, not to the map: a
        // press on the pop-up's close button must not open the level lying under it.
        const auto* ui = eng.findSystem<tl::UiEvents>();
        if (!ui || !ui->isPointerOverUi(input.primaryPointerId())) {
            Dragging = true;
            xDif = 0.0f;
            // Making both equal clears the remaining lag: a new press stops a map that is still
            // gliding, and the press itself moves nothing.
            xPrev = xCur = x;
        }
    } else if (input.getMouseButton()) {
        if (Dragging && !freeGiftShown()) xCur = x;
    }
    // Runs before the lag is advanced below, so releasePointer judges by the xDif of the frame
    // before. A press and release within one frame finds 0 there and counts as a tap.
    if (input.getMouseButtonUp() && Dragging) releasePointer(input.mousePosition(), screen);

    // The lag of xPrev behind the finger closes at 3 a second, and the camera moves by twice
    // the lag every 1/60 s, summed over the frame's time rather than once a frame: the same
    // drag moves the map as far at 10 frames a second as at 60.
    const float dt = static_cast<float>(eng.time().deltaTime());
    // Must be read before xPrev moves, as the travel is worked out from the lag at the start of
    // the frame. A finger going left makes it positive, which carries the camera right.
    const float lagBefore = xPrev - xCur;
    const float follow = 1.0f - std::exp(-kLagRate * dt);
    xPrev = xPrev + (xCur - xPrev) * follow;
    xDif = xPrev - xCur;
    if (MyCam) {
        glm::vec3 at = MyCam->transform().position();
        // At 60 frames a second a lag of 0.1 gives follow = 1 - exp(-0.05) = 0.0488 and a travel
        // of 120 × 0.1 × 0.0488 / 3 = 0.195. Left to close fully, the same lag adds up to 120 ×
        // 0.1 / 3 = 4 units, unless the clamp stops it.
        const float travel = 2.0f * 60.0f * lagBefore * follow / kLagRate; // 2 × 60 × ∫ lag dt
        at.x = std::clamp(at.x + travel, kCameraMinX, kCameraMaxX);
        MyCam->transform().setPosition(at);
    }
}

// Ends the drag, then treats the release as a tap if the lag is under a thousandth of the screen's
// width. The test is on the lag that remains, not on the distance from the press. A tap that
// misses the buttons or lands on a locked one leaves LevelSelected unchanged.
void LevelSelection::releasePointer(glm::vec2 screen, glm::vec2 screenSize) {
    Dragging = false;
    if (!MyCam || std::abs(xDif) >= 0.001f || freeGiftShown()) return;
    tl::RaycastHit hit;
    const tl::Ray ray = tl::cameraRay(*MyCam, screen, screenSize);
    if (!engine().system<tl::PhysicsWorld>().raycast(ray, 1000.0f, tl::kAllLayers, hit) ||
        !hit.collider)
        return;
    auto* button = hit.collider->gameObject().getComponent<LevelButton>();
    if (!button || !button->unLocked) return;
    LevelSelected = button->LevelNum;
    if (!Objective) return;
    Objective->setActive(true);
    if (ObjectivePopUp* popUp = popUpOn(Objective)) popUp->ShowObjective(LevelSelected);
}

// Stops at level 1 without wrapping round; the pop-up is still told to show the same level again.
void LevelSelection::Goleft() {
    engine().log().info("index" + str(index));
    if (index > 1) --index;
    if (ObjectivePopUp* popUp = popUpOn(Objective)) popUp->ShowObjective(index);
}

void LevelSelection::GoRight() {
    // Bounded by the map and not by the unlock count, so index can reach levels that are still
    // closed.
    if (index < kMapLevels) {
        ++index;
        engine().log().info("index" + str(index));
    }
    if (ObjectivePopUp* popUp = popUpOn(Objective)) popUp->ShowObjective(index);
}

// Level 4 becomes "Level4", set before the loading scene is requested. The number is used as
// given, with no check against the unlock count.
void LevelSelection::GotoLevl(int levelnum) {
    Loading::LevelToGO = "Level" + str(levelnum);
    engine().scenes().loadScene(scenes::kLoading);
}

void LevelSelection::Back() {
    engine().scenes().loadScene(scenes::kTrainSelection);
}

void LevelSelection::ClaimFreeGift() {
    addCoins(engine(), 500);
    if (FreeGift) FreeGift->setActive(false);
}

void LevelSelection::ShowInter() {
    if (auto* ads = admanager::instance) ads->ShowGenericVideoAd();
}

// Polled from start and from every update, so FreeGiftWon has to fall after one pass, or the panel
// would reopen and its tweens restart each frame. With a countdown present that is left to the
// countdown; without one the flag is cleared here.
void LevelSelection::showfreegift() {
    if (!FreeGiftCountDown::FreeGiftWon) return;
    if (FreeGift) FreeGift->setActive(true);
    if (auto* countdown = FreeGiftCountDown::instance)
        countdown->StartCounter();
    else
        FreeGiftCountDown::FreeGiftWon = false; // nothing could clear it, and it would repeat
    if (freeClaim) {
        // The present y and z are kept, so the claim button springs out in width alone, from 0.2.
        const glm::vec3 scale = freeClaim->transform().localScale();
        tl::tweenScaleFrom(*freeClaim, {0.2f, scale.y, scale.z}, 1.0f)
            .setEase(tl::Ease::OutElastic);
    }
    if (FreeGiftChild)
        tl::tweenPunchRotation(*FreeGiftChild, {0.0f, 0.0f, 3.0f}, 1.1f)
            .setEase(tl::Ease::InOutElastic);
}

} // namespace game
