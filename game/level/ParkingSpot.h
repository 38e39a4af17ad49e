#pragma once
/// On a station's stopping place: accepts the stop once the locomotive stands in it.
#include "engine/scene/Component.h"

namespace game {

class ParkingSpot : public tl::Behaviour<ParkingSpot> {
  public:
    int SpotIndex = 0;
    bool FrontActive = false;
    bool BackActive = false;
    bool isWrongStation = false;
    tl::Ref<tl::GameObject> Chars; ///< the figures waiting on the platform
    std::vector<tl::Ref<tl::GameObject>> AllTrainMasks;

    /// The locomotive's speed below which a stop in the spot counts (display units).
    static constexpr float kStopSpeed = 10.0f;
    void update() override;
};

} // namespace game
