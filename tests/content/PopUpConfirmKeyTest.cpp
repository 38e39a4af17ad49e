// The confirm key (Enter, the controller's X) takes the main step of each pop-up a new player
// meets on the way to the first level, one pop-up after the other: the welcome gift, the
// garage's daily bonus, the map's reward board, free gift and objective.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "content/GarageScene.h"
#include "content/MapScene.h"
#include "content/ServiceObjects.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/MainButton.h"
#include "game/core/PlayerInput.h"
#include "game/core/PrefKeys.h"
#include "game/rewards/FreeGiftCountDown.h"

namespace {

std::string mainButtonName(tl::Engine& engine) {
    tl::Button* b = tl::topMainButton(engine);
    return b ? b->gameObject().name() : "(none)";
}

/// Presses Enter on each pop-up in turn: each must offer the main button named, in order.
void confirmEach(testing_support::World& w, const std::vector<std::string>& buttons) {
    auto& input = w.engine.system<tl::Input>();
    for (const std::string& name : buttons) {
        EXPECT_EQ(mainButtonName(w.engine), name);
        input.pressKey(tl::Key::Enter);
        w.frames(1);
        input.releaseKey(tl::Key::Enter);
        w.run(3.0); // the pop-up closes, the next one comes in
    }
}

struct ConfirmKey : ::testing::Test {
    void SetUp() override {
        auto clock = std::make_unique<tl::ManualClock>();
        clock->setLocal({2026, 5, 4, 12, 0, 0});
        w.engine.setClock(std::move(clock));
        w.engine.system<game::PlayerInput>(); // as the game has it from its first frame
    }
    void open(const char* name, void (*build)(tl::Scene&), double seconds) {
        w.engine.scenes().addScene(name, build);
        w.engine.scenes().loadSceneNow(name);
        w.run(seconds);
    }
    testing_support::World w;
};

TEST_F(ConfirmKey, AcceptsTheWelcomeGift) {
    open("Start", content::buildServiceObjects, 0.5);
    confirmEach(w, {"AcceptGiftBtn"});
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::TotalMoney, 0), 1000);
}

TEST_F(ConfirmKey, ClaimsTheGaragesBonus) {
    w.engine.prefs().setString(game::keys::IsgameStarted, "true");
    open("TrainSelection", content::buildTrainSelectionScene, 2.0);
    confirmEach(w, {"ClaimBtn"});
    EXPECT_EQ(mainButtonName(w.engine), "(none)") << "the bonus board closed";
}

TEST_F(ConfirmKey, ClaimsTheMapsRewardsAndPlaysFromTheObjective) {
    game::FreeGiftCountDown::FreeGiftWon = true;
    w.engine.prefs().setString(game::keys::IsgameStarted, "true");
    open("LevelSelection", content::buildLevelSelectionScene, 3.0);
    confirmEach(w, {"ClaimButton", "freeClaim"});
    EXPECT_EQ(mainButtonName(w.engine), "PlayButton");
}

} // namespace
