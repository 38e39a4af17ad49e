/*
 * Links a press on the screen to a 3D control in the driver's cab. pressOnCabControl walks this
 * frame's pointers and sends each new press through cabControlUnderPointer, which casts a ray from
 * the driver's camera against one physics layer. That camera comes from findDriverCam, and with a
 * null or inactive one no press is found. Nothing is kept between calls, so a caller that follows
 * a drag must hold on to the returned pointer id itself.
 */
#include "game/driving/CabLevers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rail/RailTrain.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "game/core/Format.h"
#include "game/core/Layers.h"
#include "game/core/SceneNames.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
constexpr float kReach = 6.0f; // metres: the cab is small
} // namespace

tl::GameObject* cabControlUnderPointer(tl::Engine& engine, tl::Camera* driverCam,
                                       glm::vec2 screenPoint) {
    if (!driverCam || !driverCam->gameObject().activeInHierarchy()) return nullptr;
    const tl::Ray ray =
        tl::cameraRay(*driverCam, screenPoint, engine.system<tl::Input>().screenSize());
    tl::RaycastHit hit;
    // The mask has just the cab controls' bit set, so other layers can't block the ray or be
    // returned.
    if (!engine.system<tl::PhysicsWorld>().raycast(ray, kReach, 1u << layers::kCabControls, hit))
        return nullptr;
    return &hit.collider->gameObject();
}

tl::Camera* findDriverCam(tl::GameObject& onTrain) {
    // The level keeps every train under one parent, so the search starts from the object's own
    // train (the one carrying the RailTrain), not from the top of the hierarchy.
    tl::GameObject* train = &onTrain;
    // Stops at the first object carrying a RailTrain, or at the topmost parent if there is none;
    // in that case the search below covers the whole hierarchy under it.
    while (train->parent() && !train->getComponent<tl::RailTrain>())
        train = train->parent();
    for (tl::Camera* cam : train->getComponentsInChildren<tl::Camera>(true))
        if (cam->gameObject().compareTag("DriverCam")) return cam;
    return nullptr;
}

std::optional<int> pressOnCabControl(tl::Engine& engine, tl::Camera* driverCam,
                                     const tl::GameObject& control) {
    for (const tl::Pointer& p : engine.system<tl::Input>().pointers()) {
        if (!p.pressed) continue;
        tl::GameObject* touched = cabControlUnderPointer(engine, driverCam, p.position);
        // Objects are matched by name, not identity, so controls that must be told apart need
        // different names. The first matching pointer wins.
        if (touched && touched->name() == control.name()) return p.id;
    }
    return std::nullopt;
}

TrainController* levelController(tl::Engine& engine) {
    tl::GameObject* manager = engine.find(objects::kGameManager);
    return manager ? manager->getComponent<TrainController>() : nullptr;
}

} // namespace game
