#pragma once
/// Shows "TotalMoney" in decimal on the text of its object: when it is enabled and whenever
/// `addCoins` changes the balance.
#include "engine/scene/Component.h"

namespace game {

class BalanceLabel : public tl::Behaviour<BalanceLabel> {
  public:
    void onEnable() override;
    /// Shows the stored balance now.
    void refresh();
};

} // namespace game
