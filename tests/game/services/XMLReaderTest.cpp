// The remote configuration: the common document's values in order with the stop at the first
// fault, the image chain, the menu-ad document, and hostile servers at start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/net/UntrustedXml.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/services/WebView.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"
#include "game/services/LCMoreGames.h"
#include "game/services/MenuAdPage.h"
#include "game/services/ServicesFixture.h"
#include "game/services/WelcomeGiftPage.h"
#include "game/services/XMLReader.h"

// Index of this file:
// [SECTION] The common document
// [SECTION] Menu-ad document and the start-up
// [SECTION] Hostile servers and no network

namespace {

using testing_support::FixtureServer;
using testing_support::ServicesRun;

// The base document for the reader tests. Values such as the ad delay, 45 against the hub's 90,
// let a value that was read be told from one that was not. Tests alter it by exact text, so
// spacing and attribute order matter to them, and MOREGAMES marks where a moregames element goes.
const std::string kCommon = R"(<?xml version="1.0"?>
<GameData>
  <PopUpLvls RateInLvls="3_7" ShareInLvls="5"/>
  <Coins RateCoins="250" ShareCoins="40"/>
  <DiscountPop Discount="20"/>
  <AdType RotationType="0_5_1" RotationRewardType="2_0_3"/>
  <Desc RateDesc="Rate us!" ShareDesc="Tell a friend"/>
  <Addelay lcaddelay="1.5" lfaddelay="2" prelfdelay="0.5" upldelay="3.25" Addelay="45"/>
  <shareLink urlFB="https://share.example/t"/>
  <AdIn pages="1_2_3_4_5_6"/>
  MOREGAMES
</GameData>)";

// Replaces the first occurrence only. A pattern that is not found fails the test and returns the
// text unchanged, so a case cannot silently run on an unaltered document after kCommon has been
// edited.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

std::string common(const std::string& moreGames = "") {
    return replaced(kCommon, "MOREGAMES", moreGames);
}

// [SECTION] The common document

// A run whose hub is up (the gift already offered, no address set, so nothing is fetched).
struct ReaderRun : ServicesRun {
    ReaderRun() {
        // Set before the start, because the start-up offers the gift while this key is missing.
        engine.prefs().setString(game::keys::IsGotWelcomeGift, "true");
        start();
        engine.step(1.0 / 60.0);
        hub = game::AdManager::instance;
        reader = engine.find("AdManager")->getComponent<game::XMLReader>();
    }
    // Applies a common document as if it had just been fetched.
    void read(const std::string& text) {
        // A failed ASSERT leaves only this method, so the test goes on with the hub as it was; the
        // failure is still recorded.
        std::string error;
        ASSERT_TRUE(tl::parseUntrustedXml(doc, text, error)) << error;
        reader->MainNode = doc.child("GameData");
        reader->ReadAllCommonXmlData();
    }
    // Kept as a member because MainNode is a handle into this tree and must not outlive it.
    pugi::xml_document doc;
    game::AdManager* hub = nullptr;
    game::XMLReader* reader = nullptr;
};

