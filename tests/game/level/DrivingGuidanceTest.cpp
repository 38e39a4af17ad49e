// What the level tells the driver about the way ahead, on small routes built by the level
// builder: distances along a curve and past a junction, the missed-stop rule, the save-point
// restart and the panel that offers it, and the stop-guidance tones.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/ui/Text.h"
#include "game/RouteLevelFixture.h"
#include "game/driving/SpeedometerUI.h"
#include "game/driving/StopTones.h"
#include "game/level/ParkingSpot.h"
#include "game/level/RouteAhead.h"
#include "game/level/SavePoint.h"
#include "game/traffic/GroundLevelFail.h"

using testing_support::RouteLevel;

namespace {

// A curve from 300 m to 509 m, a junction at 560 m whose set branch is the line, a save point
// on the curve; the stop "B" lies beyond the junction.
const char* kCurvedRoute = R"({
  "level": 1,
  "track": [{"straight": 300}, {"curve": 300, "angle": 40}, {"straight": 1200}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 1100}, {"name": "C", "at": 1450}],
  "speedLimits": [{"at": 400, "limit": 70}, {"at": 900, "limit": 30}],
  "signals": [{"name": "S1", "at": 950, "red": true}],
  "junctions": [{"at": 560, "way": "left"}],
  "savePoints": [{"at": 420}]
})";

// Every test starts on a freshly built level of the curved route, released and run for two frames,
// so the guidance has been updated before the first check and no test sees another's train.
struct Guidance : ::testing::Test {
    RouteLevel level{kCurvedRoute};
    void SetUp() override {
        // A is the start station, so B and C are the two stops still to make; that is why B is not
        // reported as the last one.
        level.controller().TotalStations = 2;
        level.release();
        level.frames(2);
    }
    game::RouteAhead& ahead() { return *game::RouteAhead::instance; }
    // The component is looked up through the controller on each call because a save-point restart
    // swaps TrainOnTrack. A reference taken before a restart still means the old train, so take a
    // new one afterwards.
    tl::RailTrain& rails() {
        return *level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
    }
    // The station is matched by the end of the parent's name, and the first match wins, so station
    // names on a test route must not end alike. A name that matches nothing throws and fails the
    // test instead of handing back a null.
    game::ParkingSpot& spotOf(const char* station) {
        for (game::ParkingSpot* spot : level.engine.findObjectsOfType<game::ParkingSpot>())
            if (spot->gameObject().parent()->name().ends_with(station)) return *spot;
        throw std::runtime_error("no spot");
    }
    // Puts the train's front `metres` past (or, negative, before) a place on the line, standing.
    void putFront(glm::vec3 place, glm::vec3 forward, float metres) {
        // The offset runs straight along `forward`, not along the rails, so on the curve the point
        // leaves the line a little: 30 m back on the 300 m radius is about 1.5 m to the side (30 *
        // 30 / 600). The search below brings it back onto the track.
        const glm::vec3 at = place + forward * metres;
        tl::RailPiece* best = nullptr;
        // The starting gap is larger than any on these routes, so the first piece looked at
        // becomes the best so far; a later one replaces it only when strictly nearer.
        tl::RailPiece::Nearest nearest{0, 1e9f};
        for (tl::RailPiece* piece : level.engine.findObjectsOfType<tl::RailPiece>())
            if (const auto n = piece->nearestTo(at); n.gap < nearest.gap) {
                best = piece;
                nearest = n;
            }
        // A failed ASSERT in a helper returns from the helper only. The test itself runs on, so
        // its later checks fail too when the train could not be placed.
        ASSERT_TRUE(best && rails().place(*best, nearest.distance, 1));
        // Callers check the guidance straight after this call, so the new place has to pass
        // through the level's updates here.
        level.frames(2);
    }
};

