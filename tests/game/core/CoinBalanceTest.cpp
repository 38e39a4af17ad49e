// The coin balance: payments saturate at the integer limits, and every label shows the sum.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "EngineFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/BalanceLabel.h"
#include "game/core/CoinBalance.h"
#include "game/core/PrefKeys.h"

namespace {

// No frame runs between the payment and the check of the text, so a label must be updated within
// addCoins itself. In the second case the true sum 2147483850 is 203 over the limit, and the
// balance stops at 2147483647. A negative amount takes coins away.
TEST(CoinBalance, PaymentsNeverWrapTheBalanceAndEveryLabelShowsIt) {
    testing_support::World w;
    tl::GameObject* label = w.object("Money");
    tl::Text* text = label->addComponent<tl::Text>();
    label->addComponent<game::BalanceLabel>();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t before, amount, after;
    } cases[] = {
        {100, 1000, 1100},
        {2147483600, 250, kMax},
        {kMax, 7000, kMax},
        {500, -500, 0},
    };
    for (const auto& c : cases) {
        w.engine.prefs().setInt(game::keys::TotalMoney, c.before);
        EXPECT_EQ(game::addCoins(w.engine, c.amount), c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(w.engine.prefs().getInt(game::keys::TotalMoney), c.after);
        EXPECT_EQ(text->text(), std::to_string(c.after));
    }
}

} // namespace
