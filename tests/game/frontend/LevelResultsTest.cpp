// The result screens as the game builds them, after a bare level whose controller the test
// fills with the finished level's figures. Presses go through the real input path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ResultScenes.h"
#include "content/ServiceObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/GamesService.h"
#include "engine/services/WebView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/LevelComplete.h"
#include "game/frontend/LevelFail.h"
#include "game/frontend/Loading.h"
#include "game/level/TrainController.h"
#include "game/services/AdManager.h"
#include "game/services/LCMoreGames.h"
#include "game/services/PlayServicesController.h"
#include "tools/PlayerControls.h"

// Index of this file:
// [SECTION] Fixture
// [SECTION] The complete screen
// [SECTION] The fail screen and retries
// [SECTION] The services

namespace {

namespace keys = game::keys;

// [SECTION] Fixture

class Results {
  public:
    /// With `services`, the start scene's service objects (hub, pages, games service) come
    /// first and stay for the run, as in a run of the game.
    explicit Results(bool services = false) : controls(engine) {
        auto& scenes = engine.scenes();
        if (services) {
            engine.prefs().setString(keys::IsGotWelcomeGift, "true");
            scenes.addScene("Start", content::buildServiceObjects);
            scenes.addScene("Menu", [](tl::Scene&) {});
        }
        // Levels 0 (the tutorial) to 10 hold nothing but a controller, which is all that finish
        // needs to fill in.
        for (int level = 0; level <= 10; ++level)
            scenes.addScene("Level" + std::to_string(level), [](tl::Scene& s) {
                s.createObject("GameManager")->addComponent<game::TrainController>();
            });
        scenes.addScene("LevelComplete", content::buildLevelCompleteScene);
        scenes.addScene("LevelFail", content::buildLevelFailScene);
        scenes.addScene("levelFailed", content::buildGroundFailScene);
        // Empty destinations, so a test can read which scene was reached. With services on, Menu
        // is registered above already, and the indexOf check avoids adding it twice.
        for (const char* next : {"Menu", "TrainSelection", "Loading"})
            if (scenes.indexOf(next) < 0) scenes.addScene(next, [](tl::Scene&) {});
        if (services) {
            scenes.loadSceneNow("Start");
            frames(2);
        }
    }

    /// Ends level `level` with these figures and opens `screen`, up to its first frame.
    void finish(int level, int stars, int xp, const std::string& screen = "LevelComplete",
                game::FailType fail = game::FailType::TimeOut) {
        // The level is loaded first so that instance is this level's controller, and the figures
        // are set before the screen that reports them is loaded.
        engine.scenes().loadSceneNow("Level" + std::to_string(level));
        game::TrainController& c = *game::TrainController::instance;
        c.LevelStars = stars;
        c.TotalXP = xp;
        c.failTyepe = fail;
        engine.scenes().loadSceneNow(screen);
        // The coin table and store page go in between the load and the first frame, because the
        // reward is paid in that frame. On the fail screens complete() gives null and this step is
        // passed over.
        if (game::LevelComplete* lc = complete()) {
            lc->Money = money;
            lc->StoreUrl = "https://store.example/tracklight";
        }
        frames(1);
    }

