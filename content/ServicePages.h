#pragma once
/// The screens of the rate, share, menu-advertisement and more-games pages, on a canvas of
/// their own drawn over every scene. The pages hide themselves once awake and stay for the run.
namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {

/// Number of more-games tiles: as many as the common document may list pictures.
inline constexpr int kMoreGamesTiles = 10;

/// Creates the canvas "ServiceDialogs" with "RatePage", "SharePage", "MenuAdPage" and
/// "LCMoreGames" in the scene being built; the canvas keeps itself for the run once awake.
/// Returns the canvas.
tl::GameObject* buildServicePages(tl::Scene& scene);

} // namespace content
