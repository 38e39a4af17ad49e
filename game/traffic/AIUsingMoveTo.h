#pragma once
/// Moves towards `Target`'s current position at `speed` m/s, following it as it moves.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class AIUsingMoveTo : public tl::Behaviour<AIUsingMoveTo> {
  public:
    tl::Ref<tl::GameObject> Target;
    float speed = 20.0f;
    tl::Ref<tl::GameObject> from, to;
    bool loop = false;

    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