    game::LevelComplete* complete() {
        tl::GameObject* canvas = engine.find("Canvas");
        return canvas ? canvas->getComponent<game::LevelComplete>() : nullptr;
    }
    std::string text(const std::string& name) {
        // A missing label yields a readable mismatch instead of a null dereference. An object that
        // is found must carry a Text.
        tl::GameObject* o = engine.find(name);
        return o ? o->getComponent<tl::Text>()->text() : "(not shown)";
    }
    bool shown(const std::string& name) { return engine.find(name) != nullptr; }
    /// Whether the sound manager plays music `music` once, with no effect ringing on.
    bool playsOnce(int music) {
        const game::BGSoundManager* sound = game::BGSoundManager::instance;
        // A missing manager or source counts as not playing, so a test without sound fails its
        // expectation rather than crashing.
        if (!sound || !sound->musicSource() || !sound->effectsSource()) return false;
        const tl::AudioSource& source = *sound->musicSource();
        return source.clip() == sound->BGClip.at(static_cast<std::size_t>(music)) &&
               source.isPlaying() && !source.loop() && !sound->effectsSource()->isPlaying();
    }
    std::string scene() { return engine.scenes().active().name(); }
    void press(const std::string& button) {
        // A failed ASSERT leaves only this helper, not the calling test, so later expectations
        // still run and may fail as a consequence.
        ASSERT_TRUE(controls.tapElement(button)) << button << " is not on screen";
        frames(2); // down in one frame, up (the click) in the next
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Adding a half rounds to the nearest frame: 0.45 s becomes 27 frames, and a product that
    // lands just under 18 does not lose one.
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    tl::Prefs& prefs() { return engine.prefs(); }

    /// Three-star coins of levels 1 to 10.
    std::vector<int> money = {100, 200, 300, 250, 500, 600, 700, 800, 900, 1000};
    // Must stay declared before controls, which is constructed from it, as members are built in
    // declaration order.
    tl::Engine engine;
    tools::PlayerControls controls;
};

// Puts the stored state of a game already under way in place, with no stars earned yet. Call it
// before finish, whose first frame reads and updates these values.
void storeProgress(tl::Prefs& prefs, int unlocked, int coins) {
    prefs.setString(keys::IsgameStarted, "true");
    prefs.setInt(keys::LevelsUnlocked, unlocked);
    prefs.setInt(keys::TotalMoney, coins);
    prefs.setIntArray(keys::StarsSaved, std::vector<int>(keys::kStarsSavedLength, 0));
}

} // namespace

// [SECTION] The complete screen

TEST(LevelResults, StarsScaleTheRewardTruncatedInSinglePrecision) {
    struct Case {
        int reward, stars, paid;
    };
    // Three stars pay in full, two pay 75%, one pays half and none pays a third. So 250 with two
    // stars is 187.5, cut to 187. The last case tells a true third from a factor of 0.333, which
    // would give 0.999 and be cut to 0.
    const Case cases[] = {{1000, 3, 1000}, {1000, 2, 750}, {1000, 1, 500}, {1000, 0, 333},
                          {250, 2, 187},   {250, 1, 125},  {250, 0, 83},   {3, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(game::LevelComplete::scaledReward(c.reward, c.stars), c.paid)
            << c.reward << " with " << c.stars << " stars";
}

TEST(LevelResults, AFinishedLevelPaysShowsRecordsAndUnlocks) {
    Results r;
    storeProgress(r.prefs(), 4, 1000);
    // Level 4 uses slot 3 of the coin table, 250. Two stars make that 187, so 1000 coins become
    // 1187, and the slot itself is expected to hold the scaled amount afterwards.
    r.finish(4, 2, 140);
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 1187);
    EXPECT_EQ(r.text("RewardText"), " 187");
    EXPECT_EQ(r.text("XPText"), " 140");
    EXPECT_EQ(r.complete()->Money[3], 187);
    EXPECT_EQ(r.prefs().getIntArray(keys::StarsSaved)[3], 2);
    // The finished level equals the stored unlock value of 4, so the next one opens.
    EXPECT_EQ(r.prefs().getInt(keys::LevelsUnlocked), 5);
    EXPECT_TRUE(r.engine.log().has(tl::LogLevel::Info, "CL: 4UL: 4"));
    EXPECT_TRUE(r.engine.log().has(tl::LogLevel::Info, "Increase Level"));
    EXPECT_TRUE(r.playsOnce(2));
}

TEST(LevelResults, TheBestStarsAreKeptWhileTheRewardFollowsThisFinish) {
    Results r;
    storeProgress(r.prefs(), 9, 0);
    std::vector<int> stars(keys::kStarsSavedLength, 0);
    // Slot 3 belongs to level 4. The replay earns one star, which pays half of 250, while the
    // three stars stored earlier must not be lowered.
    stars[3] = 3;
    r.prefs().setIntArray(keys::StarsSaved, stars);
    r.finish(4, 1, 50);
    EXPECT_EQ(r.prefs().getIntArray(keys::StarsSaved)[3], 3);
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 125);
}

TEST(LevelResults, OnlyFinishingTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int finished, stored, after;
    };
    // Finishing 7 with 9 unlocked is a replay and changes nothing; finishing 9 of 9 or 1 of 1 adds
    // one. The log message is expected exactly when the stored value moves.
    for (const Case c : {Case{7, 9, 9}, Case{9, 9, 10}, Case{1, 1, 2}}) {
        Results r;
        storeProgress(r.prefs(), c.stored, 0);
        r.finish(c.finished, 3, 300);
        EXPECT_EQ(r.prefs().getInt(keys::LevelsUnlocked), c.after) << "level " << c.finished;
        EXPECT_EQ(r.engine.log().has(tl::LogLevel::Info, "Increase Level"), c.after != c.stored);
    }
}

