#pragma once
/// Scrolls its renderer's own material's texture sideways: offset x = game time × scrollSpeed.
#include "engine/scene/Component.h"

namespace tl {
class MeshRenderer;
} // namespace tl

namespace game {

class OffseMover : public tl::Behaviour<OffseMover> {
  public:
    float scrollSpeed = -0.5f; ///< texture widths per second
    tl::Ref<tl::MeshRenderer> rend;
    void start() override;
    void update() override;
};

} // namespace game
