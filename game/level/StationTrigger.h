#pragma once
/// A volume around a station that holds the cab view while the train is inside.
#include "engine/scene/Component.h"

namespace tl {
class Collider;
} // namespace tl

namespace game {

class StationTrigger : public tl::Behaviour<StationTrigger> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
};

} // namespace game
