#pragma once
/// The screens of the service pages that live for the whole run: the loading overlay the hub
/// shows while the menu opens, the welcome-gift page and the coins-added pop-up. They sit on
/// one canvas drawn over every scene.
namespace tl {
class Scene;
class GameObject;
} // namespace tl

namespace content {

/// Draw order of the service pages' canvas: above every scene's own interface.
inline constexpr int kServiceCanvasOrder = 100;

/// The canvas "ServicePages" with its pages, each hidden by its own component once awake.
/// Returns the canvas (a root object, for the caller to keep for the run).
tl::GameObject* buildServiceScreens(tl::Scene& scene);

/// The full-screen "Loading" overlay on the canvas, for the hub's `Loading`.
tl::GameObject* buildLoadingOverlay(tl::Scene& scene, tl::GameObject& canvas);

} // namespace content
