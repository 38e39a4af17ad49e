#pragma once
/// On the crossing object: owns the arms.
#include "engine/scene/Component.h"

namespace game {

class HornZone : public tl::Behaviour<HornZone> {
  public:
    tl::Ref<tl::GameObject> Gate1;
    tl::Ref<tl::GameObject> Gate2;
    static constexpr float kCloseSeconds = 5.0f;

    static void describe(tl::Methods<HornZone>& m) { m.add("CloseGates", &HornZone::CloseGates); }
    /// Both arms turn to world z 0°; they never open again.
    void CloseGates();
};

} // namespace game
