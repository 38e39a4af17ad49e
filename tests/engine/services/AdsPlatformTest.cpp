// The stand-in advertising providers: readiness, the card's countdown, close and skip, and the
// events each provider delivers.
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/services/Ads.h"

namespace {

using testing_support::World;

// A world with both providers initialised and one event list shared by their callbacks, so the
// list shows the order of delivery. The callbacks capture this, so the object has to stay where it
// was built.
struct AdsWorld : World {
    // The engine belongs to the World base, which is constructed before this member, so it can
    // already be asked for the system here.
    tl::AdsPlatform& ads = engine.system<tl::AdsPlatform>();
    std::vector<std::string> events;

    AdsWorld() {
        ads.initializeA("app");
        ads.initializeB("game");
        // Provider B reports through one listener for every placement. The result is stored as its
        // enum number, giving entries such as "rewardedVideo:2".
        ads.addListenerB([this](const std::string& placement, tl::AdShowResult r) {
            events.push_back(placement + ":" + std::to_string(static_cast<int>(r)));
        });
    }
    // Each callback adds its own word to events, and a failure keeps its message, as in "failed No
    // fill".
    tl::AdsPlatform::InterstitialListener interstitialListener() {
        tl::AdsPlatform::InterstitialListener l;
        l.loaded = [this] { events.push_back("loaded"); };
        l.failedToLoad = [this](const std::string& m) { events.push_back("failed " + m); };
        l.opened = [this] { events.push_back("opened"); };
        l.closed = [this] { events.push_back("closed"); };
        return l;
    }
    // An opening is not recorded here, so the lists expected for rewarded videos go from "loaded"
    // straight to the reward or the close.
    tl::AdsPlatform::RewardedListener rewardedListener() {
        tl::AdsPlatform::RewardedListener l;
        l.loaded = [this] { events.push_back("loaded"); };
        l.rewarded = [this](const std::string&, double) { events.push_back("rewarded"); };
        l.closed = [this] { events.push_back("closed"); };
        return l;
    }
};

TEST(AdsPlatform, InterstitialCountsDownThenOffersCloseAndIsUsedUp) {
    AdsWorld w;
    w.ads.interstitialSeconds = 2.0;
    w.ads.loadInterstitialA("unit", w.interstitialListener());
    EXPECT_FALSE(w.ads.isInterstitialLoadedA()) << "loading completes in a later frame";
    w.frames(1);
    ASSERT_TRUE(w.ads.isInterstitialLoadedA());

    w.ads.showInterstitialA();
    EXPECT_TRUE(w.ads.cardShowing());
    EXPECT_EQ(w.ads.cardProvider(), "A");
    EXPECT_FALSE(w.ads.isInterstitialLoadedA()) << "a shown interstitial cannot be shown again";
    EXPECT_FALSE(w.ads.cardSkippable());
    // This close comes too early and has to be ignored: the card stays and no "closed" event is
    // added.
    w.ads.closeCard();
    EXPECT_TRUE(w.ads.cardShowing()) << "no close before the countdown has run out";

    // Of the 2.0 s countdown about 1.0 s is left after this run; the tolerance covers the length
    // of a frame. The next 1.1 s brings the total to 2.1 s, just past the end.
    w.run(1.0);
    EXPECT_NEAR(w.ads.cardSecondsLeft(), 1.0, 0.05);
    EXPECT_FALSE(w.ads.cardClosable());
    w.run(1.1);
    ASSERT_TRUE(w.ads.cardClosable());
    ASSERT_NE(w.engine.find("AdClose"), nullptr) << "the close button is on the screen";
    w.ads.closeCard();
    EXPECT_FALSE(w.ads.cardShowing());
    // The card stops showing at once, but its object is looked for only after these frames, which
    // give it time to leave the scene.
    w.frames(2);
    EXPECT_EQ(w.engine.find("AdCard"), nullptr);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST(AdsPlatform, CountdownRunsInRealTimeWhileTheGameIsPaused) {
    AdsWorld w;
    w.ads.showB(std::string(tl::AdsPlatform::kInterstitialPlacement));
    // The scale is set to zero after the card is up, so a countdown on game time would stand still
    // and never become closable.
    w.engine.time().setTimeScale(0.0f);
    w.run(w.ads.interstitialSeconds + 0.1);
    EXPECT_TRUE(w.ads.cardClosable());
}

TEST(AdsPlatform, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    AdsWorld w;
    w.ads.videoSeconds = 1.0;
    // Skipped: closed without a reward.
    w.ads.loadRewardedA("unit", w.rewardedListener());
    // Loading ends in a later frame, so without this one there would be no video to show.
    w.frames(1);
    w.ads.showRewardedA();
    ASSERT_TRUE(w.ads.cardSkippable());
    w.ads.skipCard();
    w.frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "closed"}));
    // A skipped video is used up like a watched one, which is why the second half loads again.
    EXPECT_FALSE(w.ads.isRewardedLoadedA());

    // Watched: rewarded when the countdown ends, closed when the player closes it.
    w.events.clear();
    w.ads.loadRewardedA("unit", w.rewardedListener());
    w.frames(1);
    w.ads.showRewardedA();
    // 1.1 s is past the 1.0 s video, so the reward is earned and skipping is no longer offered.
    w.run(1.1);
    EXPECT_FALSE(w.ads.cardSkippable());
    w.ads.closeCard();
    w.frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
}

