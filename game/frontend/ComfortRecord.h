#pragma once
/// On the level-complete screen: shows the finished level's ride comfort ("Ride comfort 87")
/// and keeps the best score per level under "ComfortSaved". It reads the finished level from
/// the outliving `TrainController::instance` and `RideComfort::instance`, and touches nothing
/// the rules' result steps decide (coins, stars, unlocks).
#include "engine/scene/Component.h"

namespace tl {
class Text;
}

namespace game {

class ComfortRecord : public tl::Behaviour<ComfortRecord> {
  public:
    tl::Ref<tl::Text> label;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// The label's text for a score.
    static std::string caption(int score);
};

} // namespace game
