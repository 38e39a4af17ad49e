#pragma once
/// Calls into service pages that are hidden (inactive) most of the time, by the name of their
/// object. Pages hide their own object, so neither the engine's find (active objects only) nor
/// sendMessage (active objects only) reaches them; this looks through the surviving objects
/// and the loaded scene, inactive ones included.
#include <string_view>

#include "engine/scene/Messages.h"

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace game {

/// The first object of that name among the survivors, then the loaded scene; inactive
/// objects included. Null when there is none.
tl::GameObject* findServiceObject(tl::Engine& engine, std::string_view objectName);

/// Calls the named method on every component of the named object that has it. False when no
/// such object or method exists (the page is not part of this build).
bool callServiceMethod(tl::Engine& engine, std::string_view objectName, std::string_view method,
                       const tl::MessageArg& arg = {});

} // namespace game
