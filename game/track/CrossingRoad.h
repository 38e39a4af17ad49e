#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// On the trigger over a crossing's road, a child of the crossing: keeps the parts of the
/// player's train over the road and, when the last of them has left it, sends the named message
/// "TrainCleared" to its parent (the warning lamps go dark then). A part that is gone or was
/// switched off (the train left behind by a restart) no longer counts.
class CrossingRoad : public tl::Behaviour<CrossingRoad> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
    /// Parts of the player's train over the road now.
    int occupied();

  private:
    void forgetGone();

    std::vector<tl::Ref<tl::Collider>> m_inside;
};

} // namespace game
