/*
 * Assembles the garage in which the player browses, buys and picks a train. buildGarageScene sets
 * up sound, then the stage with its camera and one inactive train per table entry, and hands these
 * to a TrainSelection script. buildGaragePage then adds titles, details panels, prices and buttons
 * to that script, and the buttons call back into it by method name. The script's lists share the
 * table's order, so one index picks a train with its title, panel and price. The bonus board comes
 * after the page because its own script takes the page as MenuObj.
 */
#include "content/GarageScene.h"

// [SECTION] The stage: floor, turntable, back wall, lights and the nine trains
// [SECTION] The garage page: titles, details panels, price, buttons, balance
// [SECTION] The daily bonus board

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/MenuScenes.h"
#include "content/SettingsScreen.h"
#include "content/TrainTable.h"
#include "content/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/models/TrackModel.h"
#include "content/models/TrainModels.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cameras/CheckMouseOverUI.h"
#include "game/core/BalanceLabel.h"
#include "game/frontend/ButtonRow.h"
#include "game/frontend/ButtonSound.h"
#include "game/frontend/OrbitCamera.h"
#include "game/frontend/TrainSelection.h"
#include "game/rewards/DailyBonusScript.h"
#include "game/services/LCMoreGames.h"
#include "game/services/NewBannerHandler.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"

namespace content {

namespace {

// The stage. Trains stand along the x axis, nose to the left of the screen; the camera looks along
// +z.
constexpr float kStageTargetHeight = 2.4f;
constexpr float kCameraDistance = 25.0f;
constexpr float kCameraStartYaw = 2.0f; // degrees; the garage camera keeps to −8 … 30
// Also half the length of the track laid across the stage, so the rails end at the disc's edge
// when this changes.
constexpr float kTurntableRadius = 17.0f;
// The speed bar divides by this without clamping, so it must be no smaller than the highest
// MaxSpeed in the table, or the fill runs past its track.
constexpr float kFastestTrain = 120.0f; // display units, the speed bar's full length

// Car lengths as the level's trains are built, so the stage shows the same models.
float locomotiveLength(const TrainDef& d) {
    // Any style other than these two, an empty one included, gets the 17-unit length.
    if (d.style == "steam") return 15.0f;
    if (d.style == "highspeed") return 20.0f;
    return 17.0f;
}
// Turns a table style into display text: "steam" becomes "Steam", while "highspeed" needs its own
// case to gain the hyphen. The parameter is a copy, so changing its first letter leaves the table
// alone. An empty style comes back empty, and the check keeps style[0] from being written in that
// case. The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string styleName(std::string style) {
    if (style == "highspeed") return "High-speed";
    if (!style.empty())
        style[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(style[0])));
    return style;
}

using ui::tinted;
using ui::palette::kGold;
using ui::palette::kMuted;
const glm::vec4 kPanelBlue{0.07f, 0.11f, 0.17f, 0.86f};
using ui::palette::kBuy;
using ui::palette::kGo;

// ---- [SECTION] The stage -------------------------------------------------------------------

} // namespace

