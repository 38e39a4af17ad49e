#pragma once
/// Drives level towards `Pos2` at `Speed` m/s and stays there; keeps its height and heading.
#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class Carpatrol : public tl::Behaviour<Carpatrol> {
  public:
    tl::Ref<tl::GameObject> Pos2;
    float Speed = 1.0f;
    glm::vec3 Target{0.0f};

    void start() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
