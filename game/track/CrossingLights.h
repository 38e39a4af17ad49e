#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// On the crossing object beside `HornZone`: the warning lamps flash from the moment the arms
/// close ("CloseGates"), the two sets lit in turns, until the player's train has cleared the
/// road ("TrainCleared", from the road's trigger); then they are dark (the arms stay down).
class CrossingLights : public tl::Behaviour<CrossingLights> {
  public:
    std::vector<tl::Ref<tl::GameObject>> LampsA; ///< lit in the first half of each flash
    std::vector<tl::Ref<tl::GameObject>> LampsB; ///< lit in the second half
    float flashSeconds = 0.5f;                   ///< each set's time lit

    static void describe(tl::Methods<CrossingLights>& m) {
        m.add("CloseGates", &CrossingLights::CloseGates);
        m.add("Flash", &CrossingLights::Flash);
        m.add("TrainCleared", &CrossingLights::TrainCleared);
    }
    void remapReferences(const tl::CloneMap& map) override;
    /// Starts the flashing (once; a second call changes nothing).
    void CloseGates();
    /// Lights the other set.
    void Flash();
    /// Stops the flashing for good and puts every lamp out (before the arms closed: nothing).
    void TrainCleared();
    bool flashing() const { return m_flashing; }

  private:
    bool m_flashing = false;
    bool m_cleared = false;
    bool m_phaseA = false;
};

} // namespace game
