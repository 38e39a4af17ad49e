#include "content/LevelHelps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/LevelHud.h"
#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/UiKit.h"
#include "content/models/CabModels.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/Layers.h"
#include "game/driving/AccelSlider.h"
#include "game/driving/SpeedNeedle.h"
#include "game/driving/SpeedometerUI.h"
#include "game/driving/TrainSelfControll.h"
#include "game/driving/dooropencloseSound.h"
#include "game/level/BreakHelpTrigger.h"
#include "game/level/ComboHelp.h"
#include "game/level/HelpEnabler.h"
#include "game/level/HelpPop.h"
#include "game/level/TrainController.h"
#include "game/level/TurnHelpTrigger.h"

// Index of this file:
// [SECTION] The horn and the pop-ups' texts
// [SECTION] The speed dial
// [SECTION] The level's helps

namespace content {

namespace {

using namespace ui::anchor;
// Opaque: the scene behind never shows through a help's text.
const glm::vec4 kHelpPanel{0.06f, 0.1f, 0.16f, 1.0f};
const glm::vec4 kHelpTitle{1, 0.85f, 0.3f, 1};
const glm::vec4 kMarkColour{1, 0.85f, 0.1f, 1};
constexpr int kLastLevelWithMarks = 2; // the early levels point at the cab's levers

// [SECTION] The horn and the pop-ups' texts

// The horn button sounds while held: the horn zones ask whether it is down.
class HornHold : public tl::Behaviour<HornHold> {
  public:
    tl::Ref<game::TrainController> controller;
    void onPointerDown(const tl::PointerEventData&) override {
        if (game::TrainController* c = controller.get()) {
            c->HornSound();
            c->HornAction(true);
        }
    }
    void onPointerUp(const tl::PointerEventData&) override {
        if (game::TrainController* c = controller.get()) c->HornAction(false);
    }
};

struct PopUpText {
    const char* name;
    const char* title;
    const char* body;
};

// A help panel; with `closable` it has a close button that resumes the game.
tl::GameObject* popUp(tl::Scene& s, tl::GameObject* parent, const PopUpText& t, glm::vec2 anchor,
                      glm::vec2 at, glm::vec2 size, bool closable) {
    tl::Image* panel = ui::image(s, parent, t.name, anchor, at, size, "panel", kHelpPanel);
    tl::GameObject* o = &panel->gameObject();
    ui::label(s, o, std::string(t.name) + "Title", {0.5f, 1}, {0, -14}, {size.x - 40, 54}, t.title,
              38, kHelpTitle);
    ui::label(s, o, std::string(t.name) + "Text", kCentre, {0, closable ? 0.0f : -20.0f},
              {size.x - 50, size.y - 150}, t.body, 28);
    // A pop-up without a button only points at the controls: the finger goes through it.
    panel->setRaycastTarget(closable);
    if (closable) {
        auto* pop = o->addComponent<game::HelpPop>();
        tl::Button* close = ui::button(s, o, std::string(t.name) + "Close", {0.5f, 0}, {0, 20},
                                       {220, 70}, "button", "OK");
        close->addOnClick(*pop, "Close");
        ui::mainButton(close);
    }
    o->setActive(false);
    return o;
}

// The introduction: pages shown one after the other, each with its next button.
tl::GameObject* introduction(tl::Scene& s, tl::GameObject* parent, const char* name,
                             const std::vector<PopUpText>& pages) {
    tl::GameObject* root = ui::group(s, parent, name);
    std::vector<tl::Ref<tl::GameObject>> shown;
    for (const PopUpText& page : pages) {
        tl::GameObject* o = popUp(s, root, page, kCentre, {0, 40}, {760, 380}, false);
        o->getComponent<tl::Image>()->setRaycastTarget(
            true); // the game waits for the page's button
        shown.emplace_back(o);
    }
    auto* combo =
        root->addComponent<game::ComboHelp>([&](game::ComboHelp& c) { c.AllHelps = shown; });
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool last = i + 1 == pages.size();
        tl::Button* next =
            ui::button(s, shown[i].get(), std::string(pages[i].name) + "Next", {0.5f, 0}, {0, 20},
                       {240, 70}, "button", last ? "Drive!" : "Next");
        next->addOnClick(*combo, "ShowNext");
        ui::mainButton(next);
    }
    root->setActive(false);
    return root;
}

tl::GameObject* indicator(tl::Scene& s, tl::GameObject* parent, const char* name, glm::vec2 anchor,
                          glm::vec2 at, const char* arrow) {
    tl::Image* image =
        ui::image(s, parent, name, anchor, at, {120, 120}, arrow, glm::vec4(1, 0.6f, 0, 0.95f));
    image->setRaycastTarget(false);
    image->gameObject().setActive(false);
    return &image->gameObject();
}

// [SECTION] The speed dial

void speedDial(tl::Scene& s, LevelHud& h) {
    tl::Image* dial =
        ui::image(s, h.hud, "SpeedDial", kBottomLeft, {kSpeedDialLeft, kSpeedDialBottom},
                  {kSpeedDialSide, kSpeedDialSide}, "dial", glm::vec4(0.1f, 0.12f, 0.16f, 0.85f));
    dial->setRaycastTarget(false);
    tl::GameObject* d = &dial->gameObject();
    tl::Text* readout = ui::label(s, d, "SpeedDialText", {0.5f, 0}, {0, 30}, {160, 50}, "0", 36);
    // The needle turns about its foot at the dial's centre: at rest it points at the scale's
    // zero, lower left, and it sweeps clockwise over the top to the end at the train's top speed.
    tl::Image* needle = ui::image(s, d, "SpeedDialNeedle", kCentre, {0, 0}, {8, 84}, "",
                                  glm::vec4(1, 0.3f, 0.2f, 1));
    needle->setRaycastTarget(false);
    needle->gameObject().getComponent<tl::RectTransform>()->setPivot({0.5f, 0.08f});
    needle->gameObject().transform().setLocalRotation(
        glm::angleAxis(glm::radians(135.0f), glm::vec3(0, 0, 1)));
    needle->gameObject().addComponent<game::SpeedometerUI>([&](game::SpeedometerUI& u) {
        u.min = 0.0f;
        u.max = models::kGaugeSweep;
        u.SpeedText = readout;
    });
}

tl::GameObject* mark(tl::Scene& s, tl::GameObject* parent, const char* name, glm::vec3 at,
                     const char* text) {
    tl::GameObject* o = s.createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->addComponent<tl::TextMesh>([&](tl::TextMesh& t) {
        t.text = text;
        t.lineHeight = 0.08f;
        t.color = kMarkColour;
        t.faceCamera = true;
    });
    o->setActive(false);
    return o;
}

// The needle and read-out of the gauge in the cab's desk; its scale spans the train's top speed.
void cabGauge(tl::Scene& s, tl::GameObject& locomotive, const models::CabLayout& cab,
              float maxSpeed) {
    tl::GameObject* needle = models::addGaugeNeedle(s, locomotive, cab);
    auto* text = models::addGaugeReadout(s, locomotive, cab)
                     ->addComponent<tl::TextMesh>([](tl::TextMesh& t) {
                         t.text = "0";
                         t.lineHeight = 0.032f;
                         t.color = glm::vec4(1.0f, 0.92f, 0.7f, 1.0f);
                     });
    needle->addComponent<game::SpeedNeedle>([&](game::SpeedNeedle& n) {
        n.min = 0.0f;
        // The needle's angle runs over 300 display units whatever the train: its range is
        // stretched so that the train's top speed lands on the scale's end.
        n.max = models::kGaugeSweep * game::SpeedNeedle::kFullScale / std::max(1.0f, maxSpeed);
        n.SpeedText = text;
    });
}

// [SECTION] The level's helps

int levelOfScene(const std::string& name) {
    if (name.size() <= 5 || name.rfind("Level", 0) != 0) return -1;
    try {
        return std::stoi(name.substr(5));
    } catch (...) {
        return -1;
    }
}

game::HelpType helpType(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(game::HelpType::Signal); ++i)
        if (game::nameOf(static_cast<game::HelpType>(i)) == name)
            return static_cast<game::HelpType>(i);
    throw std::invalid_argument("unknown help " + name);
}

} // namespace

