/*
 * Slides an object along world axes while a stored preference reads 0, a value start() writes so
 * that a nonzero one left in the store cannot hold the object still.
 */
#include "game/traffic/MoveAiTrain.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"
#include "game/traffic/MoveTowards.h"

namespace game {

void MoveAiTrain::start() {
    engine().prefs().setInt(keys::CanMoveAiTrain, 0);
    MoveTrain::setTrainLayerCollisions(engine(), true);
}

void MoveAiTrain::update() {
    if (engine().prefs().getInt(keys::CanMoveAiTrain) != 0) return;
    const float step = Speed * engine().time().deltaTime();
    tl::Transform& t = transform();
    auto move = [&](bool set, glm::vec3 axis) {
        if (!set) return;
        const glm::vec3 p = t.position();
        // The target lies 2.5 m ahead, which caps the step: Speed 30 over 0.1 s asks for 3 m and
        // gets 2.5.
        t.setPosition(moveTowards(p, p + axis * kMaxStep, step));
    };
    // Each move starts where the last one ended, so opposite flags cancel out.
    move(MovingZMinus, {0, 0, -1});
    move(MovingZPlus, {0, 0, 1});
    move(MovingXPlus, {1, 0, 0});
    move(MovingXMinus, {-1, 0, 0});
}

} // namespace game