TEST(XMLReader, AppliesEveryValueOfTheCommonDocument) {
    ReaderRun r;
    r.read(common());
    game::AdManager& h = *r.hub;
    EXPECT_EQ(h.RatingPopInLevels, (std::vector<int>{3, 7}));
    EXPECT_EQ(h.SharingPopInLevels, (std::vector<int>{5}));
    EXPECT_EQ(h.RateCoins, 250);
    EXPECT_EQ(h.ShareCoins, 40);
    EXPECT_EQ(h.RotationAdsList, (std::vector<int>{0, 5, 1}));
    EXPECT_EQ(h.RotationVideoAdsList, (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(h.AdIndexAtRAdsList, 1) << "the rotation restarts on the new list";
    EXPECT_EQ(h.AdIndexAtVideoRAdsList, 0);
    EXPECT_EQ(h.RateDesc, "Rate us!");
    EXPECT_EQ(h.ShareDesc, "Tell a friend");
    EXPECT_FLOAT_EQ(h.LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(h.LfAdDelay, 2.0f);
    EXPECT_FLOAT_EQ(h.PreLfAdDelay, 0.5f);
    // One attribute, upldelay, feeds both LsAdDelay and UpgradeAdDelay.
    EXPECT_FLOAT_EQ(h.LsAdDelay, 3.25f);
    EXPECT_FLOAT_EQ(h.UpgradeAdDelay, 3.25f);
    EXPECT_EQ(h.AdDelay, 45);
    // The last showing is put at minus the new delay, 45 s before time zero, so at time 0 the full
    // delay has already gone by.
    EXPECT_FLOAT_EQ(h.LastAdShownTime, -45.0f);
    EXPECT_EQ(h.ShareUrl, "https://share.example/t");
    EXPECT_EQ(h.AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(h.MgImgLinkList.empty()) << "without moregames no image is looked for";
    EXPECT_EQ(r.engine.system<tl::Http>().pending(), 0u);
}

// Each case changes one value of the document; the reading stops at the fault, keeping what
// came before it and leaving what follows at the hub's previous values.
struct FaultCase {
    const char* name;
    // The first text is swapped for the second once and must match the common document exactly.
    // The fields after them are what the hub should hold afterwards.
    std::string from, to;
    std::vector<int> rateLevels;
    std::vector<int> shareLevels;
    int rateCoins;
    std::array<int, 6> adIn;
};

TEST(XMLReader, StopsAtTheFirstFaultKeepingWhatCameBefore) {
    // A planted value, so share levels that were never reached show up as 99 and differ from a
    // list that was read as empty.
    const std::vector<int> untouched{99};
    const std::array<int, 6> defaults{1, 0, 0, 4, 0, 6};
    // List entries are stored as they are read: "5__10" keeps the 5, "5_" keeps the 5 and stops
    // before the coins, and "9_x" puts 9 into the first AdIn slot. Too few AdIn entries are no
    // fault: "7_8" fills two slots and leaves 0, 4, 0, 6. Seven entries fill all six slots and the
    // extra one is the fault.
    const FaultCase cases[] = {
        {"single level",
         R"(RateInLvls="3_7")",
         R"(RateInLvls="10")",
         {10},
         {5},
         250,
         {1, 2, 3, 4, 5, 6}},
        {"empty list", R"(RateInLvls="3_7")", R"(RateInLvls="")", {}, untouched, 0, defaults},
        {"doubled _", R"(RateInLvls="3_7")", R"(RateInLvls="5__10")", {5}, untouched, 0, defaults},
        {"trailing _", R"(ShareInLvls="5")", R"(ShareInLvls="5_")", {3, 7}, {5}, 0, defaults},
        {"missing attribute", R"(ShareInLvls="5")", R"(Share="5")", {3, 7}, untouched, 0, defaults},
        {"coins not a number", R"(RateCoins="250")", R"(RateCoins="2x")", {3, 7}, {5}, 0, defaults},
        {"missing element", "<Desc ", "<Dsc ", {3, 7}, {5}, 250, defaults},
        {"AdIn with two entries",
         R"(pages="1_2_3_4_5_6")",
         R"(pages="7_8")",
         {3, 7},
         {5},
         250,
         {7, 8, 0, 4, 0, 6}},
        {"AdIn with seven entries",
         R"(pages="1_2_3_4_5_6")",
         R"(pages="1_2_3_4_5_6_7")",
         {3, 7},
         {5},
         250,
         {1, 2, 3, 4, 5, 6}},
        {"AdIn malformed after one",
         R"(pages="1_2_3_4_5_6")",
         R"(pages="9_x")",
         {3, 7},
         {5},
         250,
         {9, 0, 0, 4, 0, 6}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderRun r;
        r.hub->SharingPopInLevels = untouched;
        // The moregames element is read last, so its link in MgImgLinkList shows that the reading
        // got to the end. No frame is stepped, so the picture itself plays no part.
        r.read(
            replaced(common(R"(<moregames mgImgLink1="http://127.0.0.1:1/a.png" mgLinkto1="x"/>)"),
                     c.from, c.to));
        EXPECT_EQ(r.hub->RatingPopInLevels, c.rateLevels);
        EXPECT_EQ(r.hub->SharingPopInLevels, c.shareLevels);
        EXPECT_EQ(r.hub->RateCoins, c.rateCoins);
        EXPECT_EQ(r.hub->AdInPages, c.adIn);
        const bool faulty =
            std::string(c.name) != "single level" && std::string(c.name) != "AdIn with two entries";
        EXPECT_EQ(r.logIndex("reading stopped") >= 0, faulty);
        EXPECT_EQ(r.hub->MgImgLinkList.empty(), faulty)
            << "a fault ends the reading before moregames";
    }
}

TEST(XMLReader, DelaysStopAtAMalformedNumber) {
    ReaderRun r;
    // A comma is not a decimal point here. lfaddelay was already taken as 2, prelfdelay stays 0,
    // and Addelay, read later, keeps the hub's 90.
    r.read(replaced(common(), R"(prelfdelay="0.5")", R"(prelfdelay="0,5")"));
    EXPECT_FLOAT_EQ(r.hub->LfAdDelay, 2.0f);
    EXPECT_FLOAT_EQ(r.hub->PreLfAdDelay, 0.0f);
    EXPECT_EQ(r.hub->AdDelay, 90);
}

TEST(XMLReader, ListParsing) {
    const std::pair<const char*, std::vector<int>> good[] = {
        {"10", {10}}, {"5_10", {5, 10}}, {"-1_+2", {-1, 2}}, {"0", {0}}};
    for (const auto& [text, want] : good) {
        std::vector<int> out;
        EXPECT_TRUE(game::parseIntList(text, out)) << text;
        EXPECT_EQ(out, want) << text;
    }
    // One leading sign is accepted, as in "-1_+2", but not two, nor a leading blank, a fraction,
    // an empty entry or a number too large for an int. What out holds after a failure is not
    // checked here.
    for (const char* bad : {"", "_", "1__2", "1_", " 1", "1.5", "99999999999", "+-3"}) {
        std::vector<int> out;
        EXPECT_FALSE(game::parseIntList(bad, out)) << bad;
    }
}

TEST(XMLReader, ImageLinksAreTakenInNumberOrderAndStoreLinksUpToTheirCount) {
    ReaderRun r;
    FixtureServer server;
    server.serveBytes("/a.png", testing_support::pngBytes(4, 4));
    const std::string img = server.url("/a.png");
    // Images are taken by number, not by place in the text: 1, 2 and 4, with 3 absent. That makes
    // three images, so store links 1 to 3 are looked for; 2 is missing and s3 moves up beside the
    // second image, while s4 is out of range.
    r.read(common("<moregames mgImgLink4=\"" + img + "?4\" mgImgLink1=\"" + img +
                  "?1\" mgImgLink2=\"" + img +
                  "?2\" mgLinkto1=\"s1\" mgLinkto3=\"s3\" mgLinkto4=\"s4\"/>"));
    EXPECT_EQ(r.hub->MgImgLinkList, (std::vector<std::string>{img + "?1", img + "?2", img + "?4"}));
    EXPECT_EQ(r.hub->MgLinkToList, (std::vector<std::string>{"s1", "s3"}))
        << "a gap shifts the links; 4 is not looked for";
    EXPECT_EQ(r.hub->MgImgList.size(), 3u);
}

TEST(XMLReader, TwoTilesSharingALinkAreDownloadedOnceAndTheListIsCreated) {
    ReaderRun r;
    FixtureServer server;
    server.serveBytes("/tile.png", testing_support::pngBytes(8, 4));
    const std::string img = server.url("/tile.png");
    r.read(common("<moregames mgImgLink1=\"" + img + "\" mgImgLink2=\"" + img +
                  "\" mgLinkto1=\"s1\" mgLinkto2=\"s2\"/>"));
    game::LCMoreGames& list = *game::LCMoreGames::instance;
    ASSERT_TRUE(r.runUntil([&] { return list.IsCreatedMGList; }, 5.0));
    EXPECT_EQ(server.hits("/tile.png"), 1);
    ASSERT_EQ(r.hub->MgImgList.size(), 2u);
    ASSERT_TRUE(r.hub->MgImgList[0]);
    EXPECT_EQ(r.hub->MgImgList[0]->width(), 8);
    EXPECT_EQ(r.hub->MgImgList[1], r.hub->MgImgList[0]) << "the second tile reuses the first image";
    EXPECT_EQ(list.MgListCount, 2);
    // The flag is cleared by hand so that a second creation would set it again; a further second
    // passes without that.
    list.IsCreatedMGList = false;
    r.run(1.0);
    EXPECT_FALSE(list.IsCreatedMGList) << "created once";
}

TEST(XMLReader, TwoTilesAndOneStoreLinkFetchOnlyTheFirst) {
    ReaderRun r;
    FixtureServer server;
    server.serveBytes("/1.png", testing_support::pngBytes(2, 2));
    server.serveBytes("/2.png", testing_support::pngBytes(2, 2));
    r.read(common("<moregames mgImgLink1=\"" + server.url("/1.png") + "\" mgImgLink2=\"" +
                  server.url("/2.png") + "\" mgLinkto1=\"s1\"/>"));
    // Slot 0 exists from the start, since reading the document sizes the list; it is filled when
    // the download ends. The extra second afterwards would let a fetch of the second tile show up.
    ASSERT_TRUE(r.runUntil([&] { return r.hub->MgImgList[0] != nullptr; }, 5.0));
    r.run(1.0);
    EXPECT_EQ(server.hits("/1.png"), 1);
    EXPECT_EQ(server.hits("/2.png"), 0);
    EXPECT_FALSE(game::LCMoreGames::instance->IsCreatedMGList) << "the list is not created";
}

TEST(XMLReader, AFailedTileLeavesItEmptyAndTheChainGoesOn) {
    ReaderRun r;
    FixtureServer server;
    server.serveBytes("/ok.png", testing_support::pngBytes(2, 2));
    server.serveBytes("/junk.png", "not a picture");
    // Two ways to fail around one good tile: bytes that are no picture, and a file link that is
    // not fetched. Each failed slot stays empty, yet all three tiles count and the list is still
    // created.
    r.read(common(
        "<moregames mgImgLink1=\"" + server.url("/junk.png") + "\" mgImgLink2=\"" +
        server.url("/ok.png") +
        "\" mgImgLink3=\"file:///etc/passwd\" mgLinkto1=\"a\" mgLinkto2=\"b\" mgLinkto3=\"c\"/>"));
    ASSERT_TRUE(r.runUntil([&] { return game::LCMoreGames::instance->IsCreatedMGList; }, 5.0));
    EXPECT_FALSE(r.hub->MgImgList[0]);
    EXPECT_TRUE(r.hub->MgImgList[1]);
    EXPECT_FALSE(r.hub->MgImgList[2]) << "only http and https are fetched";
    EXPECT_EQ(game::LCMoreGames::instance->MgListCount, 3);
}

// [SECTION] Menu-ad document and the start-up

const std::string kMenuAd = R"(<games>
  <org.other.game mimg="" linkto="https://other/ad" MgLink="https://other/mg" exitLink="https://other/exit"/>
  <common mimg="IMAGE" linkto="https://store.example/ad" MgLink="https://more.example/" exitLink="https://exit.example/"/>
</games>)";

// A start-up run against a local server. It does not start by itself, so a test can first set up
// answers and settings; the common document's address is left alone unless a test gives it.
// Passing false leaves the gift still to be offered.
struct StartRun : ServicesRun {
    explicit StartRun(bool giftOffered = true) {
        if (giftOffered) engine.prefs().setString(game::keys::IsGotWelcomeGift, "true");
        server.serveBytes("/ad.png", testing_support::pngBytes(16, 8));
        settings().menuAdUrl = server.url("/Driving.xml");
    }
    void serveMenuAd(const std::string& image) {
        server.serveText("/Driving.xml", replaced(kMenuAd, "IMAGE", image));
    }
    FixtureServer server;
};

TEST(XMLReader, MenuAdWithoutThisApplicationUsesCommonAndOpensTheMenuOnArrival) {
    StartRun r;
    r.serveMenuAd(r.server.url("/ad.png"));
    r.start();
    // The run's application is org.example.train, which the document lacks, so the common element
    // is used. Seven seconds is less than the 8 s wait, so a menu opened by the end of that wait
    // would come too late for this check.
    ASSERT_TRUE(r.runUntil([&] { return r.menuLoads > 0; }, 7.0))
        << "the image cuts the 8 s wait short";
    game::AdManager& hub = *game::AdManager::instance;
    EXPECT_EQ(hub.MenuAdLinkTo, "https://store.example/ad");
    EXPECT_EQ(hub.MgLink, "https://more.example/");
    EXPECT_EQ(hub.ExitLink, "https://exit.example/");
    ASSERT_TRUE(hub.menuAdImg);
    EXPECT_EQ(hub.menuAdImg->width(), 16);
    EXPECT_GE(r.logIndex("not found"), 0);
    EXPECT_GE(r.logIndex("CallToOpenMenuScene IsFromXml=True"), 0);
    game::MenuAdPage& page = *game::MenuAdPage::instance;
    EXPECT_EQ(page.MenuAdImg.get()->texture(), hub.menuAdImg);
    EXPECT_TRUE(hub.IsMenuAdOpened);
    r.run(9.0);
    EXPECT_EQ(r.menuLoads, 1) << "the 8 s wait ends without opening it again";
    EXPECT_TRUE(page.gameObject().activeSelf()) << "the advertisement opens at the first menu load";
}

TEST(XMLReader, MenuAdOfThisApplicationIsPreferred) {
    StartRun r;
    r.serveMenuAd("");
    // Serves the same path again with the other game's element renamed to this run's application,
    // so both it and common are present and differ in exitLink.
    r.server.serveText("/Driving.xml", replaced(replaced(kMenuAd, "IMAGE", ""), "org.other.game",
                                                "org.example.train"));
    r.start();
    ASSERT_TRUE(r.runUntil([&] { return !game::AdManager::instance->ExitLink.empty(); }, 5.0));
    EXPECT_EQ(game::AdManager::instance->ExitLink, "https://other/exit");
    EXPECT_GE(r.logIndex("---------- found"), 0);
}

TEST(XMLReader, AnEmptyImageLinkDownloadsNothingAndTheMenuOpensWithoutWaiting) {
    StartRun r;
    r.serveMenuAd("");
    r.start();
    ASSERT_TRUE(r.runUntil([&] { return r.menuLoads > 0; }, 4.0))
        << "no picture is on its way once the document is read";
    EXPECT_EQ(r.server.hits("/ad.png"), 0);
    r.run(8.0);
    EXPECT_EQ(r.menuLoads, 1);
    // Time for the menu advertisement to open if it were going to.
    r.run(1.5);
    EXPECT_FALSE(game::MenuAdPage::instance->gameObject().activeSelf())
        << "no image, no menu advertisement";
}

TEST(XMLReader, TheImageArrivingWhileTheGiftIsOfferedDoesNotOpenTheMenu) {
    StartRun r(false);
    r.serveMenuAd(r.server.url("/ad.png"));
    r.start();
    ASSERT_TRUE(r.runUntil([&] { return game::AdManager::instance->menuAdImg != nullptr; }, 5.0));
    // Longer than the 8 s wait, so neither the image nor the end of the wait opens the menu while
    // the gift is being offered.
    r.run(10.0);
    EXPECT_EQ(r.menuLoads, 0);
    game::WelcomeGiftPage::instance->Close();
    r.run(0.1);
    EXPECT_EQ(r.menuLoads, 1) << "with the image present the menu opens at once after the gift";
}

// [SECTION] Hostile servers and no network

// Hostile servers: whatever comes back, the start-up opens the menu once, on the defaults, at
// the latest after its 8 s wait, and the menu-ad document's fault has been noticed by then.
struct Hostile {
    const char* name;
    FixtureServer::Answer answer;
    // A log text that must appear; it depends on the stage that stops the answer: download,
    // parsing or reading a value.
    const char* logged;
};

// The tags are opened and never closed, so the text is malformed as well as deep. At 200,000
// levels it is about 600 KB.
std::string nested(int depth) {
    std::string text = "<GameData>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    return text;
}

// Each entity repeats the one before ten times, so lol9 stands for a billion copies of "lol",
// about 3 GB. The reference is expected to stay unexpanded, and "&lol9;" then fails as a list of
// numbers.
const std::string kEntityBomb = R"(<?xml version="1.0"?>
<!DOCTYPE GameData [
  <!ENTITY lol "lol">
  <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
  <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
  <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
  <!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
  <!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
  <!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
  <!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
  <!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
  <!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
]>
<GameData><PopUpLvls RateInLvls="&lol9;" ShareInLvls="1"/></GameData>)";

TEST(XMLReader, HostileServersLeaveTheDefaultsAndTheStartUpOpensTheMenu) {
    using A = FixtureServer::Answer;
    // The first four end as failed downloads, the next two as documents that do not parse, and the
    // last parses but stops at its first value.
    const Hostile cases[] = {
        {"never answers", A::silent(), "error DoSomething"},
        {"trickles 10 bytes a second", A::trickle(10), "error DoSomething"},
        {"50 MB without a length", A::unbounded(50u << 20), "error DoSomething"},
        {"HTTP 500", A::text("oops", 500, "text/plain"), "error DoSomething"},
        {"not XML", A::text("<html><p>hello", 200, "text/html"), "Error loading"},
        {"200,000 nested elements", A::text(nested(200000)), "Error loading"},
        {"entity-expansion bomb", A::text(kEntityBomb), "\"&lol9;\""},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case; when it goes out of scope its destructor also checks that the
        // engine saw no exceptions.
        StartRun r;
        r.server.serve("/allcomman.xml", c.answer);
        r.server.serve("/Driving.xml", c.answer);
        r.settings().commonUrl = r.server.url("/allcomman.xml");
        r.start();
        // Just past the 8 s wait, the latest moment at which the menu may open.
        r.run(8.2);
        EXPECT_EQ(r.menuLoads, 1);
        const int opened = r.logIndex("CallToOpenMenuScene");
        EXPECT_GE(opened, 0);
        EXPECT_GE(r.logIndex(c.logged), 0) << "the fault is noticed within the start-up wait";
        const game::AdManager& hub = *game::AdManager::instance;
        EXPECT_TRUE(hub.RatingPopInLevels.empty());
        EXPECT_EQ(hub.AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
        EXPECT_EQ(hub.RotationAdsList, (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(hub.MenuAdLinkTo.empty());
        EXPECT_FALSE(hub.menuAdImg);
    }
}

TEST(XMLReader, WithoutANetworkNothingIsFetched) {
    StartRun r;
    r.serveMenuAd(r.server.url("/ad.png"));
    // Must come before start, since the fixture switched the network on when it was built.
    r.engine.system<tl::Http>().setNetworkAvailable(false);
    r.start();
    r.run(8.2);
    EXPECT_EQ(r.server.hits("/Driving.xml"), 0);
    // The line appears twice although this test sets just the menu-ad address, so an unset address
    // does not keep the message from being logged.
    EXPECT_EQ(r.engine.log().count(tl::LogLevel::Info, "No Internet Connection to get XML data"),
              2u);
    EXPECT_EQ(r.menuLoads, 1);
}

} // namespace