TEST(LevelResults, ALevelFinishedBeforeTheMapMadeTheStarTableStillKeepsItsStars) {
    Results r;
    // Written key by key because storeProgress would create the star table, whose absence is the
    // point here. The coin total is absent too, so the 200 below is just level 2's full reward.
    r.prefs().setString(keys::IsgameStarted, "true");
    r.prefs().setInt(keys::LevelsUnlocked, 2);
    r.finish(2, 3, 300);
    const std::vector<int> stars = r.prefs().getIntArray(keys::StarsSaved);
    ASSERT_EQ(stars.size(), static_cast<std::size_t>(keys::kStarsSavedLength));
    EXPECT_EQ(stars[1], 3);
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 200);
}

TEST(LevelResults, TheTutorialPaysItsGiftAndShowsFixedFiguresWhateverWasEarned) {
    Results r;
    // No progress is stored beforehand. The two stars and 300 XP passed in differ from the
    // expected 100 coins and 80 XP, so the test fails if the earned figures leak through to the
    // screen.
    r.finish(0, 2, 300);
    EXPECT_EQ(r.prefs().getString(keys::IsgameStarted), "true");
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 100);
    EXPECT_EQ(r.text("XPText"), " 80");
    EXPECT_EQ(r.text("RewardText"), " 100");
    EXPECT_EQ(r.prefs().getInt(keys::LevelsUnlocked), 1);
    EXPECT_FALSE(r.prefs().hasKey(keys::StarsSaved));
}

TEST(LevelResults, TheEarnedStarsAppearOneAfterAnother) {
    Results r;
    storeProgress(r.prefs(), 5, 0);
    r.finish(5, 2, 200);
    // Counting the frame run by finish, the checks fall after 28, 34 and 52 frames. The first star
    // must therefore appear between about 0.47 s and 0.57 s, and the second by about 0.87 s.
    r.run(0.45);
    EXPECT_FALSE(r.shown("Star1"));
    r.run(0.1);
    EXPECT_TRUE(r.shown("Star1"));
    EXPECT_FALSE(r.shown("Star2"));
    r.run(0.3);
    EXPECT_TRUE(r.shown("Star2"));
    // Two more seconds leave ample time for a third star, so its absence means it was not earned
    // rather than that it is late. Its slot stays visible.
    r.run(2.0);
    EXPECT_FALSE(r.shown("Star3"));
    EXPECT_TRUE(r.shown("StarSlot3"));
}

TEST(LevelResults, TheRatePopUpComesOnceAtUnlockValueTen) {
    Results r;
    storeProgress(r.prefs(), 10, 0);
    r.finish(10, 3, 300);
    r.press("NextButton");
    EXPECT_TRUE(r.shown("LoadingPanel"));
    // Long enough for the wait behind the loading panel to end; this time the pop-up takes the
    // place of the scene change.
    r.run(1.5);
    EXPECT_EQ(r.scene(), "LevelComplete");
    EXPECT_TRUE(r.shown("RatePanel"));
    EXPECT_FALSE(r.shown("LoadingPanel")) << "the screen stays under the pop-up";
    // The mark is stored when the pop-up appears, before either of its buttons is pressed, so
    // closing it also uses up the one offer. The replay at the end of this test relies on that.
    EXPECT_EQ(r.prefs().getInt(keys::Rate), 1);

    r.press("RateBtn");
    EXPECT_FALSE(r.shown("RatePanel"));
    // The first 1000 is level 10's three-star reward, the second is the bonus for pressing the
    // rate button.
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 1000 + 1000);
    EXPECT_EQ(r.engine.system<tl::WebView>().openedUrls(),
              std::vector<std::string>{"https://store.example/tracklight"});
    r.press("NextButton");
    r.run(1.5);
    EXPECT_EQ(r.scene(), "TrainSelection");

    // Later, with the stored value at 10 again (level 9 replayed), Next goes straight on.
    r.prefs().setInt(keys::LevelsUnlocked, 10);
    r.finish(9, 3, 300);
    r.press("NextButton");
    r.run(1.5);
    EXPECT_EQ(r.scene(), "TrainSelection");
}

