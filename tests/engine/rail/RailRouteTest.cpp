/*
 * Runs trains over rail pieces and checks what happens where a line branches, ends or carries
 * another train. The junction fixture joins one common piece to two branches, and the enabled rail
 * colliders decide which branch a train takes. The other tests send a train off an open end to the
 * ground, through a trigger into a second train, and into its starting place when its scene is
 * loaded. Trigger and collision events are gathered in a journal and counted after the steps have
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RailFixture.h"

using testing_support::Journal;
using testing_support::RailScene;
using testing_support::record;
using testing_support::TrainParts;

namespace {

constexpr float kRouteStep = tl::Time::kFixedDeltaTime;

// A junction: the common piece runs along +z to z = 50, then "Left" bends away to
// (-20, 0, 100) and "Right" runs straight on to (0, 0, 100).
struct Junction : ::testing::Test {
    RailScene world;
    tl::RailPiece* common = nullptr;
    tl::RailPiece* left = nullptr;
    tl::RailPiece* right = nullptr;

    void SetUp() override {
        common = world.straight("Common", 0.0f, 50.0f);
        left = world.piece("Left", {{0, 0, 50}, {0, 0, 60}, {-5, 0, 80}, {-20, 0, 100}}, true);
        right = world.straight("Right", 50.0f, 100.0f);
        // The links are made from the common piece's side only, yet they must serve both
        // directions, since a train backing out of a branch has to find its way onto the common
        // piece.
        common->connect(tl::RailEnd::Finish, *left, tl::RailEnd::Start);
        common->connect(tl::RailEnd::Finish, *right, tl::RailEnd::Start);
    }
    static void setRails(tl::RailPiece& piece, bool enabled) {
        for (auto& c : piece.railColliders)
            c->setEnabled(enabled);
    }
};

TEST_F(Junction, TheEnabledBranchColliderChoosesTheRoute) {
    struct Case {
        bool leftOpen;
        bool rightOpen;
        const char* expected; // piece under the front, or "" for derailed
    };
    // With both branches open, the expected route is Left, the one connected first. With neither
    // open, the front has nowhere to go at z = 50 and the train derails.
    const Case cases[] = {
        {true, false, "Left"}, {false, true, "Right"}, {true, true, "Left"}, {false, false, ""}};
    int n = 0;
    for (const Case& c : cases) {
        setRails(*left, c.leftOpen);
        setRails(*right, c.rightOpen);
        TrainParts t = world.train("Train" + std::to_string(n++), *common, 40.0f);
        t.loco->setVelocity({0.0f, 0.0f, 10.0f});
        world.steps(150); // 30 m: the front is 20 m into a branch, the rear past the switch
        if (*c.expected) {
            ASSERT_TRUE(t.train->isOnRails()) << c.expected;
            EXPECT_EQ(t.train->piece()->gameObject().name(), c.expected);
            EXPECT_NEAR(t.train->distance(), 20.0f, 0.01f);
            // The rearmost wheel is on the same branch even if the switch is thrown now.
            setRails(*left, !c.leftOpen);
            setRails(*right, !c.rightOpen);
            world.steps(1);
            const glm::vec3 rear = t.wheels.back()->transform().position();
            tl::RailPiece* branch = c.expected == std::string("Left") ? left : right;
            // The last of the two wheels rides 1 + 2 = 3 m behind the front. The front is now
            // about 20.2 m into the branch, so this wheel belongs near 17.2 m on the same branch.
            const float rearAlong = t.train->distance() - 3.0f;
            EXPECT_NEAR(glm::distance(rear, branch->positionAt(rearAlong) + glm::vec3(0, 0.5f, 0)),
                        0.0f, 1e-3f);
        } else {
            EXPECT_TRUE(t.train->isDerailed());
        }
        // The scene is shared by all cases, so each train is removed before the next one runs over
        // the same track.
        world.engine.destroy(t.root);
        world.steps(1);
    }
}

TEST_F(Junction, BackingOutOfABranchFindsTheCommonPieceAndRunsOffItsOpenEnd) {
    TrainParts t = world.train("Train", *right, 10.0f);
    t.loco->setVelocity({0.0f, 0.0f, -10.0f});
    world.steps(25); // 5 m back: the rear is on the common piece
    ASSERT_TRUE(t.train->isOnRails());
    EXPECT_EQ(t.train->piece(), right);
    EXPECT_NEAR(t.wheels.back()->transform().position().z, 50.0f + 5.0f - 3.0f, 1e-3f);
    // At 0.2 m a step, these 30 steps take the front from z = 55 back to z = 49, across the joint
    // at z = 50.
    world.steps(30);
    EXPECT_EQ(t.train->piece(), common) << "the front followed onto the common piece";
    EXPECT_NEAR(t.train->distance(), 49.0f, 0.01f);
    // The rear wheel reaches z = 0 when the front is at 3 m, after 46 m or about 230 steps, so 250
    // leave a small margin.
    world.steps(250); // the rear reaches z = 0, where nothing goes on
    EXPECT_TRUE(t.train->isDerailed());
}

TEST(RailTrack, ABufferStopDerailsTheTrainAndItsPartsFallToTheGround) {
    RailScene world;
    Journal journal;
    tl::GameObject* ground = world.box("Ground", {0.0f, -0.5f, 30.0f}, {50.0f, 1.0f, 100.0f});
    ground->setTag("Ground");
    tl::RailPiece* track = world.straight("Track", 0.0f, 30.0f, 3.0f); // on a viaduct, 3 m up
    TrainParts t = world.train("Train", *track, 20.0f);
    record(&t.loco->gameObject(), journal, "loco");
    t.loco->setVelocity({0.0f, 0.0f, 8.0f});
    // Holds the index of the step that derailed the train, or -1 while it is still on the rails,
    // which also ends the loop at the first derailment.
    int derailedAt = -1;
    for (int i = 0; i < 200 && derailedAt < 0; ++i) {
        world.steps(1);
        if (t.train->isDerailed()) derailedAt = i;
    }
    ASSERT_GE(derailedAt, 0);
    // The front has 10 m to go and covers 0.16 m a step, so the tolerance allows an error of
    // little more than one step.
    EXPECT_NEAR(derailedAt * 8.0f * kRouteStep, 10.0f, 0.2f) << "when the front reaches the end";
    world.steps(1);
    EXPECT_FALSE(t.loco->isDriven());
    EXPECT_NEAR(t.loco->velocity().z, 8.0f, 0.2f) << "leaves with its speed";
    // Long enough for the fall: the locomotive's centre drops from 4 m to about 0.5 m in roughly
    // 0.85 s, and 120 steps are 2.4 s.
    world.steps(120);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loco:CollisionEnter:Ground"), 1);
    EXPECT_LT(t.loco->transform().position().y, 2.0f);
    EXPECT_GT(t.loco->transform().position().z, 30.0f);
}

TEST(RailTrack, RailBoundBodiesSetOffTriggersAndMeetOtherTrains) {
    RailScene world;
    Journal journal;
    tl::RailPiece* track = world.straight("Track", 0.0f, 200.0f);
    tl::GameObject* zone = world.box("Zone", {0.0f, 1.0f, 60.0f}, {4.0f, 4.0f, 2.0f}, true);
    record(zone, journal, "zone");
    TrainParts player = world.train("Player", *track, 40.0f, 1, 2);
    record(&player.loco->gameObject(), journal, "player");
    // Another train standing further on, facing back towards the player.
    TrainParts other = world.train("Other", *track, 100.0f, -1, 2);
    record(&other.loco->gameObject(), journal, "other");
    player.loco->setVelocity({0.0f, 0.0f, 10.0f});
    // The locomotives' near ends start at z = 39.5 and z = 100.5. Closing 61 m at 10 m/s takes 6.1
    // s, about 305 of the 400 steps.
    world.steps(400); // the locomotives meet after about 6 s

    const auto count = [&](const std::string& e) {
        return std::count(journal.begin(), journal.end(), e);
    };
    EXPECT_EQ(count("zone:TriggerEnter:PlayerLoco"), 1);
    EXPECT_EQ(count("zone:TriggerExit:PlayerLoco"), 1);
    EXPECT_EQ(count("player:TriggerEnter:Zone"), 1);
    EXPECT_EQ(count("player:CollisionEnter:OtherLoco"), 1) << "both trains driven: they still meet";
    EXPECT_EQ(count("other:CollisionEnter:PlayerLoco"), 1);
    EXPECT_EQ(count("player:CollisionEnter:Track"), 0);
    EXPECT_EQ(count("player:CollisionEnter:PlayerWheel0"), 0) << "a train's own parts never meet";
    EXPECT_EQ(count("player:CollisionEnter:Rail"), 0) << "rails carry the train";
}

} // namespace

namespace {

TEST(RailTrack, ATrainBuiltWithItsSceneTakesItsPlaceWhenItStarts) {
    tl::Engine engine;
    engine.scenes().addScene("Line", [](tl::Scene& scene) {
        // The train is built before the track it stands on.
        tl::GameObject* train = scene.createObject("Train");
        tl::GameObject* loco = scene.createObject("Loco", train);
        auto* body = loco->addComponent<tl::Rigidbody>();
        auto* rail = train->addComponent<tl::RailTrain>();
        tl::GameObject* trackObject = scene.createObject("Track");
        trackObject->transform().setPosition({5.0f, 0.0f, 0.0f});
        auto* track = trackObject->addComponent<tl::RailPiece>([](tl::RailPiece& p) {
            p.points = {{0, 0, 0}, {0, 0, 100}};
        });
        // The start values are filled in after the component was added, because the track did not
        // exist yet. The train therefore has to take its place when it starts, not when it is
        // created.
        rail->startPiece = tl::Ref<tl::RailPiece>(track);
        rail->startDistance = 30.0f;
        rail->bodies = {
            tl::RailBody{tl::Ref<tl::Rigidbody>(body), 2.0f, {0.0f, 1.0f}, {1, 0, 0, 0}, 0.0f}};
    });
    engine.scenes().loadSceneNow("Line");
    engine.step(tl::Time::kFixedDeltaTime);
    tl::GameObject* loco = engine.find("Loco");
    ASSERT_NE(loco, nullptr);
    EXPECT_TRUE(engine.find("Train")->getComponent<tl::RailTrain>()->isOnRails());
    // The track's x of 5 carries over, the body sits 1 m above the line, and 30 m less its offset
    // of 2 m puts it at z = 28.
    EXPECT_NEAR(glm::distance(loco->transform().position(), glm::vec3(5.0f, 1.0f, 28.0f)), 0.0f,
                1e-4f);
    engine.step(
        1.0); // a third of a second of steps: it stands still, held by nothing but its rails
    // Falling freely for a third of a second would lower the body by about half a metre, so this
    // tolerance shows that gravity does not move it off the line.
    EXPECT_NEAR(loco->transform().position().y, 1.0f, 1e-4f);
}

} // namespace