void addHudHelps(tl::Scene& s, LevelHud& h, game::TrainController& c) {
    tl::GameObject* helps = ui::group(s, h.canvas, "Helps");
    // The throttle help points at the screen controls and comes and goes with them.
    c.AccelHelp = popUp(s, h.uiControls ? h.uiControls : helps,
                        {"AccelHelp", "THROTTLE", "Push the throttle up to start the train."},
                        kBottomRight, {-150, 220}, {420, 220}, false);
    c.SwipeHelp =
        popUp(s, helps, {"SwipeHelp", "LOOK AROUND", "Swipe across the screen to turn the camera."},
              kCentre, {0, 40}, {640, 320}, true);
    c.CameraHelp = popUp(s, helps,
                         {"CameraHelp", "CAMERA",
                          "The camera button changes the view. The cab view "
                          "drives with the levers in the cab."},
                         kTopRight, {-230, -130}, {560, 320}, true);
    c.BrakeHelp = popUp(s, helps,
                        {"BrakeHelp", "BRAKE",
                         "A station is ahead. Hold the speed down and press the brake "
                         "to stop inside the marked spot."},
                        kCentre, {0, 40}, {700, 360}, true);
    c.TurnHelp =
        popUp(s, helps, {"TurnHelp", "JUNCTION", "Choose left or right before the junction."},
              kCentre, {0, 40}, {640, 320}, true);
    c.HornXP = popUp(s, helps,
                     {"HornXP", "HORN", "Hold the horn button through a horn zone for extra XP."},
                     kCentre, {0, 40}, {660, 340}, true);
    c.SignalHelpr =
        popUp(s, helps, {"SignalHelp", "SIGNALS", "Stop before a red signal. Passing it costs XP."},
              kCentre, {0, 40}, {640, 320}, true);
    c.DoorHelp1 = popUp(s, helps, {"DoorHelp1", "DOORS", "Tap the door button to open the doors."},
                        {0.5f, 0}, {0, 260}, {520, 200}, false);
    c.DoorHelp2 = popUp(s, helps, {"DoorHelp2", "DOORS", "Everyone is in: close the doors."},
                        {0.5f, 0}, {0, 260}, {520, 200}, false);
    c.Combo1 = introduction(s, helps, "Combo1Help",
                            {{"IntroThrottle", "WELCOME, DRIVER",
                              "Push the throttle slider up to drive. Keep under "
                              "the speed limit shown at the top left."},
                             {"IntroBrake", "BRAKE",
                              "The brake button stops the train. Stop inside the station's "
                              "spot, then open the doors."}});
    c.Combo2 = introduction(s, helps, "Combo2Help",
                            {{"IntroCab", "IN THE CAB",
                              "The cab's levers drive now. Drag the green throttle lever up "
                              "to go, hold the red brake lever to brake. The camera button "
                              "brings back the screen controls."}});
    // Either side of the middle of the view, where the line runs: clear of the boards and
    // controls at the sides even on a 4:3 screen.
    c.TurnIndicators = {
        indicator(s, h.canvas, "TurnLeftIndicator", kCentre, {-110, 0}, "arrow_left"),
        indicator(s, h.canvas, "TurnRightIndicator", kCentre, {110, 0}, "arrow_right")};
    // The tutorial opens on the throttle help; the introduction hides it once the train rolls.
    if (levelOfScene(s.name()) == 0) c.AccelHelp->setActive(true);
    if (h.msgText) h.msgText->gameObject().setActive(false);
    speedDial(s, h);
    if (h.hornButton)
        h.hornButton->gameObject().addComponent<HornHold>(
            [&](HornHold& hold) { hold.controller = &c; });
    if (h.doorButton)
        h.doorButton->addOnClick(
            *h.doorButton->gameObject().addComponent<game::dooropencloseSound>(), "Click");
    if (h.accelSlider) h.accelSlider->gameObject().addComponent<game::AccelSlider>();
}