TEST(LevelResults, WithoutAStorePageTheRatePopUpIsNotOffered) {
    Results r;
    storeProgress(r.prefs(), 10, 0);
    r.finish(10, 3, 300);
    // finish fills in the store page, so it is cleared afterwards, but before Next, which decides
    // about the pop-up.
    r.complete()->StoreUrl.clear();
    r.press("NextButton");
    r.run(1.5);
    EXPECT_EQ(r.scene(), "TrainSelection");
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 1000);
    EXPECT_TRUE(r.engine.system<tl::WebView>().openedUrls().empty());
}

TEST(LevelResults, ClosingTheRatePopUpGoesToTheGarage) {
    Results r;
    storeProgress(r.prefs(), 10, 0);
    r.finish(10, 3, 300);
    r.press("NextButton");
    r.run(1.5);
    // Unlike Next, closing the pop-up has no wait: the two frames of the press are enough to reach
    // the garage.
    r.press("CloseRateButton");
    EXPECT_EQ(r.scene(), "TrainSelection");
    EXPECT_EQ(r.prefs().getInt(keys::TotalMoney), 1000);
}

TEST(LevelResults, HomeWaitsBehindTheLoadingPanelThenOpensTheMenu) {
    // A new engine for each screen keeps the timing and the stored values of one from affecting
    // the next.
    for (const char* screen : {"LevelComplete", "LevelFail", "levelFailed"}) {
        Results r;
        storeProgress(r.prefs(), 3, 0);
        r.finish(3, 3, 300, screen);
        r.press("HomeButton");
        EXPECT_TRUE(r.shown("LoadingPanel")) << screen;
        // With the two frames of the press this makes 80, or 1.33 s, and the screen must still be
        // there. The next 18 bring it to 1.63 s, by which time the menu must be open.
        r.run(1.3);
        EXPECT_EQ(r.scene(), screen);
        r.run(0.3);
        EXPECT_EQ(r.scene(), "Menu") << screen;
    }
}

// [SECTION] The fail screen and retries

TEST(LevelResults, TheFailScreenSaysWhyAndRunsAtNormalSpeed) {
    struct Case {
        game::FailType type;
        const char* headline;
    };
    for (const Case c : {Case{game::FailType::TimeOut, "TIME'S UP"},
                         Case{game::FailType::Crashed, "TRAIN CRASHED"},
                         Case{game::FailType::WrongStation, "WRONG STATION"}}) {
        Results r;
        storeProgress(r.prefs(), 3, 0);
        // Slow time and a device that may sleep are set up on purpose, so the checks after finish
        // can tell that both were put right. finish then loads the level again itself.
        r.engine.scenes().loadSceneNow("Level3");
        r.engine.time().setTimeScale(0.2f); // the crash's slow motion
        r.engine.system<tl::Device>().neverSleep = false;
        r.finish(3, 0, 0, "LevelFail", c.type);
        EXPECT_EQ(r.text("FailTitle"), c.headline);
        EXPECT_NE(r.text("FailDetail"), "");
        EXPECT_FLOAT_EQ(r.engine.time().timeScale(), 1.0f);
        EXPECT_TRUE(r.engine.system<tl::Device>().neverSleep);
        EXPECT_TRUE(r.playsOnce(3));
    }
    Results ground;
    // The reason passed in is a wrong station, yet the headline is DERAILED: the ground screen
    // does not take its title from the fail type.
    ground.finish(3, 0, 0, "levelFailed", game::FailType::WrongStation);
    EXPECT_EQ(ground.text("FailTitle"), "DERAILED");
}

TEST(LevelResults, RetryReopensTheLevelThroughTheLoadingPage) {
    Results r;
    storeProgress(r.prefs(), 6, 0);
    r.finish(6, 0, 0, "LevelFail");
    r.press("RetryButton");
    // The Loading scene registered by the fixture is empty, so the run stops there and the level
    // it was asked to open can be read.
    r.run(1.5);
    EXPECT_EQ(r.scene(), "Loading");
    EXPECT_EQ(game::Loading::LevelToGO, "Level6");
}

