#pragma once
/// The sound manager's effect clips by index (`BGSoundManager::PlaySound`). The sound bank's
/// `content::kEffectClipOrder` lists the clips in this order and is checked against it when it
/// compiles.

namespace game {

enum class Effect : int { Horn, Brake, Crash, ButtonClick, DoorOpen, DoorClose, Siren };

/// How many effects there are.
inline constexpr int kEffectCount = static_cast<int>(Effect::Siren) + 1;

/// The index PlaySound takes.
constexpr int effectIndex(Effect effect) {
    return static_cast<int>(effect);
}

} // namespace game
