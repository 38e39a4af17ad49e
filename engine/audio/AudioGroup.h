#pragma once
namespace tl {

/// The player's volume controls a source answers to (Audio::setGroupVolume).
enum class AudioGroup { Effects, Music };

} // namespace tl
