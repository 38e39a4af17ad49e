/*
 * Builds the screens shown when a level ends, one for success and two for failure, out of shared
 * parts: a backdrop, a card, a row of three buttons, a run code panel and a loading cover. Each
 * scene function puts a screen component on the canvas, fills its fields with texts, links and the
 * widgets it works on, and binds the buttons to its methods by name. Figures of the level come
 * from the current TrainController, which may be null, so its uses are guarded. Overlays are built
 * complete and then switched off, to wait until they are called for.
 */
#include "content/ResultScenes.h"

#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/LevelTable.h"
#include "content/MenuScenes.h"
#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/frontend/ButtonRow.h"
#include "game/frontend/ButtonSound.h"
#include "game/frontend/ComfortRecord.h"
#include "game/frontend/LevelComplete.h"
#include "game/frontend/LevelFail.h"
#include "game/frontend/RunCodePanel.h"
#include "game/level/TrainController.h"
#include "game/services/LCMoreGames.h"
#include "game/services/NewBannerHandler.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"

// Index of this file:
// [SECTION] Parts: run codes, backdrop, cards, rewards
// [SECTION] The complete screen's stars and pop-ups
// [SECTION] The fail screen
// [SECTION] The scenes

namespace content {

namespace {

using namespace ui::anchor;
// Colours are red, green, blue and opacity from 0 to 1. The backdrop and band are opaque, while
// the card and its insets let a little of what lies behind them through.
const glm::vec4 kBackdrop{0.04f, 0.06f, 0.09f, 1.0f};
const glm::vec4 kBand{0.08f, 0.12f, 0.18f, 1.0f};
const glm::vec4 kResultCard{0.1f, 0.14f, 0.2f, 0.96f};
const glm::vec4 kInset{0.05f, 0.08f, 0.12f, 0.9f};
using ui::palette::kGold;
// Marks failure: the accent strip of the fail card and its title share it, as gold is shared on
// the complete screen.
const glm::vec4 kRed{1.0f, 0.36f, 0.3f, 1.0f};
using ui::palette::kBuy;
using ui::palette::kGo;
using ui::palette::kHome;
using ui::palette::kMuted;
using ui::palette::kQuiet;

// [SECTION] Parts: run codes, backdrop, cards, rewards

// A button of the screen in its colour, with the click sound.
tl::GameObject* coloured(tl::Button* button, glm::vec4 colour) {
    // The button's object must already carry an Image, since the result is used without a check.
    // Call this once for each button: every call adds another ButtonSound.
    button->gameObject().getComponent<tl::Image>()->setColor(colour);
    button->gameObject().addComponent<game::ButtonSound>();
    // Hands back the object instead of the button, so that the calls can fill a screen's
    // AllButtons list directly.
    return &button->gameObject();
}

// Under the card: the run code of the level just played, and the button that copies it.
void runCodePanel(tl::Scene& s, tl::GameObject* canvas) {
    // Hangs on the canvas and not on the card, anchored to the middle of the bottom edge, so it
    // keeps its place there when the card is moved or resized.
    tl::Image* panel = ui::image(s, canvas, "RunCodePanel", {0.5f, 0}, {0, 10}, {776, 76}, "panel",
                                 ui::palette::kDialog);
    panel->setRaycastTarget(false);
    tl::GameObject* p = &panel->gameObject();
    tl::Text* text = ui::label(s, p, "RunCodeText", {0, 0.5f}, {22, 0}, {520, 40}, "", 22, kMuted);
    text->setAlignment(tl::Text::Alignment::MiddleLeft);
    tl::Button* copy =
        ui::button(s, p, "CopyCodeButton", {1, 0.5f}, {-12, 0}, {210, 58}, "button", "COPY CODE");
    coloured(copy, kQuiet);
    // The component sits on the panel and is given the label it works on; the label itself is
    // built with no text.
    auto* codes =
        p->addComponent<game::RunCodePanel>([&](game::RunCodePanel& r) { r.CodeText = text; });
    // Handlers are bound by a string, so the compiler does not notice when a method is renamed.
    // The name here has to be changed along with the component's method.
    copy->addOnClick(*codes, "CopyCode");
}

// A full-screen layer that stretches with the canvas, whatever the screen's shape.
tl::GameObject* cover(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                      glm::vec4 colour) {
    // The image's pointer setting is left as it comes, unlike the decorations, which turn it off.
    // The loading panel relies on this to catch presses.
    tl::GameObject* layer = ui::group(s, parent, name);
    layer->addComponent<tl::Image>([&](tl::Image& i) { i.setColor(colour); });
    return layer;
}

// The screen behind the card: a dark field with a lighter band through the middle. A screen
// opened straight from the command line brings its own sound manager and every screen the quit
// dialog.
tl::GameObject* backdrop(tl::Scene& s) {
    buildSoundManager(s, false);
    addExitPopUp(s);
    // The canvas returned here is the parent of the card, the pop-ups and the code panel, and it
    // also carries the screen component, so this has to run first in each screen.
    tl::GameObject* canvas = ui::canvas(s, "Canvas");
    // Top left stays clear of the card and its buttons.
    canvas->addComponent<game::NewBannerHandler>(
        [](game::NewBannerHandler& h) { h.bannerTopLeft = true; });
    cover(s, canvas, "Backdrop", kBackdrop);
    tl::GameObject* band = ui::element(s, canvas, "Band", kCentre, {0, 20}, {0, 420});
    // Anchoring to the left and right edges makes the band as wide as the canvas: the width of 0
    // given above then means nothing added, and only the height of 420 is a real size.
    band->getComponent<tl::RectTransform>()->setAnchors({0, 0.5f}, {1, 0.5f});
    band->addComponent<tl::Image>([](tl::Image& i) {
        i.setColor(kBand);
        i.setRaycastTarget(false);
    });
    return canvas;
}

// The card is 780 by 640 and its contents are placed from its centre, so they have 390 units to
// either side and 320 up and down. The button row at -235 with a height of 96 ends at -283, inside
// the lower edge.
tl::GameObject* card(tl::Scene& s, tl::GameObject* canvas, glm::vec4 accent) {
    tl::GameObject* c =
        &ui::image(s, canvas, "Card", kCentre, {0, 10}, {780, 640}, "panel", kResultCard)
             ->gameObject();
    ui::image(s, c, "CardAccent", {0.5f, 1.0f}, {0, -6}, {740, 8}, "", accent)
        ->setRaycastTarget(false);
    return c;
}

// Without a level the caption is empty, as when the screen is opened on its own. Level 0 reads
// "TUTORIAL", level 7 reads "LEVEL 7".
std::string levelCaption(const game::TrainController* level) {
    if (!level) return "";
    return level->CurLevel == 0 ? "TUTORIAL" : "LEVEL " + game::str(level->CurLevel);
}

// Covers everything while the screen waits before the next scene; it takes the pointer, so a
// second press cannot start a second departure.
tl::GameObject* loadingPanel(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* panel = cover(s, canvas, "LoadingPanel", glm::vec4(0.02f, 0.03f, 0.05f, 0.92f));
    ui::label(s, panel, "LoadingText", kCentre, {0, 0}, {600, 80}, "LOADING...", 48, kMuted);
    // Hidden until the screen departs; while active it would take every press meant for the
    // buttons.
    panel->setActive(false);
    return panel;
}

// Reads the reward of each level table entry, in table order. The numbers alone are kept, so an
// amount is known only by its position: sorting or filtering here would hand out the wrong sums.
std::vector<int> levelRewards(tl::Engine& engine) {
    DataErrors errors;
    std::vector<int> money;
    if (std::optional<LevelTable> table = loadShippedLevelTable(errors)) {
        for (const LevelEntry& e : table->entries)
            money.push_back(e.Money);
    } else {
        // A table that fails to load does not stop the screen: its faults go to the log and the
        // list comes back empty, so whoever reads it must check the size before indexing.
        for (const std::string& fault : errors.lines())
            engine.log().error(fault);
    }
    return money;
}

// [SECTION] The complete screen's stars and pop-ups

void buildStars(tl::Scene& s, tl::GameObject* parent, game::LevelComplete& screen) {
    // The middle star is larger and 25 units higher than its neighbours, which gives the row its
    // arch.
    const glm::vec2 places[3] = {{-175, 150}, {0, 175}, {175, 150}};
    const float sizes[3] = {140, 170, 140};
    for (int i = 0; i < 3; ++i) {
        const std::string n = game::str(i + 1);
        const glm::vec2 size{sizes[i], sizes[i]};
        // The empty slot is created before the star at the same place and size, so the star covers
        // it exactly once it is switched on.
        ui::image(s, parent, "StarSlot" + n, kCentre, places[i], size, "star_empty")
            ->setRaycastTarget(false);
        tl::Image* star = ui::image(s, parent, "Star" + n, kCentre, places[i], size, "star");
        star->setRaycastTarget(false);
        star->gameObject().setActive(false);
        // Appended from left to right, so index 0 is the left star. A second call on the same
        // screen would append three more.
        screen.Stars.emplace_back(&star->gameObject());
    }
}

// One figure of the result: an icon or caption over a value.
tl::Text* figure(tl::Scene& s, tl::GameObject* parent, const std::string& name, glm::vec2 at,
                 const std::string& caption, const std::string& icon) {
    tl::GameObject* box =
        &ui::image(s, parent, name + "Box", kCentre, at, {250, 110}, "panel", kInset)->gameObject();
    // An icon takes precedence and the caption is then ignored. The XP figure passes "XP" and no
    // icon, the reward passes "coin" and no caption.
    if (!icon.empty())
        ui::image(s, box, name + "Icon", {0, 0.5f}, {18, 0}, {64, 64}, icon)
            ->setRaycastTarget(false);
    else
        ui::label(s, box, name + "Caption", {0, 0.5f}, {14, 0}, {76, 60}, caption, 34, kGold);
    // Starts empty; the caller keeps the returned text in the screen component's field. The value
    // carries the plain name, its box and icon the name with a suffix.
    tl::Text* value = ui::label(s, box, name, {1, 0.5f}, {-16, 0}, {150, 70}, "", 46);
    value->setAlignment(tl::Text::Alignment::MiddleRight);
    return value;
}

// Asks for a rating over a dimmed screen. The outer panel is the whole layer and the child is the
// card in it; the screen gets both, and the rate button, as separate handles.
void buildRatePopUp(tl::Scene& s, tl::GameObject* canvas, game::LevelComplete& screen) {
    tl::GameObject* panel = ui::popUp(cover(s, canvas, "RatePanel", glm::vec4(0, 0, 0, 0.7f)));
    tl::GameObject* child =
        &ui::image(s, panel, "RateChild", kCentre, {0, 0}, {620, 420}, "panel", kResultCard)
             ->gameObject();
    ui::label(s, child, "RateTitle", kCentre, {0, 130}, {560, 70}, "ENJOYING THE RIDE?", 46, kGold);
    // Five stars 80 units apart, centred on the card: the first lies at -160, the third at 0 and
    // the fifth at 160. At 70 wide they leave gaps of 10.
    for (int i = 0; i < 5; ++i)
        ui::image(s, child, "RateStar" + game::str(i + 1), kCentre,
                  {-160.0f + 80.0f * static_cast<float>(i), 40}, {70, 70}, "star")
            ->setRaycastTarget(false);
    // The 1000 is only text. Nothing here reads or pays the sum, so changing the label does not
    // change a reward.
    ui::label(s, child, "RateText", kCentre, {0, -40}, {560, 50},
              "Rate Tracklight and get 1000 coins", 30, kMuted);
    tl::Button* rate =
        ui::button(s, child, "RateBtn", kCentre, {0, -130}, {300, 90}, "button", "RATE");
    coloured(rate, kGo);
    rate->addOnClick(screen, "Rate");
    tl::Button* close =
        ui::button(s, child, "CloseRateButton", {1, 1}, {-12, -12}, {64, 64}, "close");
    coloured(close, kQuiet);
    close->addOnClick(screen, "CloseRate");
    // The stored panel is the object popUp returned, so showing or hiding it takes the dimmed
    // layer and the card together.
    screen.RatePanel = panel;
    screen.RateChild = child;
    screen.RateBtn = &rate->gameObject();
    panel->setActive(false);
}

// Built like the rating pop-up: a dimmed layer with a card, handed to the screen and hidden. The
// amount of 500 is fixed text here too, and the only way out offered is the collect button.
void buildFreeGift(tl::Scene& s, tl::GameObject* canvas, game::LevelComplete& screen) {
    tl::GameObject* panel = ui::popUp(cover(s, canvas, "FreeGift", glm::vec4(0, 0, 0, 0.7f)));
    tl::GameObject* box =
        &ui::image(s, panel, "FreeGiftCard", kCentre, {0, 0}, {560, 380}, "panel", kResultCard)
             ->gameObject();
    ui::label(s, box, "FreeGiftTitle", kCentre, {0, 120}, {500, 70}, "FREE GIFT", 50, kGold);
    ui::image(s, box, "FreeGiftCoin", kCentre, {-70, 20}, {100, 100}, "coin")
        ->setRaycastTarget(false);
    ui::label(s, box, "FreeGiftAmount", kCentre, {60, 20}, {180, 80}, "500", 56);
    tl::Button* collect = ui::button(s, box, "CloseFreeGiftButton", kCentre, {0, -110}, {300, 90},
                                     "button", "COLLECT");
    coloured(collect, kGo);
    collect->addOnClick(screen, "CloseFreeGift");
    screen.FreeGift = panel;
    panel->setActive(false);
}

// The screen's row of three buttons; MORE is on screen only while it has something to open, and
// the other two then close up in the middle.
void buttonRow(tl::GameObject* card, tl::GameObject* home, tl::GameObject* onward,
               tl::GameObject* more, const std::string& moreGamesPage) {
    auto* row = card->addComponent<game::ButtonRow>([](game::ButtonRow& r) {
        r.centred = true;
        r.spacing = 225.0f;
    });
    // The condition holds its own copy of the page address because the row keeps it after this
    // function has returned; a captured reference would dangle. The empty conditions belong to the
    // two buttons that are not tied to anything.
    row->buttons = {{home, {}}, {onward, {}}, {more, [moreGamesPage] {
                                                   return game::moreGamesAvailable(moreGamesPage);
                                               }}};
    // Has to follow the assignment above, since the row is added without any buttons. The spacing
    // of 225 matches the places the buttons are built at, -225, 0 and 225, leaving 15 units
    // between buttons 210 wide.
    row->arrange();
}

// [SECTION] The fail screen

struct FailTexts {
    // The two lists run in parallel: the entry at one position in the first belongs to the entry
    // at the same position in the second, so both need the same length and order.
    std::vector<std::string> headlines, explanations;
};

// Serves both failure scenes, which differ only in the texts they pass. The level is the one that
// has just failed; with none, the screen still builds, without a caption and an XP line.
void buildFailScreen(tl::Scene& s, const FailTexts& texts) {
    const game::TrainController* level = game::TrainController::instance;
    tl::GameObject* canvas = backdrop(s);
    tl::GameObject* c = card(s, canvas, kRed);
    auto* screen = canvas->addComponent<game::LevelFail>();
    screen->AllMsgs = texts.headlines;
    screen->msgs2 = texts.explanations;
    // Set before the button row is built, because the row takes the address from this field to
    // decide whether MORE is shown.
    screen->MoreGamesUrl = s.engine().system<game::ServiceConfig>().settings.moreGamesUrl;

    ui::label(s, c, "LevelName", kCentre, {0, 272}, {600, 36}, levelCaption(level), 30, kMuted);
    tl::Image* mark = ui::image(s, c, "FailMark", kCentre, {0, 150}, {150, 150}, "limit_sign");
    mark->setRaycastTarget(false);
    ui::image(s, &mark->gameObject(), "FailCross", kCentre, {0, 0}, {80, 80}, "close",
              glm::vec4(0.1f, 0.1f, 0.12f, 1))
        ->setRaycastTarget(false);
    // Both texts are handed to the screen component, which also holds the lists of messages.
    // "LEVEL FAILED" is what stands here until something replaces it.
    screen->msg =
        ui::label(s, c, "FailTitle", kCentre, {0, 20}, {720, 90}, "LEVEL FAILED", 68, kRed);
    screen->msg2 = ui::label(s, c, "FailDetail", kCentre, {0, -70}, {680, 80}, "", 30, kMuted);
    if (level)
        ui::label(s, c, "FailXP", kCentre, {0, -135}, {600, 40},
                  "XP earned: " + game::str(level->TotalXP), 28, kGold);

    tl::Button* home =
        ui::button(s, c, "HomeButton", kCentre, {-225, -235}, {210, 96}, "button", "HOME");
    tl::Button* retry = ui::mainButton(
        ui::button(s, c, "RetryButton", kCentre, {0, -235}, {210, 96}, "button", "RETRY"));
    tl::Button* more =
        ui::button(s, c, "MoreGamesButton", kCentre, {225, -235}, {210, 96}, "button", "MORE");
    home->addOnClick(*screen, "GoHome");
    retry->addOnClick(*screen, "Retry");
    more->addOnClick(*screen, "mGames");
    // Lists all three buttons, including MORE when the row keeps it off the screen.
    screen->AllButtons = {coloured(home, kHome), coloured(retry, kBuy), coloured(more, kQuiet)};
    buttonRow(c, &home->gameObject(), &retry->gameObject(), &more->gameObject(),
              screen->MoreGamesUrl);
    runCodePanel(s, canvas);
    // Comes last because it has to cover the card and the run code panel.
    screen->LoadingPanel = loadingPanel(s, canvas);
}

} // namespace

// [SECTION] The scenes

void buildLevelCompleteScene(tl::Scene& s) {
    // May be null; here only levelCaption uses it, and that accepts null.
    const game::TrainController* level = game::TrainController::instance;
    tl::GameObject* canvas = backdrop(s);
    tl::GameObject* c = card(s, canvas, kGold);
    auto* screen = canvas->addComponent<game::LevelComplete>();
    // An empty list is possible here, when the level table could not be loaded.
    screen->Money = levelRewards(s.engine());
    const game::ServiceSettings& links = s.engine().system<game::ServiceConfig>().settings;
    screen->StoreUrl = links.storeUrl;
    screen->MoreGamesUrl = links.moreGamesUrl;

    ui::label(s, c, "LevelName", kCentre, {0, 272}, {600, 36}, levelCaption(level), 30, kMuted);
    buildStars(s, c, *screen);
    // The ride's comfort sits under the stars: the player's own score, apart from the rules'.
    tl::Text* comfort = ui::label(s, c, "ComfortText", kCentre, {0, 52}, {600, 40}, "", 32, kMuted);
    c->addComponent<game::ComfortRecord>([&](game::ComfortRecord& r) { r.label = comfort; });
    ui::label(s, c, "CompleteTitle", kCentre, {0, -8}, {720, 80}, "LEVEL COMPLETE", 64, kGold);
    // The two boxes are 250 wide and centred 140 to either side, so 30 units stay free between
    // them.
    screen->XPText = figure(s, c, "XPText", {-140, -112}, "XP", "");
    screen->RewardText = figure(s, c, "RewardText", {140, -112}, "", "coin");

    tl::Button* home =
        ui::button(s, c, "HomeButton", kCentre, {-225, -235}, {210, 96}, "button", "HOME");
    tl::Button* next = ui::mainButton(
        ui::button(s, c, "NextButton", kCentre, {0, -235}, {210, 96}, "button", "NEXT"));
    tl::Button* more =
        ui::button(s, c, "MoreGamesButton", kCentre, {225, -235}, {210, 96}, "button", "MORE");
    home->addOnClick(*screen, "GoHome");
    next->addOnClick(*screen, "NextLevel");
    more->addOnClick(*screen, "mGames");
    screen->AllButtons = {coloured(home, kHome), coloured(next, kGo), coloured(more, kQuiet)};
    buttonRow(c, &home->gameObject(), &next->gameObject(), &more->gameObject(),
              screen->MoreGamesUrl);

    runCodePanel(s, canvas);
    // The pop-ups and the loading cover are children of the canvas, not of the card, so that they
    // stretch over the whole screen.
    buildFreeGift(s, canvas, *screen);
    screen->LoadingPanel = loadingPanel(s, canvas);
    buildRatePopUp(s, canvas, *screen);
}

// Three kinds of failure, each a headline and its explanation at the same position: the second of
// each list, for example, tells of a crash.
void buildLevelFailScene(tl::Scene& s) {
    buildFailScreen(s, {{"TIME'S UP", "TRAIN CRASHED", "WRONG STATION"},
                        {"The countdown ran out before the last station.",
                         "Your train ran into another train or a barricade.",
                         "You stopped at a station that is not on your route."}});
}

void buildGroundFailScene(tl::Scene& s) {
    // The ground failure sets no fail type, so every type shows the derailment.
    const std::string headline = "DERAILED";
    const std::string explanation = "Your train left the rails.";
    // The text is repeated three times to keep the lists as long as those of the other fail scene,
    // so an index valid there is valid here.
    buildFailScreen(s, {{headline, headline, headline}, {explanation, explanation, explanation}});
}

} // namespace content