TEST(LevelResults, RetryingALostTutorialEndsItWithoutGiftOrUnlock) {
    Results r;
    // Nothing is stored first, so the checks can tell untouched keys from written ones. Retry
    // marks the game as started and goes to the menu, but the coins and the first unlock that a
    // finished tutorial brings stay absent.
    r.finish(0, 0, 0, "LevelFail", game::FailType::Crashed);
    r.press("RetryButton");
    r.run(1.5);
    EXPECT_EQ(r.scene(), "Menu");
    EXPECT_EQ(r.prefs().getString(keys::IsgameStarted), "true");
    EXPECT_FALSE(r.prefs().hasKey(keys::TotalMoney));
    EXPECT_FALSE(r.prefs().hasKey(keys::LevelsUnlocked));
}

// [SECTION] The services

// The level reports itself when it starts, and the complete screen hands the hub the finished
// level and its XP: the leaderboard keeps the XP and that level's achievement unlocks.
TEST(LevelResults, ACompletedLevelReachesTheGamesServiceWithItsLevelAndXP) {
    Results r(true);
    tl::GamesService& games = r.engine.system<tl::GamesService>();
    // Signing in takes a request and an answer, and the frames after them let the answer take
    // effect before any level is reported.
    game::PlayServicesController::instance->SignIn();
    games.answerSignIn(true);
    r.frames(2);
    storeProgress(r.prefs(), 2, 0);
    r.finish(2, 3, 250);
    EXPECT_TRUE(r.engine.log().has(tl::LogLevel::Info, "----- RunActions pageType=InGame"));
    // Called directly rather than pressed; the frames that follow give the report time to reach
    // the service.
    r.complete()->NextLevel();
    r.frames(3);
    using Games = game::PlayServicesController;
    EXPECT_EQ(games.bestScore(Games::kLeaderboardId), 250);
    // The achievement table starts at level 1, so slot 1 is level 2, and slot 0 must stay locked.
    EXPECT_TRUE(games.unlocked(Games::kAchievementIds[1])) << "the achievement of level 2";
    EXPECT_FALSE(games.unlocked(Games::kAchievementIds[0]));

    // A failed level reports its level too, and unlocks nothing.
    r.finish(3, 0, 40, "LevelFail");
    r.engine.find("Canvas")->getComponent<game::LevelFail>()->GoHome();
    r.frames(3);
    EXPECT_FALSE(games.unlocked(Games::kAchievementIds[2]));
    EXPECT_EQ(games.bestScore(Games::kLeaderboardId), 250);
}

// MORE is on the result screens only while it has something to open: the more-games list once
// the remote document's tiles are in (or the deployment's more-games page).
TEST(LevelResults, TheMoreButtonShowsWithTilesAndOpensTheList) {
    Results r(true);
    storeProgress(r.prefs(), 1, 0);
    r.finish(1, 3, 100);
    EXPECT_FALSE(r.shown("MoreGamesButton"));
    // Looks the button up anew at each call, so it can be used again after the row has been laid
    // out differently or the scene replaced.
    const auto x = [&](const char* name) {
        return r.engine.find(name)->getComponent<tl::RectTransform>()->anchoredPosition().x;
    };
    // Two buttons stand 225 apart, evenly about the centre. Once MORE joins the row, Next moves to
    // the centre at 0.
    EXPECT_FLOAT_EQ(x("HomeButton"), -112.5f) << "the other two close up in the middle";
    EXPECT_FLOAT_EQ(x("NextButton"), 112.5f);

    game::AdManager& hub = *game::AdManager::instance;
    // Pictures and links are parallel lists matched by position, so they are filled together and
    // before the list is built from them.
    hub.MgImgList = {tl::Texture::solid(glm::vec4(1.0f))};
    hub.MgLinkToList = {"https://store.example/other-game"};
    game::LCMoreGames::instance->CreateMGList(1);
    r.frames(1);
    ASSERT_TRUE(r.shown("MoreGamesButton"));
    EXPECT_FLOAT_EQ(x("NextButton"), 0.0f);
    r.complete()->mGames();
    EXPECT_TRUE(game::LCMoreGames::instance->gameObject().activeInHierarchy());
    EXPECT_TRUE(r.shown("MGTile1"));
    game::LCMoreGames::instance->Close();

    // The tiles are not set again: they have to outlast the change of scene for the button to be
    // there in the fail screen's first frame.
    r.finish(1, 0, 10, "LevelFail");
    EXPECT_TRUE(r.shown("MoreGamesButton")) << "the fail screen offers it too";
}
