#pragma once
/// Level crossings: two barrier arms that close when the locomotive reaches the barrier
/// trigger, and the horn zone ("HornZoneMain") that the locomotive's CheckCollisions judges.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// On the crossing object: owns the arms.
class HornZone : public tl::Behaviour<HornZone> {
  public:
    tl::Ref<tl::GameObject> Gate1;
    tl::Ref<tl::GameObject> Gate2;
    static constexpr float kCloseSeconds = 5.0f;

    static void describe(tl::Methods<HornZone>& m) { m.add("CloseGates", &HornZone::CloseGates); }
    /// Both arms turn to world z 0°; they never open again.
    void CloseGates();
};

/// On the crossing object beside `HornZone`: the warning lamps flash from the moment the arms
/// close ("CloseGates"), the two sets lit in turns, and go on flashing, as the arms stay down.
class CrossingLights : public tl::Behaviour<CrossingLights> {
  public:
    std::vector<tl::Ref<tl::GameObject>> LampsA; ///< lit in the first half of each flash
    std::vector<tl::Ref<tl::GameObject>> LampsB; ///< lit in the second half
    float flashSeconds = 0.5f;                   ///< each set's time lit

    static void describe(tl::Methods<CrossingLights>& m) {
        m.add("CloseGates", &CrossingLights::CloseGates);
        m.add("Flash", &CrossingLights::Flash);
    }
    void remapReferences(const tl::CloneMap& map) override;
    /// Starts the flashing (once; a second call changes nothing).
    void CloseGates();
    /// Lights the other set.
    void Flash();
    bool flashing() const { return m_flashing; }

  private:
    bool m_flashing = false;
    bool m_phaseA = false;
};

/// On the barrier trigger, a child of the crossing: asks its parent to close the arms.
class HornZoneEnebler : public tl::Behaviour<HornZoneEnebler> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

/// Marks the horn-zone trigger; the locomotive knows it by its object's name "HornZoneMain".
class HornZoneMainTrigger : public tl::Behaviour<HornZoneMainTrigger> {};

} // namespace game
