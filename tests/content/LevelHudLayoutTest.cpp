// The level's read-outs and driving controls stand clear of each other and inside the screen on
// every screen shape from 4:3 to 21:9: the guidance board at its tallest, the throttle slider at
// full throttle, the door button and the turn arrows shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/level/GhostTrain.h"
#include "game/level/LeftColumnSlot.h"
#include "game/level/RouteAhead.h"
#include "game/level/TrainController.h"

namespace {

// Builds the shipped Level1 anew for each screen shape, forces the fullest HUD on, and then
// compares the screen rectangles of all the listed elements, two by two.
TEST(LevelHudLayout, ControlsAndReadOutsStandClearOnEveryScreenShape) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::loadShippedLevelTable(errors);
    ASSERT_TRUE(route && trains && table) << errors.text();

    // Looked up by object name in the scene; a renamed or hidden element fails the test instead of
    // dropping out of it.
    const char* names[] = {"SpeedBoard",        "AheadBoard",        "ScoreBoard",  "GhostBoard",
                           "SpeedDial",         "AccelSlider",       "BrakeButton", "HornButton",
                           "PauseButton",       "CamButton",         "DoorButton",  "TurnSlider",
                           "TurnLeftIndicator", "TurnRightIndicator"};
    struct Screen {
        const char* shape;
        glm::ivec2 size;
        bool turnSliderInColumn; // else beside the speed dial
    };
    // The turn slider changes place between 16:9 (1.78) and 19.5:9 (2.17), so there are shapes on
    // both sides of the switch.
    const Screen screens[] = {{"4:3", {1024, 768}, true},      {"16:10", {1280, 800}, true},
                              {"5:3", {800, 480}, true},       {"16:9", {1920, 1080}, true},
                              {"19.5:9", {2340, 1080}, false}, {"20:9", {2400, 1080}, false},
                              {"21:9", {2520, 1080}, false}};
    for (const Screen& shape : screens) {
        const glm::ivec2 screen = shape.size;
        SCOPED_TRACE(std::string(shape.shape) + " " + std::to_string(screen.x) + "x" +
                     std::to_string(screen.y));
        testing_support::World w;
        w.engine.prefs().setString(game::keys::IsgameStarted, "true");
        // Set before the scene is loaded, so the HUD is built for this shape from its first frame.
        w.engine.system<tl::Input>().setScreenSize(screen.x, screen.y);
        // The builder keeps references to the route, the trains and the table, which live outside
        // the loop and so outlast every engine made in it.
        w.engine.scenes().addScene(
            "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, &*table, *trains); });
        w.engine.scenes().loadSceneNow("Level1");
        // Lets the level start, so that the controller's instance and its UI objects are there to
        // be forced on.
        w.frames(2);
        game::TrainController& level = *game::TrainController::instance;
        level.ShowUI();
        level.UIControlles->setActive(true);
        level.AccelSlider->setValue(1.0f); // the handle at the top of its track
        level.DoorButton->setActive(true);
        level.CamButton->setActive(true); // hidden while the train stands in a station
        w.engine.findObjectOfType<game::GhostTrain>()->GapBoard->setActive(true);
        for (const auto& arrow : level.TurnIndicators)
            arrow->setActive(true);
        // Every row of the guidance board shown, as when a stop, a limit and a signal lie ahead.
        game::RouteAhead& ahead = *game::RouteAhead::instance;
        // The component is switched off first, or its own update could hide rows again in the
        // frames stepped below.
        ahead.setEnabled(false);
        for (auto* row : {&ahead.StopRow, &ahead.LimitRow, &ahead.SignalRow})
            (*row)->setActive(true);
        // With updates off nothing else restacks the board, so its height for three rows has to be
        // worked out by this call.
        ahead.stackRows();
        // The layout needs frames to take in what was just shown before any rectangle is read.
        w.frames(2);
        EXPECT_EQ(w.engine.find("TurnSlider")->getComponent<game::LeftColumnSlot>()->inColumn(),
                  shape.turnSliderInColumn);

        std::vector<std::pair<std::string, tl::Rect>> placed;
        for (const char* name : names) {
            tl::GameObject* o = w.engine.find(name);
            // An ASSERT, since the next line follows the pointer, and a hidden element's rectangle
            // would prove nothing.
            ASSERT_TRUE(o && o->activeInHierarchy()) << name;
            placed.emplace_back(name, o->getComponent<tl::RectTransform>()->screenRect());
        }
        // The handle is added by itself because at full throttle it can reach beyond the slider's
        // own rectangle.
        tl::GameObject* handle = w.engine.find("Handle");
        ASSERT_TRUE(handle);
        placed.emplace_back("throttle handle",
                            handle->getComponent<tl::RectTransform>()->screenRect());
        const tl::Rect whole{{0, 0}, glm::vec2(screen)};
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const tl::Rect& r = placed[i].second;
            EXPECT_TRUE(r.min.x >= whole.min.x && r.min.y >= whole.min.y &&
                        r.max().x <= whole.max().x && r.max().y <= whole.max().y)
                << placed[i].first << " leaves the screen";
            // Starting at i + 1 takes each pair once: 15 rectangles make 105 pairs.
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                // The handle belongs on its slider, so this one pair may overlap. Checking it in
                // one order is enough, because the handle is placed last.
                if (placed[i].first != "AccelSlider" || placed[j].first != "throttle handle") {
                    EXPECT_FALSE(r.overlaps(placed[j].second))
                        << placed[i].first << " over " << placed[j].first;
                }
            }
        }
    }
}

} // namespace
