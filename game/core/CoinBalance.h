#pragma once
/// The coin balance "TotalMoney" and the labels that show it. Every payment and purchase goes
/// through `addCoins`, which writes the balance and refreshes every balance label on the loaded
/// pages in the same frame, so a label never shows an old figure after a bonus, a gift, a
/// rating, a video or a purchase.
#include <cstdint>

namespace tl {
class Engine;
} // namespace tl

namespace game {

/// Adds `amount` coins (negative to spend) to "TotalMoney" in one read-modify-write, then
/// refreshes every active `BalanceLabel`. Returns the balance stored.
std::int32_t addCoins(tl::Engine& engine, std::int32_t amount);

} // namespace game
