/*
 * Keeps the player's train speed up to date and passes commands on to the train's parts. awake
 * publishes the shared instance and hands itself to the wheels, which compare CurSpeed with
 * MaxSpeed before applying torque. update refreshes CurSpeed each frame, and the repeating
 * TrackTheSpeed reads it to start, stop and tune the moving sound. Door calls are broadcast as
 * messages to the train's objects, so this class needs no list of doors or passengers.
 */
#include "game/driving/TrainSelfControll.h"

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "game/core/DisplayUnits.h"
#include "game/core/Format.h"
#include "game/driving/MoveTrain.h"
#include "game/driving/TrainSound.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptTrainSelfControllInstance(TrainSelfControll::instance);
} // namespace

void TrainSelfControll::describe(tl::Methods<TrainSelfControll>& m) {
    m.add("OpenAllDoors", &TrainSelfControll::OpenAllDoors);
    m.add("CloseAllDoors", &TrainSelfControll::CloseAllDoors);
    m.add("DropThem", &TrainSelfControll::DropThem);
    m.add("AccelHelper3D", &TrainSelfControll::AccelHelper3D);
    m.add("BreakHelper3D", &TrainSelfControll::BreakHelper3D);
    m.add("TurnHelper3D", &TrainSelfControll::TurnHelper3D);
    m.add("TrackTheSpeed", &TrainSelfControll::TrackTheSpeed);
}

void TrainSelfControll::awake() {
    // The latest train to wake takes over the instance. Gauges and other scripts read it in their
    // start, so it is set here and not in this class's start.
    instance = this;
    // Inactive wheels are included, so one that is switched on later already has its train.
    for (MoveTrain* wheel : gameObject().getComponentsInChildren<MoveTrain>(true))
        wheel->Scont = this;
}

void TrainSelfControll::remapReferences(const tl::CloneMap& map) {
    map.remap(engineRb);
}

void TrainSelfControll::start() {
    engine().log().info("MaxSpeed" + str(MaxSpeed));
    // The name must match the one registered in describe.
    invokeRepeating("TrackTheSpeed", 2.0f, 1.0f);
}

void TrainSelfControll::update() {
    const float factor = displayUnitFactor(engine().prefs());
    // Velocity length has no sign, so reversing also reads as positive. Without a body the last
    // speed stays.
    if (tl::Rigidbody* rb = engineRb.get()) CurSpeed = factor * glm::length(rb->velocity());
}

void TrainSelfControll::onDestroy() {
    // An older train destroyed after a new one has woken must not clear the newer instance.
    if (instance == this) instance = nullptr;
}

void TrainSelfControll::OpenAllDoors() {
    // Doors are told to open before passengers are told to step in; DropThem keeps the same order
    // for stepping out.
    gameObject().broadcastMessage("OpenDoor");
    gameObject().broadcastMessage("StepIn");
}

void TrainSelfControll::DropThem() {
    engine().log().info("dROPPING");
    gameObject().broadcastMessage("OpenDoor");
    gameObject().broadcastMessage("StepOut");
}

void TrainSelfControll::CloseAllDoors() {
    gameObject().broadcastMessage("CloseDoor");
}

// ---- Help marks -----------------------------------------------------------------------------

namespace {
void setMark(const tl::Ref<tl::GameObject>& mark, bool enable) {
    // A mark that isn't assigned is skipped.
    if (tl::GameObject* o = mark.get()) o->setActive(enable);
}
} // namespace

void TrainSelfControll::AccelHelper3D(bool enable) {
    if (CanShowHelp) setMark(AccelHelp, enable);
}

void TrainSelfControll::BreakHelper3D(bool enable) {
    if (CanShowHelp) setMark(BreakHelp, enable);
}

void TrainSelfControll::TurnHelper3D(bool enable) {
    if (CanShowHelp) setMark(TurnHelp, enable);
}

// ---- Engine sound ---------------------------------------------------------------------------

TrainSelfControll::MovingBand TrainSelfControll::movingBand(float speed) {
    // Tested from the highest band down, so the first match wins: 75 gives pitch 1.0 and volume
    // 0.8, and exactly 30 already falls in the 0.8 and 0.5 band.
    if (speed >= 122.0f) return {1.1f, 1.0f};
    if (speed >= 60.0f) return {1.0f, 0.8f};
    if (speed >= 30.0f) return {0.8f, 0.5f};
    return {0.6f, 0.3f};
}

void TrainSelfControll::TrackTheSpeed() {
    const TrainController* level = TrainController::instance;
    // Leaves pitch, volume and play state untouched during a station action; the repeat carries on
    // and picks up again afterwards.
    if (level && level->inAction) return;
    TrainSound* sound = gameObject().getComponentInChildren<TrainSound>();
    tl::AudioSource* moving = sound ? sound->movingSource() : nullptr;
    if (!moving) return;
    // Below 5 the moving loop is stopped just once, as later passes find it no longer playing.
    if (CurSpeed < 5.0f) {
        if (moving->isPlaying()) {
            sound->StopMovingSound();
            engine().log().info("Stop");
        }
        return;
    }
    if (!moving->isPlaying()) {
        engine().log().info("Stop");
        sound->StartMovingSound();
    }
    const MovingBand band = movingBand(CurSpeed);
    // Applied on every pass, not just at the start, so a change of band is heard within about a
    // second.
    moving->setPitch(band.pitch);
    moving->setVolume(band.volume);
}

} // namespace game
