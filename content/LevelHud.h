#pragma once
/// The head-up display of a level: labels, throttle and brake, horn, door, camera and pause
/// buttons, the pause panel and the floating message, laid out on the 1280 × 800 screen.
namespace tl {
class Scene;
class GameObject;
class Text;
class Slider;
class Image;
class Button;
} // namespace tl

namespace game {
class TrainController;
}

namespace content {

/// The speed dial in the screen's bottom-left corner: its corner this many canvas units in from
/// the screen's, and its side.
inline constexpr float kSpeedDialLeft = 30.0f, kSpeedDialBottom = 40.0f, kSpeedDialSide = 230.0f;

struct LevelHud {
    tl::GameObject* canvas = nullptr;
    tl::GameObject* hud = nullptr;
    tl::GameObject* uiControls = nullptr;
    tl::Slider* accelSlider = nullptr;
    tl::Button* brakeButton = nullptr;
    tl::Button* hornButton = nullptr;
    tl::Button* doorButton = nullptr;
    tl::Button* camButton = nullptr;
    tl::Button* pauseButton = nullptr;
    tl::GameObject* pausePanel = nullptr;
    tl::Text* speedText = nullptr;
    tl::Text* speedLimitText = nullptr;
    tl::Text* xpText = nullptr;
    tl::Text* timerText = nullptr;
    tl::Text* msgText = nullptr;
    tl::Text* fpsText = nullptr;
    tl::GameObject* ghostBoard = nullptr;
    tl::Text* ghostGapText = nullptr;
    tl::GameObject* canvasRef = nullptr;
};

/// Builds the display and binds its buttons to the controller's operations; the controller's
/// fields are pointed at the display's parts.
LevelHud buildLevelHud(tl::Scene& scene, game::TrainController& controller);

} // namespace content
