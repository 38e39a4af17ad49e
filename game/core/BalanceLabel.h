#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Shows "TotalMoney" in decimal on the text of its object: when it is enabled and whenever
/// `addCoins` changes the balance.
class BalanceLabel : public tl::Behaviour<BalanceLabel> {
  public:
    void onEnable() override;
    /// Shows the stored balance now.
    void refresh();
};

} // namespace game
