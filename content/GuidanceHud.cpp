/*
 * Builds the board that tells the driver what lies ahead, with rows for the next stop, the speed
 * limit and the signal, and the hidden panel offered after a missed stop. addGuidanceHud creates
 * the widgets and then gives them to a RouteAhead component on the train controller's object. The
 * panel's buttons call the controller by method name, and the controller keeps the panel as
 * SavePannel.
 */
#include "content/GuidanceHud.h"

#include "content/LevelHud.h"
#include "content/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/RestartPanel.h"
#include "game/level/RouteAhead.h"
#include "game/level/TrainController.h"

namespace content {

namespace {
using namespace ui::anchor;
const glm::vec4 kGuidancePanel{0.05f, 0.07f, 0.1f, 0.8f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
const glm::vec4 kGuidanceCard{0.1f, 0.14f, 0.2f, 1.0f};
const glm::vec4 kWarning{1.0f, 0.45f, 0.35f, 1.0f};
// The board hangs under the speed board; its rows' heights.
constexpr float kBoardTop = 180.0f, kStopRowHeight = 66.0f, kAheadRowHeight = 42.0f;

// Every row starts at the board's top-left corner, so the rows overlap until they are given their
// places; the stacking is not done here.
tl::GameObject* row(tl::Scene& s, tl::GameObject* parent, const char* name, float height) {
    return ui::element(s, parent, name, kTopLeft, {0, 0}, {380, height});
}

// The symbol of a signal: a post with an arm that lies level at stop and rises at clear.
tl::GameObject* signalSymbol(tl::Scene& s, tl::GameObject* parent) {
    tl::GameObject* box = ui::element(s, parent, "SignalSymbol", kLeft, {12, 0}, {44, 40});
    ui::image(s, box, "SignalPost", {0.2f, 0.5f}, {0, 0}, {6, 40}, "",
              glm::vec4(0.85f, 0.87f, 0.9f, 1))
        ->setRaycastTarget(false);
    // The arm's left edge is fixed to this tiny pivot near the top of the post. Turning the pivot
    // swings the arm about that end, which is why the pivot is returned and not the arm.
    tl::GameObject* pivot = ui::element(s, box, "SignalArmPivot", {0.2f, 0.85f}, {0, 0}, {2, 2});
    tl::Image* arm =
        ui::image(s, pivot, "SignalArm", {0, 0.5f}, {0, 0}, {34, 9}, "", glm::vec4(1, 1, 1, 1));
    arm->setRaycastTarget(false);
    return pivot;
}

// The shade hangs from the canvas rather than from the HUD group, and the card with its texts and
// buttons is inside it, so one setActive covers the whole panel.
void savePanel(tl::Scene& s, LevelHud& h, game::TrainController& c) {
    tl::Image* shade =
        ui::image(s, h.canvas, "SavePannel", kCentre, {0, 0}, {1280, 800}, "", kShade);
    tl::GameObject* panel = &shade->gameObject();
    tl::GameObject* card =
        &ui::image(s, panel, "SaveCard", kCentre, {0, -20}, {620, 330}, "panel", kGuidanceCard)
             ->gameObject();
    tl::Text* title = ui::label(s, card, "SaveTitle", {0.5f, 1}, {0, -24}, {560, 60}, "STOP MISSED",
                                44, kWarning);
    tl::Text* line =
        ui::label(s, card, "SaveText", {0.5f, 1}, {0, -88}, {560, 40}, "Drive the stop again?", 28);
    tl::Button* fromSave = ui::button(s, card, "SavePointButton", {0.5f, 0}, {0, 120}, {460, 80},
                                      "button", "Restart from save point");
    tl::Button* again = ui::button(s, card, "RestartLevelButton", {0.5f, 0}, {0, 28}, {460, 80},
                                   "button", "Restart level");
    ui::tinted(fromSave, ui::palette::kGo);
    ui::tinted(again, ui::palette::kQuiet);
    fromSave->addOnClick(c, "StartFromSavePoint");
    again->addOnClick(c, "RestartLevel");
    // RestartPanel gets the title and the line so that their wording can be changed; the texts
    // above are the starting ones.
    panel->addComponent<game::RestartPanel>([&](game::RestartPanel& p) {
        p.Title = title;
        p.Line = line;
    });
    c.SavePannel = panel;
    panel->setActive(false);
}
} // namespace

// Gives the depth of the board's lower edge when all three rows show: 180 + 66 + 2 * 42 = 330,
// plus the padding at top and bottom. A padding of 10, for instance, would give 350. The result is
// a positive distance, whereas the board's own position uses -kBoardTop.
float aheadBoardLowest() {
    return kBoardTop + 2.0f * game::RouteAhead::kBoardPadding + kStopRowHeight +
           2.0f * kAheadRowHeight;
}

void addGuidanceHud(tl::Scene& s, LevelHud& h, game::TrainController& c) {
    // The 170 is just a starting height and is not derived from the row heights that
    // aheadBoardLowest adds up.
    tl::Image* board = ui::image(s, h.hud, "AheadBoard", kTopLeft, {20, -kBoardTop}, {380, 170},
                                 "panel", kGuidancePanel);
    board->setRaycastTarget(false);
    tl::GameObject* b = &board->gameObject();

    tl::GameObject* stop = row(s, b, "StopRow", kStopRowHeight);
    tl::Text* caption = ui::label(s, stop, "StopCaption", kTopLeft, {14, 0}, {352, 24}, "NEXT STOP",
                                  20, ui::palette::kMuted);
    tl::Text* station = ui::label(s, stop, "StopText", kTopLeft, {14, -24}, {352, 40}, "", 30);
    caption->setAlignment(tl::Text::Alignment::MiddleLeft);
    station->setAlignment(tl::Text::Alignment::MiddleLeft);

    tl::GameObject* limit = row(s, b, "LimitRow", kAheadRowHeight);
    ui::label(s, limit, "LimitCaption", kLeft, {14, 0}, {80, 36}, "LIMIT", 20, ui::palette::kMuted)
        ->setAlignment(tl::Text::Alignment::MiddleLeft);
    tl::Text* limitText = ui::label(s, limit, "LimitText", kLeft, {96, 0}, {270, 38}, "", 28);
    limitText->setAlignment(tl::Text::Alignment::MiddleLeft);

    tl::GameObject* signal = row(s, b, "SignalRow", kAheadRowHeight);
    tl::GameObject* arm = signalSymbol(s, signal);
    tl::Text* signalText = ui::label(s, signal, "SignalText", kLeft, {96, 0}, {270, 38}, "", 28);
    signalText->setAlignment(tl::Text::Alignment::MiddleLeft);

    savePanel(s, h, c);
    // Added last, because it needs every row, text and the signal's pivot to exist.
    c.gameObject().addComponent<game::RouteAhead>([&](game::RouteAhead& r) {
        r.Board = b;
        r.StopRow = stop;
        r.LimitRow = limit;
        r.SignalRow = signal;
        r.StopCaption = caption;
        r.StopText = station;
        r.LimitText = limitText;
        r.SignalText = signalText;
        r.SignalArm = arm;
    });
}

} // namespace content