TEST_F(Guidance, DistancesAheadRunAlongTheCurveAndThroughTheJunction) {
    // The front stands at the start station, 60 m along the line.
    ASSERT_TRUE(ahead().nextStop());
    EXPECT_EQ(ahead().nextStop()->name, "B");
    EXPECT_FALSE(ahead().nextStop()->last);
    // The route file counts from the start of the line and the guidance from the train's front, so
    // B at 1100 m is 1040 m away from the front at 60 m.
    EXPECT_NEAR(ahead().nextStop()->metres, 1100.0f - 60.0f, 1.5f);
    // The 30 and the signal are beyond 800 m; with no lower limit near, the rise to 70 shows.
    ASSERT_TRUE(ahead().nextLimit());
    // The rise to 70 at 400 m is 340 m ahead, while the 30 at 900 m is 840 m ahead and the signal
    // at 950 m is 890 m ahead.
    EXPECT_EQ(ahead().nextLimit()->limit, 70);
    EXPECT_FALSE(ahead().nextLimit()->lower);
    EXPECT_FALSE(ahead().nextSignal());

    // 330 m on, on the curve: the 30 and the red signal come within reach, and the lower
    // limit wins over the nearer rise.
    tl::GameObject* save = level.engine.find("SavePoint1");
    ASSERT_NE(save, nullptr);
    // The save point lies at 420 m, so the front now stands at 390 m, the figure subtracted in the
    // checks that follow.
    putFront(save->transform().position(), save->transform().forward(), -30.0f);
    ASSERT_TRUE(ahead().nextLimit());
    // The rise to 70 is only 10 m ahead here and the 30 is 510 m ahead, yet the 30 is reported: a
    // lower limit within reach goes before a nearer higher one.
    EXPECT_EQ(ahead().nextLimit()->limit, 30);
    EXPECT_TRUE(ahead().nextLimit()->lower);
    EXPECT_NEAR(ahead().nextLimit()->metres, 900.0f - 390.0f, 1.5f);
    ASSERT_TRUE(ahead().nextSignal());
    EXPECT_TRUE(ahead().nextSignal()->red);
    EXPECT_NEAR(ahead().nextSignal()->metres, 950.0f - 390.0f, 1.5f);
    EXPECT_NEAR(ahead().nextStop()->metres, 1100.0f - 390.0f, 1.5f);
    // From 100 m up the texts are rounded to the nearest ten metres, so the small error of placing
    // the train on the curve does not show in them.
    EXPECT_EQ(level.engine.find("LimitText")->getComponent<tl::Text>()->text(), "30 in 510 m");
    EXPECT_EQ(level.engine.find("SignalText")->getComponent<tl::Text>()->text(), "STOP in 560 m");
    EXPECT_EQ(level.engine.find("StopText")->getComponent<tl::Text>()->text(), "B  710 m");
}

TEST(RouteAheadText, DistancesInMetresBelowAKilometre) {
    // Below 100 m the text keeps single metres, above that it goes to the nearest ten: 423 gives
    // 420. The unit follows the rounded value, so 994 stays at 990 m while 996, which would round
    // to 1000 m, already reads 1.0 km.
    const std::pair<float, const char*> cases[] = {
        {8.4f, "8 m"},      {99.4f, "99 m"},     {423.0f, "420 m"},    {994.0f, "990 m"},
        {996.0f, "1.0 km"}, {1249.0f, "1.2 km"}, {12345.0f, "12.3 km"}};
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(game::RouteAhead::distanceText(metres), text) << metres;
}

