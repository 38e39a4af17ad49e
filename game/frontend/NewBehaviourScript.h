#pragma once
/// Stretches a flat picture in the world to the height of the main orthographic camera's view
/// when it starts (a backdrop behind a 2D scene). The picture is a mesh drawn in its object's
/// x–y plane; its height is the mesh's own height, before any scale.
#include "engine/scene/Component.h"

namespace tl {
class MeshRenderer;
}

namespace game {

class NewBehaviourScript : public tl::Behaviour<NewBehaviourScript> {
  public:
    tl::Ref<tl::MeshRenderer> sr;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
