#pragma once
/// A person pacing between `Pos1` and `Pos2` at `Speed` m/s, turning back within 3 m of an end.
/// A `splDelay` above 0 plays that special animation number 0.5 s after starting.
#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Animator;
}

namespace game {

class Patrol : public tl::Behaviour<Patrol> {
  public:
    tl::Ref<tl::GameObject> Pos1, Pos2;
    float Speed = 1.0f;
    int splDelay = 0;
    tl::Ref<tl::Animator> MyAnimator;
    glm::vec3 Target{0.0f};

    /// Closer than this to the target (metres), the person turns for the other end.
    static constexpr float kTurnDistance = 3.0f;

    static void describe(tl::Methods<Patrol>& m);
    void start() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
    void addDelay();
};

} // namespace game