// Fog, ambient light and sky are written to the engine's RenderSettings, while the lights become
// objects of the given scene. A scene that calls this and wants a different mood must therefore
// set its own values afterwards.
void buildGarageLook(tl::Scene& s) {
    auto& settings = s.engine().system<tl::RenderSettings>();
    settings.fogMode = tl::RenderSettings::FogMode::Exponential;
    settings.fogDensity = 0.004f;
    settings.fogColor = {0.09f, 0.11f, 0.15f, 1.0f};
    settings.ambientLight = {0.42f, 0.44f, 0.5f, 1.0f};
    settings.shadowDistance = 60.0f;
    auto sky = tl::SkyMaterial::make();
    sky->name = "GarageSky";
    sky->topColor = {0.03f, 0.04f, 0.07f, 1.0f};
    sky->horizonColor = {0.12f, 0.15f, 0.21f, 1.0f};
    sky->bottomColor = {0.05f, 0.05f, 0.06f, 1.0f};
    sky->sunDisc = false;
    settings.skybox = sky;

    tl::GameObject* key = s.createObject("Directional Light");
    key->transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    key->addComponent<tl::Light>([](tl::Light& l) {
        l.color = {1.0f, 0.96f, 0.9f, 1.0f};
        l.intensity = 1.1f;
    });
    // Shines from nearly the opposite side to the key light, at yaw -140 against 30, to lift the
    // dark side of the trains with a cooler, weaker light. Shadows are off so that it adds no
    // second set of them.
    tl::GameObject* fill = s.createObject("Fill Light");
    fill->transform().setEulerAngles({20.0f, -140.0f, 0.0f});
    fill->addComponent<tl::Light>([](tl::Light& l) {
        l.color = {0.55f, 0.65f, 0.9f, 1.0f};
        l.intensity = 0.45f;
        l.shadows = false;
    });
    // The lamps hang on the camera's side of the trains, at z = -6. Their range of 22 is greater
    // than the 14 between them, so their pools of light overlap along the train.
    for (float x : {-14.0f, 0.0f, 14.0f}) {
        tl::GameObject* spot = s.createObject("StageLamp");
        spot->transform().setPosition({x, 9.0f, -6.0f});
        spot->addComponent<tl::Light>([](tl::Light& l) {
            l.type = tl::Light::Type::Point;
            l.color = {1.0f, 0.9f, 0.75f, 1.0f};
            l.intensity = 1.2f;
            l.range = 22.0f;
        });
    }
}

namespace {

// Paints the fixed scenery into two meshes, floor and back wall, each drawn with the library's
// painted material, and lays the track on top.
void buildStageSet(tl::Scene& s) {
    using namespace models;
    ModelLibrary& library = ModelLibrary::of(s);
    MeshPainter floor;
    // Centred at -0.25 with a height of 0.5, so the floor's surface lies at y = 0.
    floor.box({0, -0.25f, 10}, {140, 0.5f, 120}, rgb(34, 37, 43));
    // The turntable: a raised disc with a bright rim, and the pit ring around it.
    floor.cylinder({0, -0.05f, 0}, kTurntableRadius + 1.2f, 0.4f, 1, rgb(22, 24, 28), 64);
    // The three discs are equally thick, and each narrower one sits slightly higher (-0.05, 0 and
    // 0.02). That leaves a ring 1.2 wide and a rim 0.6 wide in view; at equal heights their top
    // faces would share a plane and flicker.
    floor.cylinder({0, 0.0f, 0}, kTurntableRadius, 0.4f, 1, rgb(92, 98, 110), 64);
    floor.cylinder({0, 0.02f, 0}, kTurntableRadius - 0.6f, 0.4f, 1, rgb(44, 48, 56), 64);
    attachMesh(s, nullptr, "Stage", floor.finish("Stage"), library.painted());

    MeshPainter wall;
    wall.box({0, 9, 26}, {150, 18, 1}, rgb(40, 46, 58));
    // Thirteen strips, 10 apart, from x = -60 to 60. The wall's front face is at 26 - 0.5 = 25.5,
    // and a strip 0.2 deep centred at 25.4 ends exactly there, so the strips stand on the wall
    // without sinking into it.
    for (int i = -6; i <= 6; ++i) // light strips on the back wall
        wall.box({static_cast<float>(i) * 10.0f, 9, 25.4f}, {0.5f, 16, 0.2f}, rgb(230, 190, 110));
    wall.box({0, 17.5f, 25.4f}, {150, 0.6f, 0.2f}, rgb(230, 190, 110));
    attachMesh(s, nullptr, "BackWall", wall.finish("BackWall"), library.painted(), false);

    // The 0.25 height matches the offset buildShowcaseTrain gives its cars; change both together,
    // or the wheels leave the rails.
    buildTrackModel(s, {{-kTurntableRadius, 0.25f, 0}, {kTurntableRadius, 0.25f, 0}});
}

} // namespace

