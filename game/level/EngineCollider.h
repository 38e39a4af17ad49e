#pragma once
/// The locomotive's collider, named "EngineCollider", is what every route trigger watches for.

namespace tl {
class Collider;
} // namespace tl

namespace game {

/// True for the locomotive's collider.
bool isEngineCollider(const tl::Collider& other);

} // namespace game
