/*
 * Makes the bare collider objects that the level builders share: a call creates an object, puts it
 * on a layer and gives it a box, and trackVolume() also places it from the route, while solidBox()
 * leaves placing to the caller.
 */
#include "content/TrackPlacement.h"

#include "content/RoutePath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Layers.h"

namespace content {

glm::quat headingRotation(double degrees) {
    return glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0));
}

tl::GameObject* trackVolume(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                            const RoutePath& path, double from, double to, glm::vec2 crossSize) {
    // The box is straight and takes its heading from the midpoint: 100 to 104 gives a 4 m box
    // centred at 102. On a curve, the ends of a long one stray from the rails.
    const double mid = (from + to) / 2.0;
    tl::GameObject* o = s.createObject(name, parent);
    o->setLayer(game::layers::kTriggers);
    o->transform().setPosition(path.positionAt(mid));
    o->transform().setRotation(headingRotation(path.headingAt(mid)));
    o->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, crossSize.y / 2.0f, 0};
        b.size = {crossSize.x, crossSize.y, static_cast<float>(to - from)};
    });
    return o;
}

tl::GameObject* solidBox(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                         glm::vec3 centre, glm::vec3 size, int layer) {
    tl::GameObject* o = s.createObject(name, parent);
    o->setLayer(layer);
    o->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
        b.center = centre;
        b.size = size;
    });
    return o;
}

} // namespace content
