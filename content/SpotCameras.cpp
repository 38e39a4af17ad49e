/*
 * Sets up one shared camera for the trackside views and, for each stretch of the route, a place
 * object with two triggers under it. The trigger at `from` carries the place as its Spot; the one
 * at `to` switches off and needs none. The camera is handed to the controller, which must
 * therefore exist before this runs.
 */
#include "content/SpotCameras.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cameras/LookAt.h"
#include "game/cameras/SpotCameraTrigger.h"
#include "game/core/Layers.h"
#include "game/level/TrainController.h"

namespace content {

namespace {

constexpr glm::vec3 kTriggerSize{14.0f, 8.0f, 4.0f}; // across, up, along the line

tl::GameObject* trigger(tl::Scene& s, tl::GameObject* parent, const RoutePath& path, double at,
                        bool enable, tl::GameObject* spot) {
    tl::GameObject* o = s.createObject(enable ? "SpotCamOn" : "SpotCamOff", parent);
    o->setLayer(game::layers::kTriggers);
    o->transform().setPosition(path.positionAt(at));
    o->transform().setRotation(
        glm::angleAxis(glm::radians(static_cast<float>(path.headingAt(at))), glm::vec3(0, 1, 0)));
    o->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
        b.isTrigger = true;
        // The object's origin lies on the path, so the box is raised by half its height of 8 and
        // reaches from 0 to 8 above it.
        b.center = {0, kTriggerSize.y / 2.0f, 0};
        b.size = kTriggerSize;
    });
    o->addComponent<game::SpotCameraTrigger>([&](game::SpotCameraTrigger& t) {
        t.enable = enable;
        if (enable) t.Spot = spot;
    });
    return o;
}

} // namespace

void buildSpotCameras(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                      game::TrainController& controller) {
    if (route.spotCameras.empty()) return;
    tl::GameObject* cam = s.createObject("SpotCam");
    cam->addComponent<tl::Camera>([](tl::Camera& c) { c.fieldOfView = 40.0f; });
    cam->addComponent<game::LookAt>();
    controller.SpotCam = cam;

    tl::GameObject* spots = s.createObject("SpotCameras");
    for (std::size_t i = 0; i < route.spotCameras.size(); ++i) {
        const SpotCameraDef& d = route.spotCameras[i];
        tl::GameObject* place = s.createObject("SpotCamPlace" + std::to_string(i + 1), spots);
        const float side = d.leftSide ? -1.0f : 1.0f;
        // For a camera on the left the offset along the right vector is negated: 14 metres becomes
        // -14. The place gets its position before the triggers become its children, because moving
        // it afterwards would carry them along.
        place->transform().setPosition(path.positionAt(d.at) +
                                       path.rightAt(d.at) * static_cast<float>(d.offset) * side +
                                       glm::vec3(0, static_cast<float>(d.height), 0));
        trigger(s, place, path, d.from, true, place);
        trigger(s, place, path, d.to, false, nullptr);
    }
}

} // namespace content