void addCabExtras(tl::Scene& s, tl::GameObject& trainRoot, tl::GameObject& locomotive,
                  const models::CabLayout& cab, float maxSpeed) {
    addTrainSound(s, locomotive);
    addRunningSounds(s, trainRoot);
    // The level is heard from whichever of the train's cameras is showing.
    for (tl::Camera* camera : trainRoot.getComponentsInChildren<tl::Camera>(true))
        if (!camera->gameObject().getComponent<tl::AudioListener>())
            camera->gameObject().addComponent<tl::AudioListener>();
    cabGauge(s, locomotive, cab, maxSpeed);
    game::TrainSelfControll* train = trainRoot.getComponent<game::TrainSelfControll>();
    if (!train) return;
    // Over the levers' grips.
    const glm::vec3 over{0.0f, 0.42f, 0.0f};
    using models::CabControl;
    train->AccelHelp = mark(s, &locomotive, "AccelHelp3D",
                            models::cabControlAt(cab, CabControl::Throttle) + over, "PUSH UP");
    train->BreakHelp = mark(s, &locomotive, "BreakHelp3D",
                            models::cabControlAt(cab, CabControl::Brake) + over, "HOLD TO BRAKE");
    train->TurnHelp = mark(s, &locomotive, "TurnHelp3D",
                           models::cabControlAt(cab, CabControl::Turn) + over, "TURN");
    const int level = levelOfScene(s.name());
    train->CanShowHelp = level >= 0 && level <= kLastLevelWithMarks;
}

void buildHelpTriggers(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                       game::TrainController& c) {
    if (route.helps.empty()) return;
    tl::GameObject* parent = s.createObject("HelpTriggers");
    for (const HelpTriggerDef& def : route.helps) {
        tl::GameObject* o = s.createObject("Help" + def.help, parent);
        o->setLayer(game::layers::kTriggers);
        o->transform().setPosition(path.positionAt(def.at));
        o->transform().setRotation(glm::angleAxis(
            glm::radians(static_cast<float>(path.headingAt(def.at))), glm::vec3(0, 1, 0)));
        o->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
            b.isTrigger = true;
            b.center = {0, 3, 0};
            b.size = {8, 6, 4};
        });
        if (def.help == game::kBrakeMark) {
            o->addComponent<game::BreakHelpTrigger>();
        } else if (def.help == game::kTurnMark) {
            o->addComponent<game::TurnHelpTrigger>();
        } else {
            o->addComponent<game::HelpEnabler>([&](game::HelpEnabler& e) {
                e.Type = helpType(def.help);
                e.ComboObj1 = c.Combo1;
                e.ComboObj2 = c.Combo2;
            });
        }
    }
}

} // namespace content