// Builds the cars along the root's local z axis and lets the root's turn lay them along the stage,
// so all car positions below are local ones. The object's name carries def.number, not its place
// in the table.
tl::GameObject* buildShowcaseTrain(tl::Scene& s, tl::GameObject* parent, const TrainDef& def) {
    tl::GameObject* root = s.createObject("Train" + std::to_string(def.number), parent);
    // Forward (+z of the models) points along −x, so the nose is on the side the camera drifts
    // towards; the locomotive stands over the turntable's centre with its coach trailing right.
    root->transform().setLocalEulerAngles({0, -90, 0});
    const float loco = locomotiveLength(def), coach = coachLength(def);
    // The coach is placed from the locomotive's middle: half the locomotive, a gap of 1.2, then
    // half the coach. With a steam locomotive of 15 and a coach of 14, the locomotive spans z from
    // -4.5 to 10.5 and the coach's centre falls at 3 - 7.5 - 1.2 - 7 = -12.7, so its front is at
    // -5.7.
    const float locoCentre = 3.0f;
    tl::GameObject* engine = s.createObject("Locomotive", root);
    engine->transform().setLocalPosition({0, 0.25f, locoCentre});
    models::addLocomotiveModel(s, *engine, def, loco);
    tl::GameObject* first = s.createObject("Coach1", root);
    first->transform().setLocalPosition({0, 0.25f, locoCentre - loco / 2.0f - 1.2f - coach / 2.0f});
    models::addCoachModel(s, *first, def, coach, 5.0f);
    // One box per car, as long as the car itself. Its centre at half the height of 4.2 puts the
    // underside at the car's origin.
    for (tl::GameObject* car : {engine, first}) {
        const float length = car == engine ? loco : coach;
        car->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
            b.center = {0, 2.1f, 0};
            b.size = {3.0f, 4.2f, length};
        });
    }
    // Switched off only after both cars are complete. A caller that wants the train seen has to
    // activate the root.
    root->setActive(false);
    return root;
}

