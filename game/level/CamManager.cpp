/*
 * Switches between the view cameras and the action camera, and readies the train and the interface
 * for each shot. Starting up leads to `SetCam` or `StartAction`; stops go through `PickupAction`
 * or `DropAction`, and crashes through `LevelFailAction` or `BarricadeAction`. `SetCam` is the way
 * back to normal driving. The level is looked up through `TrainController::instance` on each call,
 * and the train's own parts are reached by messages sent by name.
 */
#include "game/level/CamManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSound.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptCamManagerInstance(CamManager::instance);
} // namespace

// The names listed here are those by which the methods can be called. `LevelFailAction` and
// `BarricadeAction` are not among them and are called directly.
void CamManager::describe(tl::Methods<CamManager>& m) {
    m.add("SetCam", &CamManager::SetCam);
    m.add("StartAction", &CamManager::StartAction);
    m.add("PickupAction", &CamManager::PickupAction);
    m.add("DropAction", &CamManager::DropAction);
    m.add("FinishAction", &CamManager::FinishAction);
    m.add("TriggerSpotCam", &CamManager::TriggerSpotCam);
    m.add("slowMotion", &CamManager::slowMotion);
    m.add("PickupShotDone", &CamManager::PickupShotDone);
}

void CamManager::PickupShotDone() {
    if (TrainController* level = TrainController::instance) level->ShowDoorButton();
}

void CamManager::remapReferences(const tl::CloneMap& map) {
    for (auto& c : AllCams)
        map.remap(c);
    map.remap(ActionCam);
    map.remap(ActionCamPos);
    for (auto& p : ActionCamAnim)
        map.remap(p);
    map.remap(Engine);
    map.remap(Driver);
}

void CamManager::start() {
    instance = this;
    showPath(0, false);
    showPath(1, false);
    TrainController* level = TrainController::instance;
    // A train that starts while the game is already running skips the opening shot. With no level
    // at all `StartAction` runs, since it copes with that and `SetCam` would only return.
    if (level && level->GameStarted)
        SetCam();
    else
        StartAction();
}

void CamManager::onDestroy() {
    // A director started later may have taken over `instance`; clearing it unchecked would lose
    // that one.
    if (instance == this) instance = nullptr;
}

void CamManager::showPath(std::size_t index, bool show) {
    if (tl::CameraPathAnimator* path = ActionCamAnim[index].get())
        path->gameObject().setActive(show);
}

void CamManager::playPath(std::size_t index) {
    tl::CameraPathAnimator* path = ActionCamAnim[index].get();
    if (!path) return;
    // The path's object may have been hidden by `showPath`, so it is activated before it is
    // rewound and played.
    path->gameObject().setActive(true);
    path->moveToStart();
    path->play();
}

void CamManager::viewCamerasOff() {
    for (auto& c : AllCams)
        if (c) c->setActive(false);
}

void CamManager::actionCameraOn() {
    if (tl::Camera* cam = ActionCam.get()) {
        // `SetCam` switches off both the object and the camera component, so both have to come
        // back on here.
        cam->gameObject().setActive(true);
        cam->setEnabled(true);
    }
}

void CamManager::SetCam() {
    TrainController* level = TrainController::instance;
    if (!level) return;
    if (level->CamButton) level->CamButton->setActive(true);
    level->ShowUI();
    if (tl::Camera* cam = ActionCam.get()) {
        cam->setEnabled(false);
        cam->gameObject().setActive(false);
    }
    // Exactly the camera matching `CurCamView` is active afterwards: view 2 leaves `AllCams[2]` on
    // and the other four off. Empty slots are skipped.
    for (std::size_t i = 0; i < AllCams.size(); ++i)
        if (AllCams[i])
            AllCams[i]->setActive(static_cast<int>(i) == static_cast<int>(level->CurCamView));
    if (Driver) Driver->setActive(level->CurCamView != CamView::DriveView);
}

