/*
 * Searches the persistent scene before the active one, so a surviving page wins over a namesake,
 * and passes over objects already queued for destruction.
 */
#include "game/services/ServiceCalls.h"

#include "engine/scene/Engine.h"

namespace game {

tl::GameObject* findServiceObject(tl::Engine& engine, std::string_view objectName) {
    for (tl::Scene* scene : {&engine.scenes().persistent(), &engine.scenes().active()})
        for (const auto& o : scene->objects())
            if (!o->destroyQueued() && o->name() == objectName) return o.get();
    return nullptr;
}

} // namespace game