namespace {

// What buildStage passes on to buildGarageScene for the TrainSelection script. The trains stand in
// table order, and that order must be kept because titles, panels and prices are matched to them
// by index.
struct Stage {
    tl::GameObject* camera = nullptr;
    game::OrbitCamera* orbit = nullptr;
    std::vector<tl::Ref<tl::GameObject>> trains;
};

// Every train is built up front at the same spot on the turntable. They don't overlap on screen
// because each one starts inactive.
Stage buildStage(tl::Scene& s, const TrainTable& table) {
    buildGarageLook(s);
    buildStageSet(s);
    Stage stage;
    tl::GameObject* target = s.createObject("StageTarget");
    target->transform().setPosition({0, kStageTargetHeight, 0});
    tl::GameObject* trains = s.createObject("GarageTrains");
    for (const TrainDef& def : table.trains)
        stage.trains.emplace_back(buildShowcaseTrain(s, trains, def));

    stage.camera = s.createObject("StageCamera");
    // The offset of 25 behind the target is turned by the start yaw: 2 degrees gives about 0.87 to
    // the side and 24.98 back, at the target's own height of 2.4. The position has to be set
    // before lookAt, which aims from wherever the camera stands.
    const glm::quat yaw = tl::Transform::quatFromEuler({0, kCameraStartYaw, 0});
    stage.camera->transform().setPosition(target->transform().position() +
                                          yaw * glm::vec3(0, 0, -kCameraDistance));
    stage.camera->transform().lookAt(target->transform().position());
    stage.camera->addComponent<tl::Camera>([](tl::Camera& c) {
        c.fieldOfView = 42.0f;
        c.clearColor = {0.06f, 0.07f, 0.1f, 1.0f};
    });
    // The orbit gets the same target the start position was measured from, so both work around one
    // centre. The y limits let the camera go further up than down.
    stage.orbit = stage.camera->addComponent<game::OrbitCamera>([&](game::OrbitCamera& o) {
        o.target = target;
        o.TrainSelection = true;
        o.yMinLimit = -10.0f;
        o.yMaxLimit = 30.0f;
    });
    return stage;
}

// ---- [SECTION] The garage page -------------------------------------------------------------

/// A button the orbit camera leaves alone while a finger is on it.
tl::Button* garageButton(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                         const std::string& caption, glm::vec4 colour) {
    // Adds the press sound and the CheckMouseOverUI marker to a tinted button. A control on this
    // page that is built another way needs the marker added by hand, as buildGarageScene does for
    // the settings button.
    tl::Button* b =
        tinted(ui::button(s, parent, name, anchor, position, size, "button", caption), colour);
    b->gameObject().addComponent<game::CheckMouseOverUI>();
    b->gameObject().addComponent<game::ButtonSound>();
    return b;
}

// The line under the name reads, for example, "Train 3 of 9  |  Steam". The 3 is def.number and
// the 9 is the table's size, so the text makes sense only while the numbers run from 1 without
// gaps.
tl::GameObject* titleFor(tl::Scene& s, tl::GameObject* page, const TrainDef& def, int count) {
    tl::GameObject* title =
        ui::element(s, page, "Title" + std::to_string(def.number), {0.5f, 1}, {0, -6}, {760, 130});
    ui::label(s, title, "Name", {0.5f, 1}, {0, 0}, {760, 76}, def.title, 50, kGold);
    ui::label(s, title, "Line", {0.5f, 1}, {0, -92}, {760, 34},
              "Train " + std::to_string(def.number) + " of " + std::to_string(count) + "  |  " +
                  styleName(def.style),
              24, kMuted);
    return title;
}

// Builds one panel per train, all at the same place on the page, so only one should be active at a
// time. Rows are placed by their distance from the panel's top edge, which is why the y values are
// negative.
tl::GameObject* detailsPanelFor(tl::Scene& s, tl::GameObject* page, const TrainDef& def) {
    tl::GameObject* panel = &ui::image(s, page, "Details" + std::to_string(def.number), {0, 0},
                                       {20, 100}, {450, 230}, "panel", kPanelBlue)
                                 ->gameObject();
    // Places a muted caption on the left and its value in a second column at x = 150, both with
    // the same y so they share a row.
    auto line = [&](const std::string& name, float y, const std::string& caption,
                    const std::string& value) {
        tl::Text* c =
            ui::label(s, panel, name + "Caption", {0, 1}, {24, y}, {130, 34}, caption, 22, kMuted);
        c->setAlignment(tl::Text::Alignment::MiddleLeft);
        tl::Text* v = ui::label(s, panel, name, {0, 1}, {150, y}, {280, 34}, value, 22);
        v->setAlignment(tl::Text::Alignment::MiddleLeft);
    };
    tl::Text* heading =
        ui::label(s, panel, "Heading", {0, 1}, {24, -14}, {360, 36}, "SPECIFICATIONS", 24, kGold);
    heading->setAlignment(tl::Text::Alignment::MiddleLeft);
    // The cast drops any fraction, so 87.9 is shown as 87 km/h, while the bar below uses the full
    // value.
    line("TopSpeed", -60, "Top speed", std::to_string(static_cast<int>(def.MaxSpeed)) + " km/h");
    ui::image(s, panel, "SpeedBar", {0, 1}, {24, -100}, {402, 12}, "slider_track",
              glm::vec4(0.2f, 0.24f, 0.3f, 1));
    // Drawn over the track from the same left edge, with its width as a share of 402: a MaxSpeed
    // of 90 gives 402 * 90 / 120 = 301.5.
    ui::image(s, panel, "SpeedFill", {0, 1}, {24, -100},
              {402.0f * def.MaxSpeed / kFastestTrain, 12}, "slider_fill",
              glm::vec4(0.3f, 0.8f, 0.45f, 1));
    line("Power", -124, "Power", def.detailPower);
    line("Capacity", -164, "Capacity", def.detailCapacity);
    return panel;
}

// Creates the page's widgets and stores those the script has to change in its public fields. The
// script must already exist, since each click handler is bound to it here.
tl::GameObject* buildGaragePage(tl::Scene& s, tl::GameObject* canvas, const TrainTable& table,
                                game::TrainSelection& garage) {
    tl::GameObject* page = ui::group(s, canvas, "GaragePage");
    ui::image(s, page, "TopBar", {0.5f, 1}, {0, 0}, {1280, 140}, "",
              glm::vec4(0.03f, 0.05f, 0.08f, 0.8f));
    const int count = static_cast<int>(table.trains.size());
    // Adds exactly one entry to each of the three lists per train, in table order. Skipping a
    // train in one list would shift every later title, panel or price against AllTrains.
    for (const TrainDef& def : table.trains) {
        garage.AllTitles.emplace_back(titleFor(s, page, def, count));
        garage.AllSpecs.emplace_back(detailsPanelFor(s, page, def));
        garage.TrainPrices.push_back(def.price);
    }

    // The balance, top right.
    tl::GameObject* money =
        &ui::image(s, page, "MoneyPanel", {1, 1}, {-20, -16}, {250, 64}, "panel", kPanelBlue)
             ->gameObject();
    ui::image(s, money, "Coin", {0, 0.5f}, {12, 0}, {46, 46}, "coin");
    garage.MoneyAvailText =
        ui::label(s, money, "MoneyAvailText", {1, 0.5f}, {-16, 0}, {170, 50}, "0", 34, kGold);
    garage.MoneyAvailText->setAlignment(tl::Text::Alignment::MiddleRight);
    // The "0" is only a placeholder; BalanceLabel sits on the same object as the text it serves.
    garage.MoneyAvailText->gameObject().addComponent<game::BalanceLabel>();

    // The price of a train not yet owned, and its buy button.
    tl::GameObject* price =
        &ui::image(s, page, "PriceParent", {0.5f, 0}, {-120, 100}, {220, 80}, "panel", kPanelBlue)
             ->gameObject();
    ui::image(s, price, "Coin", {0, 0.5f}, {14, 0}, {50, 50}, "coin");
    ui::image(s, price, "Lock", {1, 1}, {14, 14}, {40, 40}, "lock", kMuted);
    // The coin, the lock and the price text are children of this panel, so switching PriceParent
    // on or off takes them all along.
    garage.PriceParent = price;
    garage.PriceText =
        ui::label(s, price, "PriceText", {1, 0.5f}, {-18, 0}, {140, 56}, "", 36, kGold);
    garage.PriceText->setAlignment(tl::Text::Alignment::MiddleRight);

    // Gathers the page's buttons as they are made and becomes garage.AllButtons near the end, so a
    // new button must be pushed before that loop. The settings button is made later, in
    // buildGarageScene, and does not join the list.
    std::vector<tl::Button*> buttons;
    tl::Button* buy =
        garageButton(s, page, "BuyButton", {0.5f, 0}, {120, 100}, {220, 80}, "BUY", kBuy);
    buy->addOnClick(garage, "BuyTrain");
    // Buy keeps the button's Image, unlike Prevbtn and Nextbtn, which keep the whole object.
    garage.Buy = buy->gameObject().getComponent<tl::Image>();
    buttons.push_back(buy);

    tl::Button* back =
        garageButton(s, page, "BackButton", {0, 1}, {20, -13}, {110, 70}, "", kPanelBlue);
    // The arrow lies on top of the button, so it is taken out of hit testing and presses land on
    // the button itself.
    ui::image(s, &back->gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {44, 44}, "arrow_left")
        ->setRaycastTarget(false);
    back->addOnClick(garage, "BackBtn");
    buttons.push_back(back);

    tl::Button* prev =
        garageButton(s, page, "PrevButton", {0, 0.5f}, {20, 40}, {90, 130}, "", kPanelBlue);
    ui::image(s, &prev->gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {56, 56}, "arrow_left")
        ->setRaycastTarget(false);
    prev->addOnClick(garage, "Prev");
    garage.Prevbtn = &prev->gameObject();
    buttons.push_back(prev);

    tl::Button* next =
        garageButton(s, page, "NextButton", {1, 0.5f}, {-20, 40}, {90, 130}, "", kPanelBlue);
    ui::image(s, &next->gameObject(), "Arrow", {0.5f, 0.5f}, {0, 0}, {56, 56}, "arrow_right")
        ->setRaycastTarget(false);
    next->addOnClick(garage, "Next");
    garage.Nextbtn = &next->gameObject();
    buttons.push_back(next);

    tl::Button* play =
        garageButton(s, page, "PlayButton", {1, 0}, {-20, 100}, {300, 110}, "PLAY", kGo);
    play->addOnClick(garage, "Continue");
    buttons.push_back(play);

    tl::Button* video = garageButton(s, page, "WatchVideoButton", {1, 1}, {-20, -108}, {250, 60},
                                     "", glm::vec4(0.45f, 0.25f, 0.7f, 1));
    ui::image(s, &video->gameObject(), "Coin", {0, 0.5f}, {14, 0}, {40, 40}, "coin")
        ->setRaycastTarget(false);
    // The 500 is caption text only. The click passes no amount to WatchVideo, so editing the
    // caption does not change what is paid out.
    ui::label(s, &video->gameObject(), "Caption", {1, 0.5f}, {-14, 0}, {180, 50}, "+500 free", 26)
        ->setAlignment(tl::Text::Alignment::MiddleRight);
    video->addOnClick(garage, "WatchVideo");
    buttons.push_back(video);

    // One row per link button. The method is looked up by its text, so spellings such as "Prviacy"
    // and "Achievment" must stay the same as the names TrainSelection answers to. An empty
    // hasTarget marks a button that has no page address to test.
    struct Link {
        const char* name;
        const char* caption;
        const char* method;
        std::function<bool()> hasTarget;
    };
    const game::ServiceSettings& pages = s.engine().system<game::ServiceConfig>().settings;
    // The address is copied into the returned test, so the row can keep the test after this
    // function ends. It also means the answer reflects the settings as they were when the page was
    // built.
    const auto isSet = [](std::string url) { return [url] { return !url.empty(); }; };
    const Link links[] = {{"RateButton", "Rate us", "RateUs", isSet(pages.storeUrl)},
                          {"MoreGamesButton", "More games", "MoreGamesLink",
                           [url = pages.moreGamesUrl] { return game::moreGamesAvailable(url); }},
                          {"PrivacyButton", "Privacy", "Prviacy", isSet(pages.privacyUrl)},
                          {"AchievementsButton", "Achievements", "Achievment", {}},
                          {"LeaderboardButton", "Leaderboard", "LeaderBoard", {}}};
    // The row starts right of the page's banner in the bottom-left corner; buttons whose page
    // is not set are left out and the others close up.
    auto* row = page->addComponent<game::ButtonRow>([](game::ButtonRow& r) {
        // The link buttons are 170 wide, so a spacing of 180 leaves 10 between neighbours.
        r.firstX = -230.0f;
        r.spacing = 180.0f;
    });
    for (const Link& link : links) {
        // All link buttons are created at x = 0, on top of one another; their places come from the
        // row, which also gets each button's test.
        tl::Button* b = garageButton(s, page, link.name, {0.5f, 0}, {0, 20}, {170, 54}, "",
                                     glm::vec4(0.16f, 0.2f, 0.28f, 0.92f));
        ui::label(s, &b->gameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {160, 50}, link.caption,
                  21);
        b->addOnClick(garage, link.method);
        buttons.push_back(b);
        row->buttons.push_back({&b->gameObject(), link.hasTarget});
    }
    // Has to follow the loop, since the row can only place buttons it already holds.
    row->arrange();
    for (tl::Button* b : buttons)
        garage.AllButtons.emplace_back(&b->gameObject());
    // The page, not the scene: the banner goes with the page while the bonus board covers it.
    page->addComponent<game::NewBannerHandler>(
        [](game::NewBannerHandler& h) { h.bannerBottomLeft = true; });
    return page;
}

// ---- [SECTION] The daily bonus board -------------------------------------------------------

/// A green tick over a tile: a disc with two rotated bars.
tl::GameObject* checkMark(tl::Scene& s, tl::GameObject* tile) {
    // The short bar falls to the right and the long one rises, and their lower ends overlap near y
    // = -18, which forms the tick's corner. Both are children of the disc, so showing or hiding
    // the returned object affects the whole mark.
    tl::GameObject* mark = &ui::image(s, tile, "Check", {0.5f, 0.5f}, {0, -6}, {96, 96},
                                      "slider_handle", glm::vec4(0.2f, 0.75f, 0.32f, 0.95f))
                                ->gameObject();
    const glm::vec4 white(1.0f);
    tl::Image* shortBar = ui::image(s, mark, "Short", {0.5f, 0.5f}, {-14, -6}, {34, 12}, "", white);
    shortBar->transform().setLocalEulerAngles({0, 0, -45});
    tl::Image* longBar = ui::image(s, mark, "Long", {0.5f, 0.5f}, {8, 4}, {58, 12}, "", white);
    longBar->transform().setLocalEulerAngles({0, 0, 50});
    return mark;
}

// Builds the board with its seven day tiles and connects them to a DailyBonusScript. The page is
// passed in so that the script can reach it as MenuObj.
void buildDailyBonusBoard(tl::Scene& s, tl::GameObject* garagePage) {
    tl::GameObject* canvas = ui::canvas(s, "BonusCanvas", 10);
    // Hidden until the bonus evaluation shows it, which is when it asks for its turn.
    tl::GameObject* board = ui::popUp(ui::group(s, canvas, "DailyBonusBoard"));
    board->setActive(false);
    // The shade catches every press, so nothing under the board reacts while it is up.
    ui::image(s, board, "Shade", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "", glm::vec4(0, 0, 0, 0.72f));
    tl::GameObject* panel = &ui::image(s, board, "Panel", {0.5f, 0.5f}, {0, 0}, {1160, 600},
                                       "panel", glm::vec4(0.08f, 0.13f, 0.22f, 0.97f))
                                 ->gameObject();
    ui::label(s, panel, "Title", {0.5f, 1}, {0, -24}, {800, 70}, "DAILY BONUS", 56, kGold);
    // The 7000 is fixed text, whereas the tiles ask bonusFor; if the amounts change, this line has
    // to be edited too.
    ui::label(s, panel, "Subtitle", {0.5f, 1}, {0, -96}, {960, 40},
              "Come back every day: the bonus grows up to 7000 coins", 26, kMuted);

    // The script lives on an object of its own because the board starts inactive, and a script
    // placed on the board would be inactive with it.
    auto* bonus = s.createObject("DailyBonus")->addComponent<game::DailyBonusScript>();
    bonus->DailyBonusObj = board;
    bonus->MenuObj = garagePage;

    tl::GameObject* days = ui::element(s, panel, "Days", {0.5f, 0.5f}, {0, 10}, {1100, 260});
    // The script has separate numbered fields for each day. These arrays of pointers let the loop
    // fill them by index, with day 1 at index 0, so both must stay in day order.
    std::array<tl::Ref<tl::RectTransform>*, 7> tiles = {&bonus->Day1, &bonus->Day2, &bonus->Day3,
                                                        &bonus->Day4, &bonus->Day5, &bonus->Day6,
                                                        &bonus->Day7};
    std::array<tl::Ref<tl::GameObject>*, 7> checks = {
        &bonus->Right1, &bonus->Right2, &bonus->Right3, &bonus->Right4,
        &bonus->Right5, &bonus->Right6, &bonus->Right7};
    for (int day = 1; day <= 7; ++day) {
        const bool last = day == 7;
        // Tiles are 157 apart and centred on the panel: day 1 at -471, day 4 at 0 and day 7 at
        // 471. With a width of 145 that leaves 12 between them and fits the 1100-wide holder.
        const float x = -471.0f + 157.0f * static_cast<float>(day - 1);
        const glm::vec4 colour =
            last ? glm::vec4(0.42f, 0.22f, 0.55f, 1) : glm::vec4(0.16f, 0.27f, 0.42f, 1);
        tl::Image* tile = ui::image(s, days, "Day" + std::to_string(day), {0.5f, 0.5f}, {x, 0},
                                    {145, 240}, "panel", colour);
        tl::GameObject* t = &tile->gameObject();
        *tiles[static_cast<std::size_t>(day - 1)] = t->getComponent<tl::RectTransform>();
        tl::Text* label = ui::label(s, t, "DayLabel", {0.5f, 1}, {0, -40}, {140, 40},
                                    "Day " + std::to_string(day), 28);
        // Only the seventh label is handed to the script; the first six keep the text written
        // here.
        if (last) bonus->DayText = label;
        ui::image(s, t, "Coin", {0.5f, 0.5f}, {0, -6}, {64, 64}, "coin");
        // Asks the script's own function for the amount, so the tile and the script share one
        // source for it.
        ui::label(s, t, "Amount", {0.5f, 0}, {0, 18}, {140, 40},
                  std::to_string(game::DailyBonusScript::bonusFor(day)), 30, kGold);
        // The "TODAY" tag and the tick start hidden on each tile. TodayText grows by one entry per
        // pass, so its index is the day minus one, like the other fields.
        tl::Image* today = ui::image(s, t, "Today", {0.5f, 1}, {0, 14}, {130, 34}, "panel", kBuy);
        ui::label(s, &today->gameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {130, 34}, "TODAY", 22);
        today->gameObject().setActive(false);
        bonus->TodayText.emplace_back(&today->gameObject());
        tl::GameObject* check = checkMark(s, t);
        check->setActive(false);
        *checks[static_cast<std::size_t>(day - 1)] = check;
    }

    tl::Button* claim = ui::mainButton(tinted(
        ui::button(s, panel, "ClaimBtn", {0.5f, 0.5f}, {0, -200}, {280, 84}, "button", "CLAIM"),
        kGo));
    // DailyFunction receives the text "ClaimBtn" as its argument. It is a separate literal from
    // the object's name, so renaming one does not rename the other.
    claim->addOnClick(*bonus, "DailyFunction", std::string("ClaimBtn"));
    claim->gameObject().addComponent<game::ButtonSound>();
    bonus->TodayClaimBtn = &claim->gameObject();
}

} // namespace

