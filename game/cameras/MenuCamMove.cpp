#include "game/cameras/MenuCamMove.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void MenuCamMove::start() {
    if (!refPoint) return;
    // The angle is read off the quaternion's y component on purpose: the sway is tiny.
    const float yaw = refPoint->transform().localRotation().y + 0.03f;
    tl::tweenRotate(gameObject(), glm::vec3(0.0f, yaw, 0.0f), 5.0f)
        .setDelay(2.0f)
        .setEase(tl::Ease::Linear)
        .setLoop(tl::LoopType::PingPong, -1);
}

} // namespace game