TEST_F(Guidance, AStopIsMissedOnceTheFrontIsMoreThan30MetresPastTheSpot) {
    // The limit itself still counts as a stop not missed: exactly 30 m past is allowed, and 31 m
    // is not.
    for (float past : {-2.0f, 0.0f, 29.0f, 30.0f})
        EXPECT_FALSE(game::RouteAhead::isMissed(past)) << past;
    EXPECT_TRUE(game::RouteAhead::isMissed(31.0f));

    game::ParkingSpot& b = spotOf("B");
    const glm::vec3 spot = b.transform().position(), forward = b.transform().forward();
    // The 30 m count from the far end of the trigger, 2 m beyond the spot's position. The front
    // may therefore stand 31 m past the position (2 + 29) without a miss, and 33 m past (2 + 31)
    // is one.
    const float farEnd = 2.0f; // half the front trigger
    putFront(spot, forward, farEnd + 29.0f);
    EXPECT_FALSE(level.engine.log().hasContaining(tl::LogLevel::Info, "Missed"));
    EXPECT_FALSE(level.controller().SavePannel->activeSelf());
    // The next stop moves on to C as soon as B is behind the front, before B counts as missed, so
    // the two rules must not be tied to one another.
    EXPECT_EQ(ahead().nextStop()->name, "C") << "B is behind";

    putFront(spot, forward, farEnd + 31.0f);
    EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "Missed B"), 1u);
    EXPECT_TRUE(level.controller().SavePannel->activeSelf());
    EXPECT_EQ(level.engine.find("msgText")->getComponent<tl::Text>()->text(), "Missed B");
    // The train goes on standing beyond the limit, so a miss that was not remembered would be
    // logged again on each of these frames.
    level.frames(10);
    EXPECT_EQ(level.engine.log().count(tl::LogLevel::Info, "Missed B"), 1u) << "once";
    EXPECT_EQ(level.controller().State, game::Gamestate::Active)
        << "a missed stop loses nothing by itself";
}

TEST_F(Guidance, TheSavePointRestartPutsAStandingTrainOnTheCurveAtTheSavePoint) {
    tl::GameObject* save = level.engine.find("SavePoint1");
    ASSERT_NE(save, nullptr);
    // Run on past the save point and the stop B, as a driver who missed it would.
    putFront(save->transform().position(), save->transform().forward(), 5.0f);
    level.frames(2);
    // The restart depends on this reference, which is set by the front passing the save point; the
    // 5 m above carry it past.
    ASSERT_EQ(level.controller().SavePoint.get(), save);
    // 60 m is well over the 32 m at which B is missed, so the panel opens as it would for the
    // player.
    putFront(spotOf("B").transform().position(), spotOf("B").transform().forward(), 60.0f);
    ASSERT_TRUE(level.controller().SavePannel->activeSelf());
    tl::GameObject* old = level.controller().TrainOnTrack.get();

    level.controller().StartFromSavePoint();
    level.frames(3);
    auto& c = level.controller();
    ASSERT_NE(c.TrainOnTrack.get(), old);
    // The old train is switched off and not destroyed at this point, which is why the pointer kept
    // from before the restart can still be read.
    EXPECT_FALSE(old->activeSelf());
    EXPECT_FALSE(c.SavePannel->activeSelf());
    tl::RailTrain& train = rails();
    ASSERT_TRUE(train.isOnRails());
    const glm::vec3 front = train.piece()->positionAt(train.distance());
    const glm::vec3 at = save->transform().position();
    // Only x and z are compared, so a difference in height between the rails and the save point
    // object does not matter here.
    EXPECT_NEAR(glm::distance(glm::vec2(front.x, front.z), glm::vec2(at.x, at.z)), 0.0f, 0.5f);
    // The tangent follows the piece's own direction, and the train's direction of travel, 1 or -1,
    // turns it into the heading. A dot product above 0.999 allows about 2.5 degrees of deviation.
    const glm::vec3 heading =
        train.piece()->tangentAt(train.distance()) * static_cast<float>(train.direction());
    EXPECT_GT(glm::dot(heading, save->transform().forward()), 0.999f);
    EXPECT_EQ(train.speed(), 0.0f);
    EXPECT_EQ(c.Speed, 0);
    // The controller and each dial hold their own reference to the train's control, so the restart
    // has to renew all of them; a dial left out would go on reading the train that was switched
    // off.
    EXPECT_EQ(c.Scon.get(), game::TrainSelfControll::instance);
    for (game::SpeedometerUI* dial : level.engine.findObjectsOfType<game::SpeedometerUI>())
        EXPECT_EQ(dial->Scon.get(), c.Scon.get()) << "the dial reads the new train";
    ASSERT_TRUE(ahead().nextStop());
    EXPECT_EQ(ahead().nextStop()->name, "B");
    // B was missed before the restart and is a stop to make again after it, 680 m ahead of the
    // save point.
    EXPECT_NEAR(ahead().nextStop()->metres, 1100.0f - 420.0f, 1.5f);
}

