/*
 * Turns open and close calls into animator triggers. The animator is looked up once in awake(); on
 * an object without one both calls leave the door as it is, though OpenDoor still logs.
 */
#include "game/level/Door.h"

#include "engine/anim/Animator.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/TrainController.h"

namespace game {

void Door::describe(tl::Methods<Door>& m) {
    m.add("OpenDoor", &Door::OpenDoor);
    m.add("CloseDoor", &Door::CloseDoor);
}

void Door::awake() {
    Anim = gameObject().getComponent<tl::Animator>();
}

void Door::OpenDoor() {
    engine().log().info("Open");
    if (Anim) Anim->setTrigger("Open");
}

void Door::CloseDoor() {
    if (Anim) Anim->setTrigger("Close");
}

} // namespace game
