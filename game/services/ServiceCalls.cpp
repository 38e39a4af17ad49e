#include "game/services/ServiceCalls.h"

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace game {

tl::GameObject* findServiceObject(tl::Engine& engine, std::string_view objectName) {
    for (tl::Scene* scene : {&engine.scenes().persistent(), &engine.scenes().active()})
        for (const auto& o : scene->objects())
            if (!o->destroyQueued() && o->name() == objectName) return o.get();
    return nullptr;
}

bool callServiceMethod(tl::Engine& engine, std::string_view objectName, std::string_view method,
                       const tl::MessageArg& arg) {
    tl::GameObject* object = findServiceObject(engine, objectName);
    if (!object) return false;
    bool called = false;
    for (const auto& c : object->components())
        if (!c->destroyQueued()) called = c->callMethod(method, arg) || called;
    return called;
}

} // namespace game
