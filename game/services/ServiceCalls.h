#pragma once
/// Finds service pages that are hidden (inactive) most of the time by the name of their object.
/// Pages hide their own object, so the engine's find (active objects only) does not see them;
/// this looks through the surviving objects and the loaded scene, inactive ones included.
#include <string_view>

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace game {

/// The first object of that name among the survivors, then the loaded scene; inactive
/// objects included. Null when there is none.
tl::GameObject* findServiceObject(tl::Engine& engine, std::string_view objectName);

} // namespace game
