#pragma once
/// Interface pieces the platform's stand-ins (advertising cards, the games service's screens,
/// toasts, the web views) draw over the game. They live in the scene of objects that survive
/// loads, on canvases sorted above every canvas of the game, so a scene change never takes
/// away a card the player still has to close.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace tl {

class Engine;
class GameObject;
class Image;
class Text;
class Button;

namespace panels {

/// Sort orders of the stand-ins' canvases: above the game's (which stay below 1000).
inline constexpr int kBannerOrder = 1000;
inline constexpr int kCardOrder = 1100;
/// An advertisement covers even the other cards: it is the one the player must deal with first.
inline constexpr int kAdCardOrder = 1150;
inline constexpr int kToastOrder = 1200;

/// A new canvas (1280 × 800 reference) in the surviving scene.
GameObject* overlayCanvas(Engine& engine, const std::string& name, int sortOrder);
/// A full-screen backdrop that takes every pointer, so nothing of the game is hit through it.
Image* backdrop(GameObject* parent, glm::vec4 color);
/// A rectangle placed at an anchor (also its pivot) of the parent, in canvas units.
Image* box(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
           glm::vec2 size, glm::vec4 color, const std::string& sprite = "panel");
/// A centred label that lets the pointer through.
Text* label(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, const std::string& text, int fontSize);
/// A button with a caption that calls `onClick` when clicked.
Button* button(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, const std::string& caption, std::function<void()> onClick);

} // namespace panels
} // namespace tl
