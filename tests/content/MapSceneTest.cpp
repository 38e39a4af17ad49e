/*
 * Drives the level map with a hand-stepped engine and simulated fingers. Map writes the clock and
 * the stored progress, loads the scene and steps one frame; its helpers then tap, drag and look up
 * buttons. Time matters throughout: a drag leaves the map gliding, and the newest level's
 * objective opens by itself two seconds after loading, so tests step past these moments or close
 * the pop-up. Some of the state is static in the game's classes and is set anew or checked from
 * test to test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/MapScene.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/LevelButton.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/rewards/DailyRewardNew1.h"
#include "game/rewards/FreeGiftCountDown.h"

namespace {

namespace keys = game::keys;
using game::LevelSelection;

/// The level map as the game builds it, on a store whose reward board was already claimed
/// today so that nothing covers the map (unless `rewardDue`).
struct Map {
    // Leaving out `unlocked` writes no progress at all, which is the store of a new player;
    // passing 1 would hide whether the map sets the first level itself.
    explicit Map(std::optional<int> unlocked = std::nullopt, bool giftDue = false,
                 bool rewardDue = false) {
        auto owned = std::make_unique<tl::ManualClock>();
        owned->setLocal({2026, 5, 4, 12, 0, 0});
        engine.setClock(std::move(owned));
        tl::Prefs& prefs = engine.prefs();
        prefs.setInt(keys::Time1, 1);
        prefs.setInt(keys::Dailyy7, 1);
        prefs.setInt(keys::RewardClaimed, rewardDue ? 0 : 1);
        // Two hours before the clock's noon on the same day, so no new day has begun since the
        // last visit.
        prefs.setString(keys::PlayDate, "2026-05-04 10:00:00");
        if (unlocked) prefs.setInt(keys::LevelsUnlocked, *unlocked);
        // A static that outlives the engine, so it is written for every Map; otherwise one test's
        // gift could show up in the next.
        game::FreeGiftCountDown::FreeGiftWon = giftDue;
        engine.scenes().addScene("LevelSelection", content::buildLevelSelectionScene);
        engine.scenes().addScene("Loading", [](tl::Scene&) {});
        engine.scenes().addScene("TrainSelection", [](tl::Scene&) {});
        engine.scenes().loadSceneNow("LevelSelection");
        // One frame lets the scene's components start before a test reads them.
        frames(1);
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }
    LevelSelection& map() { return *find("LevelSelection")->getComponent<LevelSelection>(); }
    tl::GameObject* find(const char* name) { return engine.scenes().active().find(name); }
    tl::Input& input() { return engine.system<tl::Input>(); }
    float cameraX() { return map().MyCam->transform().position().x; }
    game::LevelButton& button(int level) {
        return *map()
                    .AllLevels[static_cast<std::size_t>(level - 1)]
                    ->getComponent<game::LevelButton>();
    }
    glm::vec2 onScreen(int level) {
        const auto at = tl::worldToScreen(*map().MyCam,
                                          content::mapButtonPosition(level) + glm::vec3(0, 0.2f, 0),
                                          input().screenSize());
        // EXPECT and not ASSERT, because ASSERT cannot leave a function that returns a value. The
        // fallback point keeps the test running after the failure.
        EXPECT_TRUE(at.has_value());
        return at.value_or(glm::vec2(0.0f));
    }
    void tap(glm::vec2 at) {
        input().pointerDown(at.x, at.y);
        // The press gets a frame of its own, so the map sees a finger go down and then lift, not
        // both at once.
        frames(1);
        input().pointerUp(at.x, at.y);
        frames(1);
    }
    /// A finger pulled across the screen by `pixels` over `steps` frames, lifted at once.
    void drag(float fromX, float pixels, int steps) {
        const float y = 400.0f;
        input().pointerDown(fromX, y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Equal parts of the way: 1100 pixels over 10 steps move the finger 110 pixels a
            // frame. One drag takes steps + 2 frames.
            input().pointerMove(fromX + pixels * static_cast<float>(i) / steps, y);
            frames(1);
        }
        input().pointerUp(fromX + pixels, y);
        frames(1);
    }
    bool popUpShown() {
        auto* popUp = map().Objective->getComponent<game::ObjectivePopUp>();
        // Both the holder and the panel inside it must be on; either one alone shows nothing to
        // the player.
        return map().Objective->activeSelf() && popUp->ObjPopup->activeSelf();
    }

    tl::Engine engine;
};

TEST(LevelMap, ANewPlayerGetsLevelOneAndFiftyEmptyStars) {
    Map m;
    EXPECT_EQ(m.engine.prefs().getInt(keys::LevelsUnlocked), 1);
    // The saved list has 50 entries although the map has 20 buttons, so its length must not be
    // taken from the map.
    EXPECT_EQ(m.engine.prefs().getIntArray(keys::StarsSaved), std::vector<int>(50, 0));
    ASSERT_EQ(m.map().AllLevels.size(), 20u);
    EXPECT_TRUE(m.button(1).unLocked);
    EXPECT_FALSE(m.button(2).unLocked);
    EXPECT_EQ(m.button(20).LevelNum, 20);
    EXPECT_TRUE(m.button(2).LockImg->activeSelf());
    EXPECT_FALSE(m.button(1).LockImg->activeSelf());
    // The train waits at the first path's start and the camera shows button 1.
    ASSERT_FALSE(m.map().PathtoGo.empty());
    // The path a waypoint belongs to is told by its parent: the path to level 1 is entry 0.
    EXPECT_EQ(m.map().PathtoGo.front()->parent(), m.map().AllPaths[0].get());
    EXPECT_FLOAT_EQ(m.cameraX(), content::mapButtonPosition(1).x);
    EXPECT_EQ(m.map().index, 1);
}

TEST(LevelMap, StarsOfPlayedLevelsShowOnTheirButtons) {
    Map m(3);
    std::vector<int> stars(50, 0);
    stars[0] = 3;
    stars[1] = 1;
    m.engine.prefs().setIntArray(keys::StarsSaved, stars);
    // The constructor has already loaded the map once without stars. Loading it again makes the
    // buttons read the list just saved.
    m.engine.scenes().loadSceneNow("LevelSelection");
    m.frames(1);
    auto shown = [&](int level) {
        int n = 0;
        for (const auto& star : m.button(level).StarImages)
            n += star->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(1), 3);
    EXPECT_EQ(shown(2), 1);
    EXPECT_EQ(shown(3), 0);
    EXPECT_EQ(shown(4), 0);
}

TEST(LevelMap, AnUnlockBeyondTheMapRunsTheTrainToTheLastLevel) {
    Map m(25);
    // The target is capped at the last button, while `index` keeps the stored 25.
    EXPECT_EQ(m.map().LevelToGo, 20);
    EXPECT_EQ(m.map().index, 25);
    EXPECT_FLOAT_EQ(m.cameraX(), content::mapButtonPosition(20).x);
    ASSERT_FALSE(m.map().PathtoGo.empty());
    EXPECT_EQ(m.map().PathtoGo.front()->parent(), m.map().AllPaths[19].get());
    // 150 frames are 2.5 seconds, enough for the train to finish its path and for the two-second
    // objective to open.
    m.frames(150);
    const glm::vec3 end = m.map().PathtoGo.back()->transform().position();
    EXPECT_LT(glm::distance(m.map().Train->transform().position(), end), 1e-3f);
    // Two seconds in, the newest level's objective opens by itself.
    EXPECT_TRUE(m.popUpShown());
    EXPECT_EQ(m.map().Objective->getComponent<game::ObjectivePopUp>()->shownLevel(), 20);
}

TEST(LevelMap, TheCameraStaysWithinTheMapWhateverTheFingerDoes) {
    Map m(10);
    for (int i = 0; i < 6; ++i)
        m.drag(100.0f, 1100.0f, 10); // pull the map right: camera goes left
    // Six drags of 12 frames, these 120 and the first one make 193 frames, over three seconds, so
    // the glide has ended and the objective is open.
    m.frames(120);
    EXPECT_FLOAT_EQ(m.cameraX(), LevelSelection::kCameraMinX);
    // The objective has opened by itself meanwhile; presses on it do not reach the map.
    ASSERT_TRUE(m.popUpShown());
    m.drag(1200.0f, -1100.0f, 10);
    EXPECT_FLOAT_EQ(m.cameraX(), LevelSelection::kCameraMinX);
    // Once the pop-up is closed the same drag reaches the map again, which shows that it was the
    // pop-up that held it back.
    m.map().Objective->getComponent<game::ObjectivePopUp>()->CloseObj();
    for (int i = 0; i < 12; ++i)
        m.drag(1200.0f, -1100.0f, 10);
    m.frames(120);
    EXPECT_FLOAT_EQ(m.cameraX(), LevelSelection::kCameraMaxX);
    // Together these two bounds leave just one float, the one directly below 1.6f, so the limit is
    // pinned to its last bit.
    EXPECT_LT(LevelSelection::kCameraMinX, 1.6f);
    EXPECT_GT(LevelSelection::kCameraMinX, 1.5999998f);
}

TEST(LevelMap, TheSameDragMovesTheMapAsFarAtTenFramesASecondAsAtSixty) {
    // Returns how far the camera went for one drag at the given frame rate. At 60 frames a second
    // the finger makes 30 moves of 10 pixels, at 10 it makes 5 moves of 60, both in half a second.
    auto travel = [](int fps) {
        Map m(10);
        m.map().Objective->getComponent<game::ObjectivePopUp>()->CloseObj();
        m.frames(1);
        const float before = m.cameraX();
        // 300 pixels to the left in half a second, then let go and let the map settle.
        const double dt = 1.0 / fps;
        const int steps = fps / 2;
        m.input().pointerDown(900.0f, 400.0f);
        m.frames(1, dt);
        for (int i = 1; i <= steps; ++i) {
            m.input().pointerMove(900.0f - 300.0f * static_cast<float>(i) / steps, 400.0f);
            m.frames(1, dt);
        }
        m.input().pointerUp(600.0f, 400.0f);
        // Three seconds of settling at either rate, so that the glide after the release counts
        // too.
        m.frames(3 * fps, dt);
        return m.cameraX() - before;
    };
    const float at60 = travel(60), at10 = travel(10);
    EXPECT_GT(at60, 3.0f) << "a long drag moves the map a long way";
    // The glide is worked out in steps, so the two rates need not agree exactly; 8 percent is
    // allowed.
    EXPECT_NEAR(at10, at60, 0.08f * at60);
}

TEST(LevelMap, OnlyASettledTapOnAnOpenLevelOpensItsObjective) {
    Map m(3);
    // A drag that ends on an open button opens nothing: the map is still gliding.
    const glm::vec2 second = m.onScreen(2);
    // Starts 300 pixels to the left of button 2, so the finger lifts exactly where the button was
    // when the drag began.
    m.drag(second.x - 300.0f, 300.0f, 5);
    EXPECT_FALSE(m.popUpShown());
    m.frames(240); // the glide settles; the automatic objective opens, close it again
    m.map().Objective->getComponent<game::ObjectivePopUp>()->CloseObj();
    m.frames(1);

    m.tap(m.onScreen(5)); // locked
    EXPECT_FALSE(m.popUpShown());
    // A tap on a locked level must not leave a selection behind either.
    EXPECT_EQ(LevelSelection::LevelSelected, 0);

    m.tap(m.onScreen(2));
    EXPECT_TRUE(m.popUpShown());
    EXPECT_EQ(LevelSelection::LevelSelected, 2);
    EXPECT_EQ(m.map().Objective->getComponent<game::ObjectivePopUp>()->shownLevel(), 2);
}

TEST(LevelMap, ADueFreeGiftCoversTheMapUntilClaimed) {
    Map m(3, true);
    ASSERT_TRUE(m.map().FreeGift->activeSelf());
    // Showing the gift uses up the flag at once, before the claim, so the same gift cannot come up
    // twice.
    EXPECT_FALSE(game::FreeGiftCountDown::FreeGiftWon); // the countdown started over
    EXPECT_EQ(game::FreeGiftCountDown::instance->Minutes, 10.0f);
    m.map().ClaimFreeGift();
    EXPECT_EQ(m.engine.prefs().getInt(keys::TotalMoney), 500);
    EXPECT_FALSE(m.map().FreeGift->activeSelf());

    // The gift comes again when the countdown runs out while the map is open.
    game::FreeGiftCountDown::FreeGiftWon = true;
    m.frames(1);
    EXPECT_TRUE(m.map().FreeGift->activeSelf());
}

TEST(LevelMap, ItsPopUpsOpenOneAfterTheOtherInTheOrderTheyAreAskedFor) {
    // Gift and reward are both due, and the objective joins them by itself, so three pop-ups want
    // the screen.
    Map m(3, true, true);
    m.frames(150); // past the objective's own opening at two seconds
    tl::PopUpQueue& queue = m.engine.system<tl::PopUpQueue>();
    const auto names = [&] {
        std::vector<std::string> open;
        for (tl::GameObject* o : queue.open())
            open.push_back(o->name());
        return open;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"DailyReward", "FreeGift", "Objective"}));
    // The queue lists pop-ups that are still waiting as open, so only the list of drawn graphics
    // tells which one the player sees. One button stands for each pop-up.
    const auto drawn = [&](const char* name) {
        for (tl::Graphic* g : m.engine.system<tl::UiEvents>().graphicsInDrawOrder())
            if (g->gameObject().name() == name) return true;
        return false;
    };
    EXPECT_TRUE(drawn("ClaimButton"));
    EXPECT_FALSE(drawn("freeClaim"));
    EXPECT_FALSE(drawn("PlayButton"));

    m.find("DailyReward")->getComponent<game::DailyRewardNew1>()->ClaimBtn();
    m.frames(150); // the board closes two seconds after the claim
    EXPECT_EQ(names(), (std::vector<std::string>{"FreeGift", "Objective"}));
    EXPECT_TRUE(drawn("freeClaim"));
    EXPECT_FALSE(drawn("PlayButton"));

    m.map().ClaimFreeGift();
    // No frame is stepped after the claim: the gift leaves the queue and the objective is drawn
    // within the same call.
    EXPECT_EQ(names(), (std::vector<std::string>{"Objective"}));
    EXPECT_TRUE(drawn("PlayButton"));
}

TEST(LevelMap, ArrowsKeepWithinTheTwentyLevelsAndGotoLevlSkipsTheLock) {
    Map m(20);
    m.map().GoRight();
    EXPECT_EQ(m.map().index, 20);
    // Nineteen presses lead from 20 to 1; the other six must change nothing.
    for (int i = 0; i < 25; ++i)
        m.map().Goleft();
    EXPECT_EQ(m.map().index, 1);
    // With only level 1 unlocked, going to level 7 shows that this call does not ask for the
    // unlock.
    m.engine.prefs().setInt(keys::LevelsUnlocked, 1);
    m.map().GotoLevl(7);
    EXPECT_EQ(game::Loading::LevelToGO, "Level7");
    // The target is set at once, but the scene changes only with the next step.
    m.frames(1);
    EXPECT_EQ(m.engine.scenes().active().name(), "Loading");
}

TEST(MapScene, TheTopBarSpansTheScreenOnEveryShape) {
    for (const glm::ivec2 screen : {glm::ivec2(1280, 800), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Map m;
        // The size changes after the map has been built, so the bar has to follow it in the frame
        // stepped next.
        m.input().setScreenSize(screen.x, screen.y);
        m.frames(1);
        const tl::Rect bar = m.find("TopBar")->getComponent<tl::RectTransform>()->screenRect();
        EXPECT_FLOAT_EQ(bar.min.x, 0.0f);
        EXPECT_FLOAT_EQ(bar.max().x, static_cast<float>(screen.x));
        EXPECT_FLOAT_EQ(bar.max().y, static_cast<float>(screen.y)) << "along the top edge";
    }
}

} // namespace
