#include "game/driving/TrainSelfControll.h"

#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/DisplayUnits.h"
#include "game/core/Format.h"
#include "game/driving/MoveTrain.h"

namespace game {

void TrainSelfControll::describe(tl::Methods<TrainSelfControll>& m) {
    m.add("OpenAllDoors", &TrainSelfControll::OpenAllDoors);
    m.add("CloseAllDoors", &TrainSelfControll::CloseAllDoors);
    m.add("DropThem", &TrainSelfControll::DropThem);
}

void TrainSelfControll::awake() {
    instance = this;
    for (MoveTrain* wheel : gameObject().getComponentsInChildren<MoveTrain>(true)) wheel->Scont = this;
}

void TrainSelfControll::start() { engine().log().info("MaxSpeed" + str(MaxSpeed)); }

void TrainSelfControll::update() {
    const float factor = displayUnitFactor(engine().prefs());
    if (tl::Rigidbody* rb = engineRb.get()) CurSpeed = factor * glm::length(rb->velocity());
}

void TrainSelfControll::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TrainSelfControll::OpenAllDoors() {
    gameObject().broadcastMessage("OpenDoor");
    gameObject().broadcastMessage("StepIn");
}

void TrainSelfControll::DropThem() {
    engine().log().info("dROPPING");
    gameObject().broadcastMessage("OpenDoor");
    gameObject().broadcastMessage("StepOut");
}

void TrainSelfControll::CloseAllDoors() { gameObject().broadcastMessage("CloseDoor"); }

} // namespace game
