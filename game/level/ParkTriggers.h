#pragma once
/// On a trigger volume under a stopping place: tells its ParkingSpot when the locomotive is in.
#include "engine/scene/Component.h"
#include "game/level/ParkingSpot.h"

namespace tl {
class Collider;
} // namespace tl

namespace game {

class ParkTriggers : public tl::Behaviour<ParkTriggers> {
  public:
    enum class ParkType { Front = 0, Back = 1 };
    ParkType Type = ParkType::Front;
    tl::Ref<ParkingSpot> Spot;
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
