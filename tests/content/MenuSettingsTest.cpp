// The menu's settings panel leads to the advertising-consent answers.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/MenuScenes.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "tools/PlayerControls.h"

namespace {

TEST(MenuSettings, TheConsentAnswersCanBeChangedFromTheSettings) {
    testing_support::World w;
    // Only the menu is in the build list, so it stays up instead of passing on.
    w.engine.scenes().addScene("Menu", content::buildMenuScene);
    w.engine.scenes().loadSceneNow("Menu");
    w.run(4.0);
    tools::PlayerControls controls{w.engine};
    ASSERT_TRUE(controls.tapElement("SettingsButton"));
    w.frames(2);
    ASSERT_TRUE(controls.tapElement("ConsentButton"));
    w.frames(2);
    ASSERT_NE(w.engine.find("ConsentSettings"), nullptr);
    ASSERT_TRUE(controls.tapElement("DeclineAds"));
    w.frames(2);
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::UserConsent), 2);
}

} // namespace
