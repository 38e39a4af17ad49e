#pragma once
/// A standing person: sets its animator's "CurAnim" to `initAnim` when it starts.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Animator;
}

namespace game {

class Civilian : public tl::Behaviour<Civilian> {
  public:
    int initAnim = 0;
    tl::Ref<tl::Animator> Anim;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
