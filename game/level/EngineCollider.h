#pragma once
/// The locomotive's collider, named "EngineCollider", is what every route trigger watches for.

namespace tl {
class Collider;
} // namespace tl

namespace game {

/// True for the locomotive's collider.
bool isEngineCollider(const tl::Collider& other);
/// True for a collider of the player's train (its locomotive or a coach): one under
/// "PlayerTrains".
bool isPlayerTrainCollider(const tl::Collider& other);

} // namespace game
