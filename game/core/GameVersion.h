#pragma once
/// The game's version, as recordings carry it: a recording of another version is not replayed,
/// since any change to the game's rules can make the same input drive differently.
#include <string_view>

namespace game {

/// Raised with every change that can change how a level plays.
inline constexpr std::string_view kGameVersion = "0.9.0";

} // namespace game
