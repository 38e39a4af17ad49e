/*
 * Checks tl::CameraPath as a plain curve first, then tl::CameraPathAnimator playing such a curve
 * inside a small test world. The path tests sample positions and rotations at chosen times and
 * expect malformed point lists to throw. The animator tests run the world's clock for a given time
 * and compare the progress and the moved object's transform with what the path gives for that
 * time. Callbacks write to a shared Journal, so both the number and the order of the finish events
 * can be compared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/anim/CameraPathAnimator.h"

using testing_support::Journal;
using testing_support::World;

namespace {

glm::quat yaw(float degrees) {
    return tl::Transform::quatFromEuler({0, degrees, 0});
}

// Three points 10 m apart on a straight line, turning from 0 to 90 degrees of yaw, 1 s apart.
tl::CameraPath straightPath() {
    return tl::CameraPath::withTimes(
        {{{0, 0, 0}, yaw(0), 0.0f}, {{10, 0, 0}, yaw(45), 1.0f}, {{20, 0, 0}, yaw(90), 2.0f}});
}

// A component whose method the animator calls by its registered name. The journal is borrowed and
// used without a null check, so it must be set before the event can fire.
class Director : public tl::Behaviour<Director> {
  public:
    Journal* journal = nullptr;
    static void describe(tl::Methods<Director>& m) {
        // This string is what addOnFinished looks up, so it has to match the name passed there.
        m.add("ShowDoorButton", &Director::ShowDoorButton);
    }
    void ShowDoorButton() { journal->push_back("door button"); }
};

} // namespace

TEST(CameraPath, PassesThroughItsPointsAtTheirTimes) {
    const tl::CameraPath path = straightPath();
    EXPECT_FLOAT_EQ(path.duration(), 2.0f);
    // Halfway points are sampled as well as the given ones: at t = 1.5 the expected x is 15 and
    // the expected yaw 67.5 degrees.
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        const tl::CameraPose pose = path.sample(t);
        EXPECT_NEAR(pose.position.x, 10.0f * t, 1e-4f)
            << "evenly spaced points on a line give an even run, t=" << t;
        EXPECT_NEAR(tl::Transform::eulerFromQuat(pose.rotation).y, 45.0f * t, 1e-2f) << t;
    }
    // Times outside 0 to 2 s hold the first or the last point; the curve is not extended.
    EXPECT_EQ(path.sample(-1.0f).position, glm::vec3(0, 0, 0));
    EXPECT_EQ(path.sample(5.0f).position, glm::vec3(20, 0, 0));

    // A bend: the curve goes through the corner point, bulging outside the straight chords.
    const tl::CameraPath bend = tl::CameraPath::withTimes(
        {{{0, 0, 0}, yaw(0), 0}, {{10, 0, 0}, yaw(0), 1}, {{10, 0, 10}, yaw(0), 2}});
    EXPECT_NEAR(glm::length(bend.sample(1.0f).position - glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
    // The second chord has its middle at (10, 0, 5), so an x above 10 here is the outward bulge.
    EXPECT_LT(bend.sample(1.5f).position.z, 5.0f + 1e-3f);
    EXPECT_GT(bend.sample(1.5f).position.x, 10.0f);

    const tl::CameraPath timed =
        tl::CameraPath::withSpeed({{{0, 0, 0}}, {{10, 0, 0}}, {{20, 0, 0}}}, 5.0f);
    // 20 m at 5 m/s takes 4 s, and the middle point, 10 m along, gets time 2.
    EXPECT_NEAR(timed.duration(), 4.0f, 1e-3f);
    EXPECT_NEAR(timed.points()[1].time, 2.0f, 1e-3f);
}

TEST(CameraPath, BadPathsAreRejected) {
    EXPECT_THROW(tl::CameraPath::withTimes({{{0, 0, 0}}}), std::invalid_argument) << "one point";
    EXPECT_THROW(tl::CameraPath::withTimes({{{0, 0, 0}, yaw(0), 0}, {{1, 0, 0}, yaw(0), 0}}),
                 std::invalid_argument)
        << "two points at one time";
    EXPECT_THROW(tl::CameraPath::withTimes({{{0, 0, 0}, yaw(0), 0.5f}, {{1, 0, 0}, yaw(0), 1}}),
                 std::invalid_argument)
        << "not starting at 0";
    EXPECT_THROW(
        tl::CameraPath::withTimes({{{0, 0, 0}, glm::quat(0, 0, 0, 0), 0}, {{1, 0, 0}, yaw(0), 1}}),
        std::invalid_argument)
        << "a rotation of length 0";
    EXPECT_THROW(tl::CameraPath::withSpeed({{{0, 0, 0}}, {{1, 0, 0}}}, 0.0f),
                 std::invalid_argument);
    // No distance between the points means both would be reached at time 0, the same clash as two
    // equal times given by hand.
    EXPECT_THROW(tl::CameraPath::withSpeed({{{0, 0, 0}}, {{0, 0, 0}}}, 1.0f),
                 std::invalid_argument);
}

TEST(CameraPathAnimator, PlaysFromTheStartToTheEndAndSaysSoOnce) {
    // Declared before the world so that it is destroyed after it: the director and the lambda
    // below both refer to it.
    Journal j;
    World w;
    tl::GameObject* pathObject = w.object("PickupPath");
    pathObject->transform().setPosition({0, 5, 0}); // the points are relative to the path object
    tl::GameObject* camera = w.object("ActionCam");
    auto* director =
        w.object("Director")->addComponent<Director>([&](Director& d) { d.journal = &j; });
    auto* anim = pathObject->addComponent<tl::CameraPathAnimator>([&](tl::CameraPathAnimator& a) {
        a.setPath(straightPath());
        a.setTarget(camera);
        a.addOnFinished(*director, "ShowDoorButton");
        a.addOnFinished([&] { j.push_back("function"); });
    });

    // Moves off the start so that moveToStart has something to undo; without it the progress after
    // 1 s would not be 0.5.
    anim->seek(0.5f);
    anim->moveToStart();
    anim->play();
    EXPECT_EQ(camera->transform().position(), glm::vec3(0, 5, 0)) << "placed at the start at once";
    w.run(1.0);
    EXPECT_NEAR(anim->progress(), 0.5f, 0.01f);
    // The camera covers 10 m each second, so 0.2 m leaves room for about one frame of 1/60 s (0.17
    // m).
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 0.2f);
    EXPECT_TRUE(j.empty());
    // 2.5 s in all, past the 2 s path: the position must stop exactly on the last point.
    w.run(1.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->progress(), 1.0f);
    EXPECT_EQ(camera->transform().position(), glm::vec3(20, 5, 0));
    EXPECT_NEAR(camera->transform().eulerAngles().y, 90.0f, 1e-2f);
    // Each listener is called once, in the order they were added.
    EXPECT_EQ(j, (Journal{"door button", "function"}));

    anim->play(); // from the end: a new run from the start
    w.frames(1);
    EXPECT_LT(anim->progress(), 0.1f);
    w.run(2.5);
    // The listeners stay registered between runs, so the second finish adds two more entries to
    // the first two.
    EXPECT_EQ(j.size(), 4u);
}

TEST(CameraPathAnimator, StandsStillAtTimeScaleZeroWhenPausedAndWhileInactive) {
    World w;
    tl::GameObject* pathObject = w.object("Path");
    auto* anim = pathObject->addComponent<tl::CameraPathAnimator>([&](tl::CameraPathAnimator& a) {
        a.setPath(straightPath()); // no target: it moves its own object
    });
    anim->play();
    w.run(0.5);
    const float at = anim->progress();
    // 0.5 s of a 2 s path is a quarter of the way, 5 m of 20.
    EXPECT_NEAR(pathObject->transform().localPosition().x, 5.0f, 0.2f);

    w.engine.time().setTimeScale(0.0f);
    w.run(1.0);
    EXPECT_FLOAT_EQ(anim->progress(), at);
    EXPECT_TRUE(anim->isPlaying());

    w.engine.time().setTimeScale(0.5f);
    w.run(1.0);
    // 1 s at half speed is 0.5 s of path time, or 0.25 of its 2 s.
    EXPECT_NEAR(anim->progress(), at + 0.25f, 0.01f) << "half speed";

    w.engine.time().setTimeScale(1.0f);
    anim->pause();
    w.run(0.5);
    EXPECT_NEAR(anim->progress(), at + 0.25f, 0.01f);
    anim->play();
    pathObject->setActive(false);
    w.run(0.5);
    EXPECT_NEAR(anim->progress(), at + 0.25f, 0.01f);
    // Being inactive only suspends the run: it goes on from where it was without another play().
    // The last 0.5 s adds 0.25, which ends near 0.75, still short of the finish.
    pathObject->setActive(true);
    w.run(0.5);
    EXPECT_NEAR(anim->progress(), at + 0.5f, 0.01f);
}

TEST(CameraPathAnimator, PlayingWithoutAPathIsAnError) {
    World w;
    auto* anim = w.object("Empty")->addComponent<tl::CameraPathAnimator>();
    // A missing path is reported in the log and leaves the animator stopped; play() does not
    // throw.
    anim->play();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "no path to play"));
}
