#pragma once
/// On a train's collider: marks parking spots whose triggers are named "FrontTrigger" and
/// "BackTrigger" (the other way of marking a spot).
#include "engine/scene/Component.h"

namespace tl {
class Collider;
} // namespace tl

namespace game {

class CollisionManager : public tl::Behaviour<CollisionManager> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
};

} // namespace game
