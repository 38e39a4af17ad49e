#pragma once
/// Small ambient effects on materials: a shared material brightened on the clear-day look, a
/// scrolling texture, and two textures that take turns.
#include <memory>

#include "engine/scene/Component.h"

namespace tl {
class Material;
class MeshRenderer;
class Texture;
} // namespace tl

namespace game {

/// Sets the shared material's colour to white on the clear-day look, to a dim grey otherwise.
/// Runs at start, after the level's weather has been rolled.
class colorhandling : public tl::Behaviour<colorhandling> {
  public:
    std::shared_ptr<tl::Material> myMat;
    void start() override;
};

/// Scrolls its renderer's own material's texture sideways: offset x = game time × scrollSpeed.
class OffseMover : public tl::Behaviour<OffseMover> {
  public:
    float scrollSpeed = -0.5f; ///< texture widths per second
    tl::Ref<tl::MeshRenderer> rend;
    void start() override;
    void update() override;
};

/// Alternates its renderer's main texture between texture1 and texture2 every 0.3 s, the first
/// change 0.2 s after start.
class materialChanging : public tl::Behaviour<materialChanging> {
  public:
    std::shared_ptr<tl::Texture> texture1, texture2;
    static void describe(tl::Methods<materialChanging>& m);
    void start() override;
    void changeTexture1();
    void changeTexture2();
};

} // namespace game
