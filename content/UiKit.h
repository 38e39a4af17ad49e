#pragma once
/// Small factories for interface elements, so scene builders read as layouts. Positions and
/// sizes are in canvas units of the 1280 × 800 reference screen; an anchor is a fraction of the
/// parent (0,0 bottom-left, 1,1 top-right) that also serves as the element's pivot.
#include <string>

#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
class Text;
class Button;
class Image;
class Slider;
class Component;
} // namespace tl

namespace content::ui {

/// A root canvas scaled from 1280 × 800.
tl::GameObject* canvas(tl::Scene& scene, const std::string& name, int sortOrder = 0);
/// A group that covers its parent, for showing and hiding sets of controls together.
tl::GameObject* group(tl::Scene& scene, tl::GameObject* parent, const std::string& name);
/// A bare element placed at an anchor.
tl::GameObject* element(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
tl::Image* image(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                 glm::vec4 color = glm::vec4(1.0f));
/// A label that lets the pointer through.
tl::Text* label(tl::Scene& scene, tl::GameObject* parent, const std::string& name, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                glm::vec4 color = glm::vec4(1.0f));
/// A button with its image (the part the pointer hits) and an optional caption. A captioned
/// "button" sprite is tinted `palette::kQuiet` so its white caption reads; icon sprites keep
/// their own colours.
tl::Button* button(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                   const std::string& caption = "");
/// Makes the button its pop-up's main one, pressed by the confirm key (Enter) and the
/// controller; returns the button.
tl::Button* mainButton(tl::Button* button);
/// Colours the button's own image; returns the button.
tl::Button* tinted(tl::Button* button, glm::vec4 colour);
/// A slider from 0 to 1 with a track, a fill and a handle; vertical grows upwards.
tl::Slider* slider(tl::Scene& scene, tl::GameObject* parent, const std::string& name,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, bool vertical);

/// The anchors the scene builders place elements by.
namespace anchor {
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f}, kBottom{0.5f, 0.0f}, kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTop{0.5f, 1.0f}, kTopRight{1.0f, 1.0f};
} // namespace anchor

/// The front end's shared colours. Every button tint is dark enough for a white caption to read
/// at 5 : 1 or better even at the top of the button sprite, where it is lightest (the
/// accessibility guideline asks 4.5 : 1 of normal text; the page contrast test measures it).
namespace palette {
inline const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};   ///< titles, coins, lit stars
inline const glm::vec4 kMuted{0.72f, 0.78f, 0.86f, 1.0f}; ///< captions and secondary text
inline const glm::vec4 kGo{0.08f, 0.46f, 0.2f, 1.0f};     ///< play, next, claim and accept buttons
inline const glm::vec4 kQuiet{0.22f, 0.3f, 0.42f, 1.0f};  ///< plain, close and later buttons
inline const glm::vec4 kStop{0.72f, 0.16f, 0.14f, 1.0f};  ///< quit and leave buttons
inline const glm::vec4 kBuy{0.7f, 0.3f, 0.02f, 1.0f};     ///< buy and retry buttons
inline const glm::vec4 kHome{0.16f, 0.36f, 0.68f, 1.0f};  ///< home and link buttons
inline const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.65f};     ///< the shade behind a dialog
inline const glm::vec4 kDialog{0.12f, 0.17f, 0.23f, 1.0f};
} // namespace palette

} // namespace content::ui

namespace content::ui {

/// Marks `root` as a pop-up: it opens in its turn, after the pop-ups asked for before it have
/// closed (see engine/ui/PopUpQueue.h). Show and hide it as any panel; returns `root`.
tl::GameObject* popUp(tl::GameObject* root);

/// Makes a button's press act in the late phase of the frame, after every control's own update.
/// The on-screen brake needs it: the cab brake lever clears the brake on any release of the
/// finger, and the finger lifting off the brake button is such a release.
void actLate(tl::Button& button, tl::Component& target, const std::string& method);

} // namespace content::ui