// Three shows give the three results: skipped is 1, watched to the end is 2, and not ready is 0.
TEST(AdsPlatform, ProviderBFinishesEveryShowWithItsResult) {
    AdsWorld w;
    w.ads.videoSeconds = 0.5;
    w.ads.showB("rewardedVideo");
    w.ads.skipCard();
    w.frames(1);
    w.ads.showB("rewardedVideo");
    w.run(0.6);
    w.ads.closeCard();
    w.frames(1);
    // Readiness can be changed while the game runs, and the next question about the placement
    // already sees it.
    w.ads.readiness().rewardedB = false;
    EXPECT_FALSE(w.ads.isReadyB("rewardedVideo"));
    w.ads.showB("rewardedVideo");
    EXPECT_FALSE(w.ads.cardShowing());
    // No card appeared, yet the refused show still has to deliver its result, so a frame is run
    // before the events are compared.
    w.frames(1);
    EXPECT_EQ(w.events,
              (std::vector<std::string>{"rewardedVideo:1", "rewardedVideo:2", "rewardedVideo:0"}));
}

TEST(AdsPlatform, UnfilledProviderAReportsAFailedLoad) {
    AdsWorld w;
    w.ads.readiness().interstitialA = false;
    w.ads.loadInterstitialA("unit", w.interstitialListener());
    w.frames(1);
    EXPECT_FALSE(w.ads.isInterstitialLoadedA());
    // Showing after a failed load does nothing: no card, and no "opened" entry after the failure.
    w.ads.showInterstitialA();
    EXPECT_FALSE(w.ads.cardShowing());
    EXPECT_EQ(w.events, (std::vector<std::string>{"failed No fill"}));
}

TEST(AdsPlatform, BannersShowAndHideByTheirIds) {
    AdsWorld w;
    const int a = w.ads.showBannerA("unit", tl::BannerSize::Banner, tl::BannerPosition::BottomLeft);
    const int b =
        w.ads.showBannerA("unit", tl::BannerSize::MediumRectangle, tl::BannerPosition::BottomLeft);
    EXPECT_EQ(w.ads.bannersShownA(), 2) << "a box and a strip may share a corner";
    // Both banners have the same unit and corner, so the id is the one thing that tells them
    // apart.
    w.ads.hideBannerA(a);
    w.frames(1);
    EXPECT_FALSE(w.ads.bannerShownA(a));
    EXPECT_TRUE(w.ads.bannerShownA(b));
    w.ads.readiness().bannersA = false;
    // With banners off the call still returns an id that can be asked about; it just reads as not
    // shown.
    EXPECT_FALSE(w.ads.bannerShownA(
        w.ads.showBannerA("unit", tl::BannerSize::Banner, tl::BannerPosition::Top)));
}

TEST(AdsReadiness, ConfigLinesApplyInOrderAndFaultsNameTheirLine) {
    tl::AdReadiness r;
    const auto faults = parseAdReadiness("# no ads but B's videos\n"
                                         "all = none\n"
                                         "b.rewarded = ready   # keep these\n"
                                         "a.banners = maybe\n"
                                         "c.video = ready\n"
                                         "nonsense\n",
                                         r);
    EXPECT_FALSE(r.interstitialA);
    EXPECT_FALSE(r.rewardedA);
    EXPECT_FALSE(r.bannersA);
    EXPECT_FALSE(r.interstitialB);
    EXPECT_TRUE(r.rewardedB);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("line 4"), std::string::npos);
    EXPECT_NE(faults[1].find("line 5"), std::string::npos);
    EXPECT_NE(faults[2].find("line 6"), std::string::npos);
}

TEST(AdsReadiness, ReadFromTheDataDirectory) {
    // The process id in the name keeps test runs going on side by side out of each other's
    // folders.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tl_ads_" + std::to_string(::getpid()));
    // The folder must exist before the stream below opens its file. That stream is a temporary, so
    // the file is written and closed by the end of its statement, before the world starts.
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "ads.conf") << "a.interstitial = none\nbad line\n"; }
    {
        tl::EngineConfig config;
        config.dataDir = dir;
        World w(std::move(config));
        const tl::AdReadiness& r = w.engine.system<tl::AdsPlatform>().readiness();
        EXPECT_FALSE(r.interstitialA);
        // A key the file does not mention stays ready, and the bad second line does not undo the
        // first.
        EXPECT_TRUE(r.rewardedA);
        EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "line 2"));
    }
    // The world is gone by the end of the block above, so the folder is not removed while an
    // engine still uses it.
    std::filesystem::remove_all(dir);
}

} // namespace
