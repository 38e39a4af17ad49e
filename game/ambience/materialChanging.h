#pragma once
/// Alternates its renderer's main texture between texture1 and texture2 every 0.3 s, the first
/// change 0.2 s after start.
#include "engine/scene/Component.h"
#include <memory>

namespace tl {
class Texture;
} // namespace tl

namespace game {

class materialChanging : public tl::Behaviour<materialChanging> {
  public:
    std::shared_ptr<tl::Texture> texture1, texture2;
    static void describe(tl::Methods<materialChanging>& m);
    void start() override;
    void changeTexture1();
    void changeTexture2();
};

} // namespace game
