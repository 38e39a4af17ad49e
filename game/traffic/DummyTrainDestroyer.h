#pragma once
/// Removes `Train` when the removal trigger of its run (a collider named "DummyDestroyer")
/// enters this object's colliders.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class DummyTrainDestroyer : public tl::Behaviour<DummyTrainDestroyer> {
  public:
    tl::Ref<tl::GameObject> Train;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
