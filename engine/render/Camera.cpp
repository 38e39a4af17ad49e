#include "engine/render/Camera.h"

#include "engine/scene/Engine.h"

namespace tl {

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

} // namespace tl
