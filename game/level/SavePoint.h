#pragma once
/// A save point: while the locomotive is inside, it is the place a restart starts from.
#include "engine/scene/Component.h"

namespace tl {
class Collider;
} // namespace tl

namespace game {

class SavePoint : public tl::Behaviour<SavePoint> {
  public:
    void onTriggerStay(tl::Collider& other) override;
};

} // namespace game
