/*
 * Stores the new balance before refreshing the labels, because each label reads the preference
 * itself and would otherwise show the old figure.
 */
#include "game/core/CoinBalance.h"
#include "game/core/BalanceLabel.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"

namespace game {

std::int32_t addCoins(tl::Engine& engine, std::int32_t amount) {
    const std::int32_t balance = engine.prefs().addInt(keys::TotalMoney, amount);
    for (BalanceLabel* label : engine.findObjectsOfType<BalanceLabel>())
        label->refresh();
    return balance;
}

} // namespace game
