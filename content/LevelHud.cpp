#include "content/LevelHud.h"

#include "content/LevelHelps.h"
#include "content/SettingsScreen.h"
#include "content/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/AvgFps.h"
#include "game/level/TrainController.h"

namespace content {

namespace {
using namespace ui::anchor;
const glm::vec4 kHudPanel{0.05f, 0.07f, 0.1f, 0.75f};
} // namespace

LevelHud buildLevelHud(tl::Scene& scene, game::TrainController& c) {
    LevelHud h;
    h.canvas = ui::canvas(scene, "Canvas");
    h.hud = ui::group(scene, h.canvas, "HUD");

    // Read-outs, top left: speed over limit, then XP and the countdown.
    tl::Image* board =
        ui::image(scene, h.hud, "SpeedBoard", kTopLeft, {20, -20}, {300, 150}, "panel", kHudPanel);
    board->setRaycastTarget(false);
    tl::GameObject* b = &board->gameObject();
    h.speedText = ui::label(scene, b, "SpeedText", {0, 1}, {10, -10}, {150, 80}, "0", 64);
    ui::label(scene, b, "SpeedUnit", {0, 0}, {10, 10}, {150, 40}, "km/h", 22,
              glm::vec4(0.8f, 0.85f, 0.9f, 1));
    ui::image(scene, b, "SpeedLimitSign", {1, 1}, {-15, -15}, {110, 110}, "limit_sign")
        ->setRaycastTarget(false);
    h.speedLimitText = ui::label(scene, b, "SpeedLimitText", {1, 1}, {-15, -15}, {110, 110}, "50",
                                 44, glm::vec4(0, 0, 0, 1));
    // XP and the countdown on a board of their own: the sky behind them is often bright.
    ui::image(scene, h.hud, "ScoreBoard", kTop, {0, -12}, {460, 104}, "panel", kHudPanel)
        ->setRaycastTarget(false);
    h.xpText = ui::label(scene, h.hud, "XPText", kTop, {-120, -20}, {200, 60}, "0", 40,
                         glm::vec4(1, 0.85f, 0.2f, 1));
    ui::label(scene, h.hud, "XPCaption", kTop, {-120, -75}, {200, 30}, "XP", 22);
    h.timerText = ui::label(scene, h.hud, "TimerText", kTop, {120, -20}, {200, 60}, "0:00", 40);
    ui::label(scene, h.hud, "TimerCaption", kTop, {120, -75}, {200, 30}, "TIME", 22);
    // The gap to the ghost of the level's best run, under the countdown's board; it shows
    // only while a ghost drives.
    tl::Image* ghostBoard =
        ui::image(scene, h.hud, "GhostBoard", kTop, {0, -124}, {280, 52}, "panel", kHudPanel);
    ghostBoard->setRaycastTarget(false);
    h.ghostBoard = &ghostBoard->gameObject();
    ui::label(scene, h.ghostBoard, "GhostCaption", {0, 0.5f}, {16, 0}, {120, 40}, "BEST RUN", 20,
              glm::vec4(0.6f, 0.85f, 1.0f, 1))
        ->setAlignment(tl::Text::Alignment::MiddleLeft);
    h.ghostGapText = ui::label(scene, h.ghostBoard, "GhostGapText", {1, 0.5f}, {-16, 0}, {130, 44},
                               "+0.0 s", 30);
    h.ghostGapText->setAlignment(tl::Text::Alignment::MiddleRight);
    h.fpsText = ui::label(scene, h.hud, "FpsText", {0, 0}, {10, 10}, {180, 30}, "", 18,
                          glm::vec4(0, 1, 0, 1));
    h.fpsText->gameObject().addComponent<game::AvgFps>(
        [&](game::AvgFps& meter) { meter.text = h.fpsText; });

    // Buttons that stay while the controls come and go.
    h.pauseButton =
        ui::button(scene, h.hud, "PauseButton", kTopRight, {-20, -20}, {88, 88}, "pause");
    h.camButton =
        ui::button(scene, h.hud, "CamButton", kTopRight, {-120, -20}, {88, 88}, "cam_view_1");
    h.hornButton =
        ui::button(scene, h.hud, "HornButton", kBottomRight, {-190, 30}, {120, 120}, "horn");
    h.doorButton =
        ui::button(scene, h.canvas, "DoorButton", kBottom, {0, 60}, {180, 180}, "door_open");
    h.doorButton->gameObject().setActive(false);
    // The confirm key presses the door button when no pop-up is over it.
    ui::mainButton(h.doorButton);

    // The driving controls: throttle slider and brake on the right.
    h.uiControls = ui::group(scene, h.hud, "UIControlles");
    // 190 units above the bottom on the reference screen; on a shorter canvas (a 21:9 phone's is
    // about 660 units tall) it moves down with its anchor, staying clear of the pause button
    // above it and of the brake below it.
    constexpr float kSliderAnchorY = 0.2f, kSliderHeight = 380.0f;
    h.accelSlider =
        ui::slider(scene, h.uiControls, "AccelSlider", {1.0f, kSliderAnchorY},
                   {-40, 190 - kSliderAnchorY * (800 - kSliderHeight)}, {90, kSliderHeight}, true);
    h.brakeButton = ui::button(scene, h.uiControls, "BrakeButton", kBottomRight, {-30, 30},
                               {120, 120}, "brake");

    // Floating messages start at the anchor and rise.
    h.canvasRef = ui::element(scene, h.canvas, "CanvasRef", kCentre, {0, 120}, {10, 10});
    h.msgText = ui::label(scene, h.canvas, "msgText", kCentre, {0, 120}, {900, 70}, "", 46,
                          glm::vec4(1, 1, 1, 0));

    // Pause panel over everything.
    tl::Image* panel = ui::image(scene, h.canvas, "PausePanel", kCentre, {0, 0}, {1280, 800}, "",
                                 glm::vec4(0, 0, 0, 0.6f));
    h.pausePanel = &panel->gameObject();
    ui::label(scene, h.pausePanel, "PausedTitle", kCentre, {0, 200}, {600, 90}, "PAUSED", 72);
    tl::Button* resume =
        ui::mainButton(ui::tinted(ui::button(scene, h.pausePanel, "ResumeButton", kCentre, {0, 60},
                                             {360, 90}, "button", "Resume"),
                                  ui::palette::kGo));
    tl::Button* replay = ui::button(scene, h.pausePanel, "ReplayButton", kCentre, {0, -50},
                                    {360, 90}, "button", "Restart");
    tl::Button* exit = ui::button(scene, h.pausePanel, "ExitButton", kCentre, {0, -160}, {360, 90},
                                  "button", "Menu");
    settingsButton(scene, h.pausePanel, "SettingsButton", kCentre, {0, -270}, {360, 90}, "Settings",
                   addSettingsPage(scene));
    h.pausePanel->setActive(false);

    h.pauseButton->addOnClick(c, "PauseGame", tl::MessageArg(true));
    resume->addOnClick(c, "PauseGame", tl::MessageArg(false));
    replay->addOnClick(c, "Replay");
    exit->addOnClick(c, "Exit");
    h.camButton->addOnClick(c, "UpdateCamIndex");
    h.doorButton->addOnClick(c, "DoorButtonAction");
    ui::actLate(*h.brakeButton, c, "HaltBreak");

    c.HUD = h.hud;
    c.UIControlles = h.uiControls;
    c.AccelSlider = h.accelSlider;
    c.DoorButton = &h.doorButton->gameObject();
    c.CamButton = &h.camButton->gameObject();
    c.CamBtn = h.camButton->gameObject().getComponent<tl::Image>();
    c.PausePanel = h.pausePanel;
    c.SpeedText = h.speedText;
    c.SpeedLimitText = h.speedLimitText;
    c.XPText = h.xpText;
    c.TimerText = h.timerText;
    c.msgText = h.msgText;
    c.CanvasRef = h.canvasRef;
    c.DoorSprites = {"door_open", "door_close"};
    c.allCamSprites = {"cam_view_0", "cam_view_1", "cam_view_2", "cam_view_3", "cam_view_4"};
    addHudHelps(scene, h, c);
    return h;
}

} // namespace content
