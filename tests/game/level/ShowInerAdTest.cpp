// The level's advertisement button reaches the run's advertising layer.
#include <gtest/gtest.h>

#include "content/AdServiceObjects.h"
#include "engine/services/Ads.h"
#include "game/LevelFixture.h"

namespace {

TEST(ShowInerAd, ShowsAGenericVideoAdvertisement) {
    testing_support::TinyLevel level;
    auto& ads = level.engine.system<tl::AdsPlatform>();
    // The readiness flag goes up before the button is pressed, and the card is asserted absent
    // first, so a card found one frame later comes from the press.
    ads.readiness().interstitialA = true;
    content::buildAdServiceObjects(level.engine.scenes().active());
    level.frames(2);
    ASSERT_FALSE(ads.cardShowing());
    level.controller().ShowInerAd();
    level.frames(1);
    EXPECT_TRUE(ads.cardShowing());
}

} // namespace