// Past the save point: a crash or a derailment offers the restart panel instead of the fail
// screen, the level held still until the player chooses; the save-point restart drives on.
TEST_F(Guidance, ACrashOrDerailmentPastASavePointOffersTheRestartPanel) {
    tl::GameObject* save = level.engine.find("SavePoint1");
    ASSERT_NE(save, nullptr);
    putFront(save->transform().position(), save->transform().forward(), 5.0f);
    level.frames(2);
    auto& c = level.controller();
    ASSERT_EQ(c.SavePoint.get(), save);
    auto title = [&] { return level.engine.find("SaveTitle")->getComponent<tl::Text>()->text(); };

    // An AI train struck: the level fails as crashed and, a second later, ends as crashed.
    c.State = game::Gamestate::LevelFailed;
    c.Crashed();
    level.frames(2);
    // With a save point reached, the level's scene stays loaded; the same calls without one load
    // LevelFail, as a later test shows.
    EXPECT_EQ(level.scene(), "Level1");
    EXPECT_EQ(c.failTyepe, game::FailType::Crashed);
    EXPECT_TRUE(c.SavePannel->activeSelf());
    EXPECT_EQ(title(), "CRASHED");
    EXPECT_EQ(level.engine.time().timeScale(), 0.0f);
    tl::GameObject* crashed = c.TrainOnTrack.get();
    c.StartFromSavePoint();
    level.frames(3);
    EXPECT_NE(c.TrainOnTrack.get(), crashed);
    EXPECT_EQ(c.State, game::Gamestate::Active) << "the drive goes on";
    // The panel stopped the clock, so the restart has to set the time scale back as well as swap
    // the train, or the new train would stand in a frozen level.
    EXPECT_EQ(level.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(c.SavePannel->activeSelf());
    tl::RailTrain& train = rails();
    ASSERT_TRUE(train.isOnRails());
    const glm::vec3 front = train.piece()->positionAt(train.distance());
    EXPECT_NEAR(glm::distance(front, save->transform().position()), 0.0f, 1.0f);

    // A train part on the ground: derailed.
    tl::GameObject* ground = level.engine.scenes().active().createObject("TestGround");
    ground->setTag("Ground");
    auto* box = ground->addComponent<tl::BoxCollider>();
    // The part is looked up after the restart, so it belongs to the new train and not to the one
    // that crashed.
    auto* part = c.TrainOnTrack->getComponentInChildren<game::GroundLevelFail>();
    ASSERT_NE(part, nullptr);
    // The handler is called directly with the tagged collider, so the test needs no real contact
    // between train and ground.
    part->onTriggerEnter(*box);
    level.frames(2);
    EXPECT_EQ(level.scene(), "Level1");
    EXPECT_TRUE(c.SavePannel->activeSelf());
    EXPECT_EQ(title(), "DERAILED");
    // This key is written when a derailment ends the level. It must stay absent while the player
    // can still restart.
    EXPECT_FALSE(level.engine.prefs().hasKey(game::keys::LevelFailCondition));
}

TEST_F(Guidance, ACrashOrDerailmentBeforeAnySavePointEndsTheLevelAsBefore) {
    auto& c = level.controller();
    // This precondition makes the difference from the test above: the front has not passed the
    // save point, so there is nothing to restart from.
    ASSERT_FALSE(c.SavePoint);
    c.State = game::Gamestate::LevelFailed;
    c.Crashed();
    level.frames(2);
    EXPECT_EQ(level.scene(), "LevelFail");
    EXPECT_EQ(c.failTyepe, game::FailType::Crashed);
}

TEST_F(Guidance, ADerailmentBeforeAnySavePointLoadsTheGroundFailure) {
    tl::GameObject* ground = level.engine.scenes().active().createObject("TestGround");
    ground->setTag("Ground");
    auto* box = ground->addComponent<tl::BoxCollider>();
    level.controller()
        .TrainOnTrack->getComponentInChildren<game::GroundLevelFail>()
        ->onTriggerEnter(*box);
    level.frames(2);
    // A derailment and a crash end in two different scenes, levelFailed and LevelFail, so the
    // names are not interchangeable.
    EXPECT_EQ(level.scene(), "levelFailed");
    EXPECT_EQ(level.engine.prefs().getInt(game::keys::LevelFailCondition), 2);
}

TEST(StopTones, BeepsQuickenTowardsTheSpot) {
    // The beep rate rises evenly from 1 a second at 150 m to 6 a second at 10 m, and the interval
    // is its inverse. At 115 m the rate is 1 + 5 * 35 / 140 = 2.25. Closer than 10 m it stays at
    // 6, and beyond 150 m there is no interval at all.
    const std::pair<float, float> schedule[] = {{150.0f, 1.0f},       {115.0f, 1.0f / 2.25f},
                                                {80.0f, 1.0f / 3.5f}, {45.0f, 1.0f / 4.75f},
                                                {10.0f, 1.0f / 6.0f}, {3.0f, 1.0f / 6.0f}};
    for (const auto& [metres, interval] : schedule) {
        // The assertion comes first because the result may be empty and is dereferenced on the
        // next line.
        ASSERT_TRUE(game::StopTones::beepInterval(metres)) << metres;
        EXPECT_NEAR(*game::StopTones::beepInterval(metres), interval, 1e-4f) << metres;
    }
    EXPECT_FALSE(game::StopTones::beepInterval(150.5f));
}

TEST_F(Guidance, TonesBeepOnTheApproachHoldInTheSpotAndStopWhenTheDoorsOpen) {
    game::StopTones& tones = *level.controller().TrainOnTrack->getComponent<game::StopTones>();
    game::ParkingSpot& b = spotOf("B");
    putFront(b.transform().position(), b.transform().forward(), -200.0f);
    EXPECT_EQ(tones.sound(), game::StopTones::Sound::Silent);
    putFront(b.transform().position(), b.transform().forward(), -100.0f);
    const int before = tones.beepsPlayed();
    level.run(2.0);
    EXPECT_EQ(tones.sound(), game::StopTones::Sound::Beeping);
    // The train stands 100 m short, so the rate is constant: 1 + 5 * 50 / 140 is about 2.79 beeps
    // a second, or 5.6 in the two seconds. The tolerance accepts 5 or 6, whichever way the first
    // beep falls.
    EXPECT_NEAR(tones.beepsPlayed() - before, 2.0 / (1.0 / (1.0 + 5.0 * 50.0 / 140.0)), 1.0);

    putFront(b.transform().position(), b.transform().forward(),
             0.0f); // stands in the spot: accepted
    ASSERT_TRUE(level.controller().inAction);
    EXPECT_EQ(tones.sound(), game::StopTones::Sound::Steady);
    level.controller().TrainOnTrack->broadcastMessage("OpenDoor");
    level.frames(2);
    EXPECT_EQ(tones.sound(), game::StopTones::Sound::Silent);
    // The train still stands in the spot, so the unchanged count shows that the open doors keep
    // the tones off, not the distance.
    const int afterDoors = tones.beepsPlayed();
    level.run(1.0);
    EXPECT_EQ(tones.beepsPlayed(), afterDoors);
}

TEST_F(Guidance, TonesStayOffWhenTheSettingSaysSo) {
    level.engine.prefs().setInt(game::keys::SettingsStopTones, 0);
    game::StopTones& tones = *level.controller().TrainOnTrack->getComponent<game::StopTones>();
    game::ParkingSpot& b = spotOf("B");
    level.run(1.5);
    // At 60 m the schedule asks for about 4.2 beeps a second, some six in the run below, so a
    // count of zero can only come from the setting.
    putFront(b.transform().position(), b.transform().forward(), -60.0f);
    level.run(1.5);
    EXPECT_EQ(tones.sound(), game::StopTones::Sound::Silent);
    EXPECT_EQ(tones.beepsPlayed(), 0);
}

} // namespace