void buildGarageScene(tl::Scene& s, const TrainTable& table) {
    // The garage may be the first scene of a run (a developer opening it directly).
    buildSoundManager(s, false);
    Stage stage = buildStage(s, table);

    tl::GameObject* manager = s.createObject("TrainSelection");
    // The script takes its stage references here and its page references in buildGaragePage, so it
    // is only complete once that call returns.
    auto* garage = manager->addComponent<game::TrainSelection>([&](game::TrainSelection& g) {
        g.Camera = stage.camera;
        g.Cam = stage.orbit;
        g.AllTrains = stage.trains;
    });
    tl::GameObject* canvas = ui::canvas(s, "Canvas");
    tl::GameObject* page = buildGaragePage(s, canvas, table, *garage);
    // Left, between the top bar and the browse button.
    settingsButton(s, page, "SettingsButton", {0, 1}, {20, -160}, {200, 64}, "SETTINGS",
                   addSettingsPage(s))
        ->gameObject()
        .addComponent<game::CheckMouseOverUI>();
    buildDailyBonusBoard(s, page);
    addExitPopUp(s);
}

// The table is loaded before anything is created, so a failure throws while the scene is still
// untouched. The exception's text is the collected data errors.
void buildTrainSelectionScene(tl::Scene& s) {
    DataErrors errors;
    auto trains = loadShippedTrainTable(errors);
    if (!trains) throw std::runtime_error(errors.text());
    buildGarageScene(s, *trains);
}

} // namespace content
