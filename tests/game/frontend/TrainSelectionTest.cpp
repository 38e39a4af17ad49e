/*
 * Runs the train garage page in a hand-built scene and checks browsing, buying, continuing and its
 * link buttons. What the player owns, has chosen and can spend lives in the prefs, so a test
 * writes those first and then opens the garage, which reads them as it starts. Actions are called
 * on the page directly or arrive as taps through the input system, and results are read from the
 * prefs, the labels, the log and the active scene's name. A scene change needs one more engine
 * step before it can be seen.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/OrbitCamera.h"
#include "game/frontend/TrainSelection.h"
#include "game/services/ServiceConfig.h"

namespace {

namespace keys = game::keys;
// Entry n - 1 is the price of train n, so train 8 costs 9500. Train 1 costs nothing and is owned
// from the first visit.
constexpr std::array<int, 9> kPrices = {0, 1200, 2500, 4000, 5000, 6500, 8000, 9500, 12000};

// A garage with the parts the stage code touches: nine train, panel and title objects, the
// browse buttons, the price and balance labels, a stage camera looking at a box where the shown
// train stands, and an empty "LevelSelection" and "Menu" to go to.
struct Garage {
    // The scenes are only registered here and not loaded, which leaves a test room to set prefs
    // before open() builds the garage.
    Garage() {
        auto& scenes = engine.scenes();
        scenes.addScene("TrainSelection", [this](tl::Scene& s) { build(s); });
        scenes.addScene("LevelSelection", [](tl::Scene&) {});
        scenes.addScene("Menu", [](tl::Scene&) {});
    }
    void build(tl::Scene& s) {
        tl::GameObject* target = s.createObject("Target");
        target->transform().setPosition({0, 2, 0});
        tl::GameObject* cam = s.createObject("StageCamera");
        cam->transform().setPosition({0, 2, -20});
        cam->addComponent<tl::Camera>();
        auto* orbit = cam->addComponent<game::OrbitCamera>([&](game::OrbitCamera& o) {
            o.target = target;
            o.TrainSelection = true;
        });
        tl::GameObject* box = s.createObject("TrainBox");
        box->transform().setPosition({0, 2, 0});
        // The box is what a tap on the stage has to hit. It is 16 wide and 4 high around the
        // camera's line of sight, so it reaches out to both sides of the buy button.
        box->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) { b.size = {16, 4, 3}; });

        tl::GameObject* canvas = s.createObject("Canvas");
        canvas->addComponent<tl::Canvas>();
        auto text = [&](const std::string& name) {
            tl::GameObject* o = s.createObject(name, canvas);
            o->addComponent<tl::RectTransform>();
            // The labels are kept out of the UI hit test. Otherwise one lying over the stage could
            // count as a control and swallow a tap meant for the train.
            return o->addComponent<tl::Text>([](tl::Text& t) { t.setRaycastTarget(false); });
        };
        s.createObject("TrainSelection")
            ->addComponent<game::TrainSelection>([&](game::TrainSelection& g) {
                g.Camera = cam;
                g.Cam = orbit;
                g.TrainPrices.assign(kPrices.begin(), kPrices.end());
                // Object names count from 1 but the lists from 0, so AllSpecs[1] is "Details2".
                for (int n = 1; n <= 9; ++n) {
                    g.AllTrains.emplace_back(s.createObject("Train" + std::to_string(n)));
                    g.AllSpecs.emplace_back(s.createObject("Details" + std::to_string(n)));
                    g.AllTitles.emplace_back(s.createObject("Title" + std::to_string(n)));
                }
                g.Nextbtn = s.createObject("Next");
                g.Prevbtn = s.createObject("Prev");
                g.PriceParent = s.createObject("PriceParent");
                g.PriceText = text("PriceText");
                g.MoneyAvailText = text("MoneyAvailText");
                tl::GameObject* buy = s.createObject("Buy", canvas);
                buy->addComponent<tl::RectTransform>([](tl::RectTransform& r) {
                    r.place({0.5f, 0.5f}, {0, 0}, {200, 200}); // over the middle of the stage
                });
                g.Buy = buy->addComponent<tl::Image>();
            });
    }
    // Call this after the prefs are set. The step after the load lets the page start up before a
    // test looks at it, and the returned reference is good only while this scene stays loaded.
    game::TrainSelection& open() {
        engine.scenes().loadSceneNow("TrainSelection");
        engine.step(1.0 / 60);
        return *game::TrainSelection::instance;
    }
    tl::Prefs& prefs() { return engine.prefs(); }
    /// Whether the object of that name, active or not, is set active itself.
    bool shown(const std::string& name) {
        // Walks every object of the active scene so that hidden ones are found too. A name that
        // does not exist fails the test, since a plain false would let a misspelt name pass an
        // EXPECT_FALSE.
        for (const auto& o : engine.scenes().active().objects())
            if (o->name() == name) return o->activeSelf();
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    std::string sceneName() { return engine.scenes().active().name(); }
    void tap(float x, float y) {
        auto& input = engine.system<tl::Input>();
        // Press and release each get their own step, so the page sees them in separate frames.
        input.pointerDown(x, y);
        engine.step(1.0 / 60);
        input.pointerUp(x, y);
        engine.step(1.0 / 60);
    }

    tl::Engine engine;
};

} // namespace

TEST(TrainSelection, FirstVisitShowsTheOwnedFirstTrainAndStoresItAsSelected) {
    Garage g;
    g.prefs().setInt(keys::TotalMoney, 750);
    game::TrainSelection& garage = g.open();
    EXPECT_EQ(garage.index, 1);
    EXPECT_EQ(g.prefs().getInt(keys::SelTrain), 1);
    EXPECT_EQ(g.prefs().getInt(keys::trainStatus(1)), 1);
    EXPECT_TRUE(g.shown("Train1") && g.shown("Details1") && g.shown("Title1"));
    EXPECT_FALSE(g.shown("Train2") || g.shown("Details2") || g.shown("Title2"));
    EXPECT_FALSE(g.shown("Prev"));
    EXPECT_TRUE(g.shown("Next"));
    EXPECT_FALSE(g.shown("PriceParent") || g.shown("PriceText") || g.shown("Buy"))
        << "owned: no price";
    EXPECT_EQ(garage.MoneyAvailText->text(), "750");
}

TEST(TrainSelection, BrowsingShowsPricesAndStopsAtBothEnds) {
    Garage g;
    // The garage opens on the stored train whether or not it is owned. Train 8 is not, so its
    // price is showing.
    g.prefs().setInt(keys::SelTrain, 8);
    game::TrainSelection& garage = g.open();
    ASSERT_EQ(garage.index, 8);
    EXPECT_TRUE(g.shown("PriceParent"));
    EXPECT_EQ(garage.PriceText->text(), "9500");

    garage.Next();
    EXPECT_EQ(garage.index, 9);
    EXPECT_EQ(garage.PriceText->text(), "12000");
    EXPECT_FALSE(g.shown("Next"));
    EXPECT_TRUE(g.shown("Train9") && !g.shown("Train8"));
    // No engine step runs between the two readings, so the drift cannot decay by itself and exact
    // equality is a fair check.
    const glm::vec3 drift = garage.Cam->DiffValue;
    garage.Next();
    EXPECT_EQ(garage.index, 9);
    EXPECT_EQ(garage.Cam->DiffValue, drift) << "at the last train Next does nothing at all";

    // Eight steps back from train 9 lead to train 1.
    for (int i = 0; i < 8; ++i)
        garage.Prev();
    EXPECT_EQ(garage.index, 1);
    EXPECT_FALSE(g.shown("Prev"));
    const float before = garage.Cam->DiffValue.x;
    garage.Prev();
    EXPECT_EQ(garage.index, 1);
    // The two checks together bound the nudge: it is not zero, but it is below 0.001.
    EXPECT_NE(garage.Cam->DiffValue.x, before) << "Prev at the first train still nudges the camera";
    EXPECT_NEAR(garage.Cam->DiffValue.x, before, 0.001f);
    EXPECT_EQ(g.prefs().getInt(keys::SelTrain), 8) << "browsing never changes the selection";
}

TEST(TrainSelection, TheShownPanelGrowsBackToItsSize) {
    Garage g;
    game::TrainSelection& garage = g.open();
    garage.Next();
    tl::GameObject& panel = *garage.AllSpecs[1];
    // Read before any step, so this is the size the panel is given at the moment it is shown.
    // Forty steps later it must stand at exactly 0.8, which means the growth ends on its final
    // value and not merely close to it.
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.5f);
    for (int i = 0; i < 40; ++i)
        g.engine.step(1.0 / 60);
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(0.8f, 0.8f, 1.0f));
}

// `balance` and `train` are set before the garage opens; `balanceAfter` and `owned` are what must
// be stored once buying has been tried.
struct PurchaseCase {
    int balance;
    int train;
    int balanceAfter;
    bool owned;
};

class TrainPurchase : public testing::TestWithParam<PurchaseCase> {};

TEST_P(TrainPurchase, PaysThePriceOnlyWhenTheBalanceCoversIt) {
    const PurchaseCase c = GetParam();
    Garage g;
    g.prefs().setInt(keys::TotalMoney, c.balance);
    // Storing the train as selected makes the garage open on it, so no browsing is needed before
    // the purchase.
    g.prefs().setInt(keys::SelTrain, c.train);
    game::TrainSelection& garage = g.open();
    // Clearing the log after opening means a "BuyinElse" found later was written by the purchase
    // itself, which logs it when refusing.
    g.engine.log().clear();
    garage.BuyTrain();
    EXPECT_EQ(g.prefs().getInt(keys::TotalMoney), c.balanceAfter);
    EXPECT_EQ(g.prefs().getInt(keys::trainStatus(c.train)), c.owned ? 1 : 0);
    EXPECT_EQ(g.engine.log().has(tl::LogLevel::Info, "BuyinElse"), !c.owned);
    EXPECT_EQ(g.shown("PriceParent"), !c.owned) << "the price goes once the train is owned";
    EXPECT_EQ(garage.MoneyAvailText->text(), std::to_string(c.balanceAfter));
}

// The first two rows sit on either side of the limit: 1200 buys train 2 and leaves 0, 1199 buys
// nothing. In the third, 20000 - 12000 leaves 8000.
INSTANTIATE_TEST_SUITE_P(Balances, TrainPurchase,
                         testing::Values(PurchaseCase{1200, 2, 0, true},     // exactly the price
                                         PurchaseCase{1199, 2, 1199, false}, // one coin short
                                         PurchaseCase{20000, 9, 8000, true},
                                         PurchaseCase{0, 3, 0, false}));

TEST(TrainSelection, ContinueNeedsAnOwnedTrain) {
    Garage g;
    g.prefs().setInt(keys::trainStatus(3), 1);
    game::TrainSelection& garage = g.open();
    garage.Next(); // train 2, not owned
    garage.Continue();
    g.engine.step(1.0 / 60);
    EXPECT_EQ(g.sceneName(), "TrainSelection");
    // The refused Continue also leaves the stored selection alone; the 1 was written when the
    // garage opened.
    EXPECT_EQ(g.prefs().getInt(keys::SelTrain), 1);

    game::TrainSelection::instance->Next(); // train 3, owned
    game::TrainSelection::instance->Continue();
    g.engine.step(1.0 / 60);
    EXPECT_EQ(g.sceneName(), "LevelSelection");
    EXPECT_EQ(g.prefs().getInt(keys::SelTrain), 3);
}

TEST(TrainSelection, TappingTheStageContinuesWithAnOwnedTrainOnly) {
    Garage g;
    g.prefs().setInt(keys::SelTrain, 2);
    g.open();
    // The button's half width is 100 and this point lies 120 left of its centre. The log line
    // shows that the train was hit, so it is ownership that keeps the page open.
    g.tap(520, 410); // on the train box, clear of the buy button
    EXPECT_TRUE(g.engine.log().has(tl::LogLevel::Info, "hitting"));
    EXPECT_EQ(g.sceneName(), "TrainSelection") << "train 2 is not owned";

    // Back to train 1, which is owned and hides the buy button. The log is then emptied, or the
    // earlier "hitting" would spoil the next check.
    game::TrainSelection::instance->Prev();
    g.engine.log().clear();
    g.tap(1200, 780); // above the box: nothing there
    EXPECT_FALSE(g.engine.log().has(tl::LogLevel::Info, "hitting"));
    g.tap(640, 400); // on the buy button, which hides while train 1 is shown
    EXPECT_EQ(g.sceneName(), "LevelSelection");
    EXPECT_EQ(g.prefs().getInt(keys::SelTrain), 1);
}

TEST(TrainSelection, APressOnAControlOverTheStageIsNotATapOnTheStage) {
    Garage g;
    g.prefs().setInt(keys::SelTrain, 2);
    // Train 2 is owned here, so a tap that got through to it would leave for the level selection.
    // Only the control can be what stops it.
    g.prefs().setInt(keys::trainStatus(2), 1);
    g.prefs().setInt(keys::TotalMoney, 5000);
    game::TrainSelection& garage = g.open();
    // An owned train hides its price and buy button, so both are switched on by hand to put a
    // control in the way.
    garage.PriceParent->setActive(true);
    garage.Buy->gameObject().setActive(true); // a control over the stage, in front of the train
    g.tap(640, 400);
    EXPECT_FALSE(g.engine.log().has(tl::LogLevel::Info, "hitting"));
    EXPECT_EQ(g.sceneName(), "TrainSelection");
}

TEST(TrainSelection, AStoredSelectionOutsideTheNineTrainsShowsTheFirstAndBuysNothing) {
    // One value past the last train, one below the first, and the largest int, where adding one
    // would overflow. Each gets a new garage so that nothing stored carries over.
    for (const int stored : {12, 0, 2147483647}) {
        Garage g;
        g.prefs().setInt(keys::SelTrain, stored);
        g.prefs().setInt(keys::TotalMoney, 100000);
        game::TrainSelection& garage = g.open();
        EXPECT_EQ(garage.index, 1) << stored;
        EXPECT_TRUE(g.shown("Train1")) << stored;
        EXPECT_TRUE(g.engine.log().hasContaining(tl::LogLevel::Info, "is not a train")) << stored;
        garage.BuyTrain();
        EXPECT_EQ(g.prefs().getInt(keys::TotalMoney), 100000) << "train 1 is owned already";
    }
}

TEST(TrainSelection, BackOpensTheMenuAndTheHandleGoesWithTheScene) {
    Garage g;
    // The page is destroyed with its scene, so the reference from open() is not kept; only the
    // static handle is read afterwards, and it must be null.
    g.open().BackBtn();
    g.engine.step(1.0 / 60);
    EXPECT_EQ(g.sceneName(), "Menu");
    EXPECT_EQ(game::TrainSelection::instance, nullptr);
}

TEST(TrainSelection, TheLinkButtonsOpenTheDeploymentsPages) {
    Garage g;
    g.engine.system<game::ServiceConfig>().settings.storeUrl = "https://store.test/tracklight";
    std::vector<std::string> opened;
    // The opener is replaced by one that records the address and reports success, so no real
    // browser is started.
    g.engine.system<tl::WebView>().setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    game::TrainSelection& garage = g.open();
    garage.RateUs();
    garage.Prviacy();
    // Exactly one address is expected: RateUs opens the store page, while Prviacy has no page set
    // and only logs that.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/tracklight"});
    EXPECT_TRUE(g.engine.log().has(tl::LogLevel::Info, "no privacy-policy page is set"));
}