void CamManager::StartAction() {
    TrainController* level = TrainController::instance;
    // The drop path is hidden before the pickup path plays, so the two are not shown together.
    showPath(1, false);
    showPath(0, true);
    viewCamerasOff();
    if (level && level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("FreezTrain");
    if (level) {
        if (level->CamButton) level->CamButton->setActive(false);
        level->HideUI();
    }
    actionCameraOn();
    if (level && level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("Reposition");
    showPath(1, false);
    showPath(0, true);
    playPath(0);
}

void CamManager::PickupAction() {
    TrainController* level = TrainController::instance;
    if (!level) return;
    if (level->TrainOnTrack)
        if (TrainSound* sound = level->TrainOnTrack->getComponentInChildren<TrainSound>())
            sound->StopMovingSound();
    // The level's `TrainStarted` flag is cleared at both kinds of stop, and nothing in this class
    // sets it again.
    level->TrainStarted = false;
    viewCamerasOff();
    if (level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("FreezTrain");
    if (level->UIControlles) level->UIControlles->setActive(false);
    actionCameraOn();
    level->HideUI();
    if (level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("Reposition");
    // The same path serves the level start and this stop; `playPath` rewinds it, so the shot runs
    // from its beginning each time.
    showPath(1, false);
    playPath(0);
}

void CamManager::DropAction() {
    TrainController* level = TrainController::instance;
    if (!level) return;
    level->TrainStarted = false;
    if (level->TrainOnTrack)
        if (TrainSound* sound = level->TrainOnTrack->getComponentInChildren<TrainSound>())
            sound->StopMovingSound();
    level->HideUI();
    if (level->UIControlles) level->UIControlles->setActive(false);
    // The passengers' part of the stop is left to a routine that waits three seconds, so the
    // camera switch below does not wait for it.
    startRoutine(DelayedDrop(3.0f));
    viewCamerasOff();
    if (level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("FreezTrain");
    actionCameraOn();
    showPath(0, false);
    playPath(1);
}

tl::Routine CamManager::DelayedDrop(float seconds) {
    co_await tl::wait(seconds);
    // The level is looked up again after the wait, because it or its train may have gone in the
    // meantime.
    TrainController* level = TrainController::instance;
    if (level && level->TrainOnTrack) {
        level->TrainOnTrack->broadcastMessage("StepOut");
        level->TrainOnTrack->broadcastMessage("OpenDoor");
    }
}

// Hides both paths but leaves the cameras as they are; `SetCam` has to bring the driving view
// back.
void CamManager::FinishAction() {
    showPath(0, false);
    showPath(1, false);
}

void CamManager::TriggerSpotCam(bool activate) {
    // Activating only turns the view cameras off and puts no other in their place. Deactivating
    // returns to the view in `CurCamView`, and shows the interface too.
    if (activate)
        viewCamerasOff();
    else
        SetCam();
}

void CamManager::LevelFailAction(glm::vec3 pos) {
    viewCamerasOff();
    actionCameraOn();
    if (tl::Camera* cam = ActionCam.get()) {
        tl::Transform& t = cam->transform();
        // The director stays where the train started; the locomotive's side is the train's now.
        const glm::vec3 side = Engine ? Engine->transform().right() : transform().right();
        // Three units up and eight to the side: a crash at (10, 0, 0) with side (1, 0, 0) puts the
        // camera at (18, 3, 0).
        t.setPosition(pos + glm::vec3(0, 3, 0) + 8.0f * side);
        t.lookAt(pos);
        // Once detached, the camera no longer moves with its former parent.
        t.setParent(nullptr, true);
    }
    if (TrainController* level = TrainController::instance)
        if (level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("LimitedFreez");
    engine().time().setTimeScale(0.5f);
    engine().log().info("Hitted Slow Motion Effect");
}

void CamManager::BarricadeAction(tl::Transform& pos) {
    viewCamerasOff();
    actionCameraOn();
    if (tl::Camera* cam = ActionCam.get()) {
        tl::Transform& t = cam->transform();
        // Eight units up, six to the left and eight behind the barricade: with right (1, 0, 0) and
        // forward (0, 0, 1) the offset is (−6, 8, −8).
        t.setPosition(pos.position() + glm::vec3(0, 8, 0) - 6.0f * pos.right() -
                      8.0f * pos.forward());
        // The barricade gives the viewpoint, but the shot is aimed at the locomotive.
        if (Engine) t.lookAt(Engine->transform().position());
        tl::tweenRotateBy(cam->gameObject(), glm::vec3(0, 1, 0), 36.0f, 2.0f);
        t.setParent(nullptr, true);
    }
    if (TrainController* level = TrainController::instance)
        if (level->TrainOnTrack) level->TrainOnTrack->broadcastMessage("LimitedFreez");
    // A barricade that already has a body, for instance from an earlier hit, does not get a second
    // one.
    if (!pos.gameObject().getComponent<tl::Rigidbody>())
        pos.gameObject().addComponent<tl::Rigidbody>();
    // The scale belongs to the whole engine and stays until it is set again, for example by
    // `slowMotion(1)`.
    engine().time().setTimeScale(0.2f);
    engine().log().info("Hitted Slow Motion Effect");
}

void CamManager::slowMotion(float value) {
    engine().time().setTimeScale(value);
}

} // namespace game
