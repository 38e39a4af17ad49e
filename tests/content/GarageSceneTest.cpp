#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GarageScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/BGSoundManager.h"
#include "tools/PlayerControls.h"

namespace {

namespace keys = game::keys;

// The shipped garage, played through the screen as a player would.
struct GarageRun {
    explicit GarageRun(bool bonusDue) {
        engine.setClock(
            std::make_unique<tl::ManualClock>(tl::DateTime{2026, 6, 10, 9}.toEpochSeconds()));
        if (!bonusDue) { // yesterday's bonus was claimed
            engine.prefs().setInt(keys::TempForMonth, 1);
            engine.prefs().setInt(keys::MonthNumber, 6);
            engine.prefs().setInt(keys::TotalDays, 9);
            engine.prefs().setInt(keys::DifferentDate, 0);
            engine.prefs().setInt(keys::Previousvalue, 2);
        }
        engine.scenes().addScene("TrainSelection", content::buildTrainSelectionScene);
        engine.scenes().addScene("LevelSelection", [](tl::Scene&) {});
    }
    void open() {
        engine.scenes().loadSceneNow("TrainSelection");
        wait(1.2); // the buttons grow into place
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60);
    }
    void tapElement(const std::string& name) {
        ASSERT_TRUE(controls.tapElement(name)) << name << " is not on screen";
        wait(0.1);
    }
    /// Taps the screen where the shown train's locomotive is.
    void tapLocomotive(int train) {
        tl::Scene& scene = engine.scenes().active();
        tl::Transform* body =
            scene.find("Train" + std::to_string(train))->transform().find("Locomotive");
        ASSERT_NE(body, nullptr);
        const tl::Camera* camera = scene.find("StageCamera")->getComponent<tl::Camera>();
        auto& input = engine.system<tl::Input>();
        const auto at =
            tl::worldToScreen(*camera, body->position() + glm::vec3(0, 2, 0), input.screenSize());
        ASSERT_TRUE(at.has_value());
        input.pointerDown(at->x, at->y);
        input.pointerUp(at->x, at->y);
        wait(0.1);
    }
    std::string scene() { return engine.scenes().active().name(); }
    int money() { return engine.prefs().getInt(keys::TotalMoney); }

    tl::Engine engine;
    tools::PlayerControls controls{engine};
};

} // namespace

TEST(GarageScene, BuyingTheNextTrainAndPlayingWithItThroughTheScreen) {
    GarageRun run(false);
    run.engine.prefs().setInt(keys::TotalMoney, 1200);
    run.open();
    EXPECT_FALSE(run.controls.visible("DailyBonusBoard")) << "no bonus is due today";
    ASSERT_NE(game::BGSoundManager::instance, nullptr);
    tl::AudioSource* music = game::BGSoundManager::instance->musicSource();
    EXPECT_TRUE(music->isPlaying() && music->loop());
    EXPECT_EQ(music->clip()->name(), "GarageMusic");
    EXPECT_FALSE(run.controls.visible("PriceParent")) << "train 1 is owned";
    run.tapElement("NextButton");
    EXPECT_TRUE(run.controls.visible("Title2"));
    EXPECT_TRUE(run.controls.visible("PriceParent"));
    run.tapElement("BuyButton");
    EXPECT_EQ(run.money(), 0) << "a balance equal to the price leaves nothing";
    EXPECT_EQ(run.engine.prefs().getInt(keys::trainStatus(2)), 1);
    EXPECT_FALSE(run.controls.visible("BuyButton"));
    run.tapElement("PlayButton");
    EXPECT_EQ(run.scene(), "LevelSelection");
    EXPECT_EQ(run.engine.prefs().getInt(keys::SelTrain), 2);
}

TEST(GarageScene, ATapOnTheShownTrainPlaysWithItUnlessItIsLocked) {
    GarageRun run(false);
    run.engine.prefs().setInt(keys::SelTrain, 3);
    run.open();
    run.tapLocomotive(3);
    EXPECT_TRUE(run.engine.log().has(tl::LogLevel::Info, "hitting"));
    EXPECT_EQ(run.scene(), "TrainSelection") << "train 3 is not owned";
    run.tapElement("PrevButton");
    run.tapElement("PrevButton");
    run.tapLocomotive(1);
    EXPECT_EQ(run.scene(), "LevelSelection");
    EXPECT_EQ(run.engine.prefs().getInt(keys::SelTrain), 1);
}

TEST(GarageScene, TheDailyBonusBoardCoversTheGarageUntilClaimed) {
    GarageRun run(true);
    run.open();
    EXPECT_TRUE(run.controls.visible("DailyBonusBoard"));
    EXPECT_FALSE(run.controls.visible("PlayButton"));
    EXPECT_EQ(run.money(), 1000);
    run.tapLocomotive(1);
    EXPECT_EQ(run.scene(), "TrainSelection") << "the board's shade takes taps meant for the stage";
    run.tapElement("ClaimBtn");
    run.wait(2.0);
    EXPECT_FALSE(run.controls.visible("DailyBonusBoard"));
    EXPECT_TRUE(run.controls.visible("PlayButton"));
    EXPECT_EQ(run.money(), 1000) << "the coins came with the board, not with the claim";
}
