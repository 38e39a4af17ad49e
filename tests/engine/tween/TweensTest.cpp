/*
 * Drives the tween system through a simulated engine and checks which value a tween has written,
 * and whether its completion has run, at exact moments. A test starts tweens with the free
 * functions, chains settings such as delay, ease and loop onto the returned handle, then steps the
 * world in fixed frames and reads the transform or the captured variables. The settings are
 * chained before the next frame runs, so they are in place when the tween first advances. Expected
 * numbers are worked out from elapsed time: delay first, then the fraction of the duration, then
 * the ease. Completions write to locals captured by reference, which is why each test keeps its
 * world running inside the scope of those locals.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenPath.h"

// Index of this file:
// [SECTION] Fixture
// [SECTION] Timing, replacement and values
// [SECTION] Loops, rotations and paths
// [SECTION] Time scale, lifetimes, completion and cancelling

using testing_support::Journal;
using testing_support::World;
using tl::Ease;
using tl::LoopType;

namespace {

// A frame time that is exact in binary, so "at 0.5 s" means exactly 32 frames.
constexpr double kFrame = 1.0 / 64.0;

// [SECTION] Fixture

struct TweenRecorder : tl::Behaviour<TweenRecorder> {
    // Dereferenced without a check, so a test whose tween calls HideChild has to set it first, in
    // the setup callback given to addComponent. A test that uses the component just as a lifetime
    // to bind to can leave it null.
    Journal* journal = nullptr;
    void HideChild() { journal->push_back("HideChild"); }
    // The string is what onComplete(component, name) looks up. A name that is absent here, such as
    // "NoSuchMethod" in CompletionByMethodName, finds nothing to call.
    static void describe(tl::Methods<TweenRecorder>& m) {
        m.add("HideChild", &TweenRecorder::HideChild);
    }
};

/// Game code as it would be written: a component that starts a linear move when it starts.
struct Mover : tl::Behaviour<Mover> {
    // Read once, when start() builds the tween, so both this and the duration have to be filled in
    // by the addComponent callback. Changing them after the first frame has no effect on the
    // running move.
    glm::vec3 target{0.0f};
    float seconds = 1.0f;
    bool arrived = false;
    void start() override {
        // The completion writes through the captured this, so it relies on the component still
        // existing when the move ends. The tween runs on the component's own object.
        tl::tweenMove(gameObject(), target, seconds).setEase(Ease::Linear).onComplete([this] {
            arrived = true;
        });
    }
};

// GoogleTest builds a new fixture for each test, so tweens, objects and logged errors do not carry
// over from one test to the next.
class TweensTest : public testing::Test {
  protected:
    // Stepping in kFrame units keeps the arithmetic exact: 0.25 s is 16 frames, and subtracting
    // kFrame from a time stops precisely one frame short.
    void seconds(double s) { world.run(s, kFrame); }
    tl::Tweens& tweens() { return world.engine.system<tl::Tweens>(); }
    float x(tl::GameObject* o) const { return o->transform().position().x; }

    // Has to stay declared above obj: members are initialised in declaration order, and obj is
    // created by calling into this world.
    World world;
    tl::GameObject* obj = world.object("Obj");
};

// [SECTION] Timing, replacement and values

TEST_F(TweensTest, MoveWaitsForItsDelayAndArrivesAtItsDuration) {
    int completions = 0;
    // The time line is 0.25 s of delay, or 16 frames, followed by 0.5 s of movement, or 32 frames.
    // The completion is therefore due on frame 48.
    tl::tweenMove(*obj, {10, 0, 0}, 0.5f).setDelay(0.25f).setEase(Ease::Linear).onComplete([&] {
        ++completions;
    });

    seconds(0.25);
    EXPECT_EQ(x(obj), 0.0f) << "nothing moves during the delay";
    // Halfway through the movement: 0.25 of 0.5 s under a linear ease gives 10 * 0.5 = 5.
    seconds(0.25);
    EXPECT_NEAR(x(obj), 5.0f, 1e-4f);
    // Fifteen more frames make 31 of the 32 movement frames, so x is about 9.69 here and the
    // completion is still one frame away.
    seconds(0.25 - kFrame);
    EXPECT_LT(x(obj), 10.0f);
    EXPECT_EQ(completions, 0) << "one frame before its end";
    seconds(kFrame);
    EXPECT_EQ(obj->transform().position(), glm::vec3(10, 0, 0)) << "exactly at the target";
    EXPECT_EQ(completions, 1);
    // A further second would reveal a completion that fires again or a finished tween that stays
    // in the list.
    seconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweensTest, DefaultsAreOneSecondAndOutExpo) {
    bool done = false;
    tl::tweenMove(*obj, {10, 0, 0}).onComplete([&] { done = true; });
    seconds(0.5);
    // The expected value goes through the same ease function, evaluated at 0.5 s of the default 1
    // s, so it pins the default ease and the default duration together.
    EXPECT_NEAR(x(obj), 10.0f * tl::ease(Ease::OutExpo, 0.5f), 1e-4f);
    seconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(x(obj), 10.0f);
}

TEST_F(TweensTest, ATweenStartedByAComponentRunsFromItsStart) {
    auto* mover = world.object("Car")->addComponent<Mover>([](Mover& m) {
        m.target = {0, 0, 8};
        m.seconds = 0.5f;
    });
    world.frames(1, kFrame); // start() runs in this frame and makes the tween
    // The frame in which start() made the tween must not count as movement. The move covers 8
    // units in 0.5 s, or 0.25 units a frame, so one frame too many would miss 4.0 by far more than
    // the tolerance.
    seconds(0.25);
    EXPECT_NEAR(mover->transform().position().z, 4.0f, 1e-4f);
    seconds(0.25);
    EXPECT_TRUE(mover->arrived);
}

TEST_F(TweensTest, MoveLocalWorksInTheParentsSpace) {
    // The offset parent separates the two spaces: a local target of (0, 5, 0) has to come out as
    // (100, 5, 0) in the world, whereas a target taken as a world position would land at (0, 5,
    // 0).
    obj->transform().setPosition({100, 0, 0});
    tl::GameObject* child = world.object("Child", obj);
    tl::tweenMoveLocal(*child, {0, 5, 0}, 0.5f);
    seconds(0.5);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(child->transform().position(), glm::vec3(100, 5, 0));
}

TEST_F(TweensTest, FromTweensJumpAtOnceAndReturnToTheStartingValue) {
    obj->transform().setLocalPosition({0, 0, 0});
    obj->transform().setLocalScale({2, 3, 1});
    // The values set just above are the end points and the arguments are the starts. The move is
    // over after 0.4 s while the scale waits until 2.5 s, so the check at 2.0 s sees one finished
    // and the other still held.
    tl::tweenMoveLocalFrom(*obj, {0, 1000, 0}, 0.4f).setEase(Ease::Spring);
    tl::tweenScaleFrom(*obj, {0, 0, 1}, 0.5f).setDelay(2.5f);

    EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0, 1000, 0))
        << "placed at 'from' when made";
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(0, 0, 1));
    seconds(2.0);
    EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(0, 0, 1))
        << "held at 'from' through the delay";
    // Reaches 3.0 s, which is the 2.5 s delay plus the 0.5 s duration, so the original scale has
    // to be back exactly.
    seconds(1.0);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(2, 3, 1));
}

TEST_F(TweensTest, ToTweensStartFromWhereTheObjectIsWhenTheDelayEnds) {
    tl::tweenMove(*obj, {10, 0, 0}, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
    seconds(0.25);
    // Moved by hand in the middle of the delay. A start value captured at creation would ignore
    // this and give x = 5 at the final check.
    obj->transform().setPosition({4, 0, 0});
    // The delay ends at 0.5 s with x at 4, and half of the 1 s move follows: 4 + (10 - 4) * 0.5 =
    // 7.
    seconds(0.25 + 0.5);
    EXPECT_NEAR(x(obj), 7.0f, 1e-4f);
}

TEST_F(TweensTest, ANewTweenOfTheSameKindReplacesARunningOne) {
    bool oldDone = false, newDone = false;
    tl::TweenHandle old = tl::tweenMove(*obj, {10, 0, 0}, 1.0f).onComplete([&] { oldDone = true; });
    seconds(0.5);
    // Kept so that the last check can show the first tween really had moved the object before it
    // was replaced.
    const glm::vec3 reached = obj->transform().position();
    // A local move counts as the same kind as a world move, since both write the object's
    // position. The old handle has to report that it is not running at once, before another frame.
    tl::tweenMoveLocal(*obj, {0, 0, -10}, 1.0f).onComplete([&] { newDone = true; });
    EXPECT_FALSE(old.running());
    // The old tween would have ended here, 1 s after it began. The extra 0.6 s then carries the
    // new one past its own end.
    seconds(0.5);
    seconds(0.6);
    EXPECT_FALSE(oldDone) << "a replaced tween never completes";
    EXPECT_TRUE(newDone);
    EXPECT_EQ(obj->transform().position(), glm::vec3(0, 0, -10));
    EXPECT_GT(reached.x, 0.0f);
}

TEST_F(TweensTest, ReplacementAlsoDropsATweenStillInItsDelay) {
    bool oldDone = false;
    // Left alone, this one would scale from 1.0 s to 1.5 s and leave the object at 3. Running for
    // 2 s covers that whole span, so a delayed tween that survived replacement would show.
    tl::tweenScale(*obj, {3, 3, 3}, 0.5f).setDelay(1.0f).onComplete([&] { oldDone = true; });
    tl::tweenScale(*obj, {2, 2, 2}, 0.5f);
    seconds(2.0);
    EXPECT_FALSE(oldDone);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweensTest, TweensOfDifferentKindsOrObjectsRunSideBySide) {
    tl::GameObject* other = world.object("Other");
    int done = 0;
    // One counter serves all five completions, so a tween that wrongly displaced another would
    // leave the total short of five.
    auto count = [&] { ++done; };
    tl::tweenMove(*obj, {1, 0, 0}, 0.5f).onComplete(count);
    tl::tweenRotate(*obj, glm::vec3(0, 90, 0), 0.5f).onComplete(count);
    tl::tweenScale(*obj, {2, 2, 2}, 0.5f).onComplete(count);
    // The punch is a rotation on the other object, so it competes neither with that object's move
    // nor with the rotation of obj.
    tl::tweenPunchRotation(*other, {0, 0, 3}, 0.5f).onComplete(count);
    tl::tweenMove(*other, {5, 0, 0}, 0.5f).onComplete(count);
    seconds(0.5);
    EXPECT_EQ(done, 5);
}

TEST_F(TweensTest, ValueTweensReplaceEachOtherOnlyOnTheSameChannel) {
    // Each starts at -1, outside the ranges tweened below, so a value still at -1 proves that its
    // setter was not called even once.
    float a = -1, b = -1, alpha = -1;
    glm::vec4 colour{-1};
    bool firstDone = false;
    tl::tweenValue(*obj, 0.0f, 1.0f, 0.5f, [&](float v) { a = v; }).onComplete([&] {
        firstDone = true;
    });
    tl::tweenValue(*obj, 0.0f, 2.0f, 0.5f, [&](float v) { b = v; }); // same object, same channel
    // The trailing name puts this tween on a channel of its own. Without it, it would replace the
    // 0 to 2 tween above, which uses the default channel.
    tl::tweenValue(
        *obj, 0.0f, 3.0f, 0.5f, [&](float v) { alpha = v; }, "intensity");
    tl::tweenColor(*obj, glm::vec4(0), glm::vec4(1, 0.5f, 0.25f, 1), 0.5f,
                   [&](const glm::vec4& c) { colour = c; });
    seconds(0.5);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(a, -1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(alpha, 3.0f);
    EXPECT_EQ(colour, glm::vec4(1, 0.5f, 0.25f, 1));

    // An alpha fade shares the colour channel.
    tl::TweenHandle fade = tl::tweenColor(*obj, glm::vec4(0), glm::vec4(1), 1.0f,
                                          [&](const glm::vec4& c) { colour = c; });
    tl::tweenAlpha(*obj, 1.0f, 0.0f, 1.0f, [&](float v) { alpha = v; });
    EXPECT_FALSE(fade.running());
}

TEST_F(TweensTest, ValueTweenHandsEveryFrameTheEasedValue) {
    std::vector<float> seen;
    // 0.8 s is 51.2 frames, so the last step overshoots the end. The final value still has to be
    // exactly 0, which means the progress is clamped before the setter sees it.
    tl::tweenValue(*obj, 1.0f, 0.0f, 0.8f, [&](float v) {
        seen.push_back(v);
    }).setEase(Ease::Linear);
    glm::vec3 v3{0};
    // The "v3" channel keeps this from replacing the float tween on the same object. Halfway, at
    // 0.25 s, its y is 4 * 0.5 = 2.
    tl::tweenValue(
        *obj, glm::vec3(0), glm::vec3(2, 4, 6), 0.5f, [&](const glm::vec3& v) { v3 = v; }, "v3")
        .setEase(Ease::Linear);
    seconds(0.25);
    EXPECT_NEAR(v3.y, 2.0f, 1e-4f);
    seconds(1.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.0f);
    // The comparison is strict, so it also fails if the setter is handed the same value twice, for
    // instance a second 0 after the end.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i], seen[i - 1]);
    EXPECT_EQ(v3, glm::vec3(2, 4, 6));
}

// [SECTION] Loops, rotations and paths

TEST_F(TweensTest, RestartLoopsPlayTheirCountThenComplete) {
    int done = 0;
    // For Restart the count is the number of plays, so two plays of 1 s finish at 2 s. The second
    // one jumps back to x = 0 and does not go on from 10.
    tl::tweenMove(*obj, {10, 0, 0}, 1.0f)
        .setEase(Ease::Linear)
        .setLoop(LoopType::Restart, 2)
        .onComplete([&] { ++done; });
    seconds(0.5);
    EXPECT_NEAR(x(obj), 5.0f, 1e-4f);
    // 1.25 s in all: one full play and a quarter of the next, hence 10 * 0.25 = 2.5.
    seconds(0.75);
    EXPECT_NEAR(x(obj), 2.5f, 1e-4f) << "the second play starts again from the start";
    seconds(0.75 - kFrame);
    EXPECT_EQ(done, 0);
    seconds(kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(x(obj), 10.0f);
}

TEST_F(TweensTest, PingPongGoesThereAndBackAndEndsAtTheStart) {
    int done = 0;
    // For PingPong a count of 1 means one trip there and back, so the tween lasts 2 s although its
    // duration is 1 s.
    tl::tweenMove(*obj, {10, 0, 0}, 1.0f)
        .setEase(Ease::Linear)
        .setLoop(LoopType::PingPong, 1)
        .onComplete([&] { ++done; });
    seconds(0.5);
    EXPECT_NEAR(x(obj), 5.0f, 1e-4f);
    // At 1.25 s a quarter of the way back is done: 10 * (1 - 0.25) = 7.5. Half a second later it
    // is 10 * (1 - 0.75) = 2.5.
    seconds(0.75);
    EXPECT_NEAR(x(obj), 7.5f, 1e-4f) << "on the way back";
    seconds(0.5);
    EXPECT_NEAR(x(obj), 2.5f, 1e-4f);
    EXPECT_EQ(done, 0);
    seconds(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(x(obj), 0.0f);
}

TEST_F(TweensTest, EndlessPingPongNeverCompletes) {
    bool done = false;
    tl::TweenHandle h = tl::tweenRotateLocal(*obj, glm::vec3(0, 40, 0), 1.0f)
                            .setDelay(0.5f)
                            .setEase(Ease::Linear)
                            .setLoop(LoopType::PingPong)
                            .onComplete([&] { done = true; });
    seconds(0.5 + 10.25); // ten passes, then a quarter of the eleventh (forward)
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 10.0f, 1e-2f);
    // Now a quarter into the twelfth pass, which runs backwards: 40 * (1 - 0.25) = 30. A forward
    // pass would show 10 again.
    seconds(1.0);
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 30.0f, 1e-2f);
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.running());
    h.cancel();
    EXPECT_FALSE(h.running());
}

TEST_F(TweensTest, RotateToTurnsTheShortWayAndRotateByAnyAngle) {
    tl::tweenRotate(*obj, glm::vec3(0, 90, 0), 0.5f);
    seconds(0.5);
    EXPECT_NEAR(obj->transform().forward().x, 1.0f, 1e-5f);

    tl::GameObject* cam = world.object("Cam");
    // 540 degrees ends at the same orientation as 180. Turning the short way would put the object
    // at 90 degrees at half time, so the 270 read below tells the two apart.
    tl::tweenRotateBy(*cam, {0, 1, 0}, 540.0f, 1.0f).setEase(Ease::Linear);
    seconds(0.5);
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 270.0f, 1e-2f)
        << "half of 540 degrees, not the short way";
    seconds(0.5);
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 180.0f, 1e-2f);

    // About its own axis: a camera pitched down turns about its tilted vertical.
    tl::GameObject* tilted = world.object("Tilted");
    tilted->transform().setLocalEulerAngles({30, 0, 0});
    // Turning about the object's own vertical leaves that axis where it was, so it can be compared
    // before and after. A turn about the world's vertical would swing it round.
    const glm::vec3 ownUp = tilted->transform().up();
    tl::tweenRotateBy(*tilted, {0, 1, 0}, 36.0f, 2.0f);
    seconds(2.0);
    EXPECT_NEAR(glm::dot(tilted->transform().up(), ownUp), 1.0f, 1e-5f);
    // The turn is multiplied on the right, which applies it in the object's own tilted frame.
    const glm::quat expected = tl::Transform::quatFromEuler({30, 0, 0}) *
                               glm::angleAxis(glm::radians(36.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(tilted->transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(TweensTest, RotateToAWorldRotationUnderATurnedParent) {
    obj->transform().setEulerAngles({0, 45, 0});
    tl::GameObject* gate = world.object("Gate", obj);
    gate->transform().setLocalEulerAngles({0, 0, 90});
    // The target equals the parent's own world rotation, so the gate has to end with no local
    // rotation at all. Taking the target as local would leave it at 90 degrees in the world.
    tl::tweenRotate(*gate, glm::vec3(0, 45, 0), 0.5f);
    seconds(0.5);
    EXPECT_NEAR(gate->transform().eulerAngles().z, 0.0f, 1e-2f);
    EXPECT_NEAR(gate->transform().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(std::abs(glm::dot(gate->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                1e-5f);
}

TEST_F(TweensTest, PunchRotationShakesAndReturnsToTheStart) {
    obj->transform().setLocalEulerAngles({0, 20, 0});
    const glm::quat start = obj->transform().localRotation();
    float largest = 0.0f;
    bool crossed = false;
    float previous = 0.0f;
    tl::tweenPunchRotation(*obj, {0, 0, 3}, 1.1f).setEase(Ease::InOutElastic);
    // 70 frames are 1.09375 s, just short of the 1.1 s duration, so the samples cover the shake
    // and the end is left for the last step.
    for (int i = 0; i < 70; ++i) {
        world.frames(1, kFrame);
        float z = obj->transform().localEulerAngles().z;
        // The angle is expected between 0 and 360, so a swing to -3 reads as 357. It is brought
        // back to a signed angle here, otherwise the largest swing would look enormous.
        if (z > 180.0f) z -= 360.0f;
        largest = std::max(largest, std::abs(z));
        // The product is negative when the sign changed between two frames. The initial 0 keeps
        // the first frame from counting as a crossing.
        if (previous * z < 0.0f) crossed = true;
        previous = z;
    }
    EXPECT_GT(largest, 1.5f);
    EXPECT_LT(largest, 3.5f) << "3 degrees, give or take the elastic ease's dip below 0";
    EXPECT_TRUE(crossed) << "a shake swings both ways";
    seconds(0.1);
    EXPECT_NEAR(std::abs(glm::dot(obj->transform().localRotation(), start)), 1.0f, 1e-6f);
}

TEST_F(TweensTest, PathMoveGoesThroughThePointsFacingAlongThePath) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 20}};
    // A second copy of the curve, built from the same points, whose length gives the expected
    // travel for each frame.
    const tl::TweenPath curve(points);
    bool done = false;
    tl::tweenPath(*obj, points, 3.0f)
        .setOrientToPath()
        .setEase(Ease::Linear)
        .setLoop(LoopType::PingPong, 1)
        .onComplete([&] { done = true; });

    std::vector<glm::vec3> at, facing;
    // Entry 0 is taken before any frame runs, so index i is the state after i frames: the far end
    // is at 3 * 64 and the finish at 6 * 64.
    at.push_back(obj->transform().position());
    facing.push_back(obj->transform().forward());
    for (int i = 0; i < 6 * 64; ++i) {
        world.frames(1, kFrame);
        at.push_back(obj->transform().position());
        facing.push_back(obj->transform().forward());
    }
    EXPECT_TRUE(done);
    // The curve is a little over 34 units long and is covered in 192 frames, about 0.18 a frame,
    // so 0.3 leaves room for one step and not for two.
    EXPECT_LT(glm::distance(at[1], points[0]), 0.3f);
    EXPECT_EQ(at[3 * 64], points.back()) << "at the last point when the first pass ends";
    EXPECT_EQ(at.back(), points.front()) << "and back at the first one after the ping-pong";

    // Every point is passed: within half a frame's travel.
    const float step = curve.length() / (3.0f * 64.0f);
    for (const glm::vec3& p : points) {
        float nearest = 1e9f;
        for (const glm::vec3& q : at)
            nearest = std::min(nearest, glm::distance(p, q));
        // Samples lie one step apart along the curve, so the nearest is at most half a step from a
        // point. The extra hundredth absorbs rounding.
        EXPECT_LT(nearest, step * 0.51f) << p.x << "," << p.z;
    }
    // Constant speed under a linear ease, and forward along the way travelled, both ways.
    for (std::size_t i = 2; i + 1 < at.size(); ++i) {
        // At the far end the samples on either side lie at nearly the same place, one going out
        // and one coming back. Their difference is close to zero and has no usable direction.
        if (i == 3 * 64 || i == 3 * 64 + 1) continue; // the turn at the far end
        // Measured from the previous sample to the next, so it spans two frames, which is why the
        // expected length is twice the step.
        const glm::vec3 travel = at[i + 1] - at[i - 1];
        EXPECT_NEAR(glm::length(travel), 2.0f * step, step * 0.05f) << "frame " << i;
        EXPECT_GT(glm::dot(facing[i], glm::normalize(travel)), 0.995f) << "frame " << i;
    }
    // The last leg runs from (10, 0, 10) to (0, 0, 20), which is the direction (-1, 0, 1) once
    // scaled. The tolerance is wide because the curve need not be parallel to that leg.
    EXPECT_NEAR(glm::dot(facing[3 * 64 - 1], glm::vec3(-1, 0, 1) / std::sqrt(2.0f)), 1.0f, 0.05f);
}

TEST_F(TweensTest, AnUprightPathWalkerClimbsAStepWithoutLeaning) {
    // Up a platform step: 0.9 m in one metre, as passengers climb into a coach.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 2}, {0, 0.9f, 3}, {1.5f, 0.9f, 3.5f}};
    tl::tweenPath(*obj, points, 1.0f).setOrientToPathUpright().setEase(Ease::Linear);
    float highestClimb = 0.0f;
    for (int i = 0; i < 64; ++i) {
        const float y0 = obj->transform().position().y;
        world.frames(1, kFrame);
        // Records the steepest rise in a frame. Without it the two level checks below would also
        // pass for an object that stayed on flat ground.
        highestClimb = std::max(highestClimb, obj->transform().position().y - y0);
        EXPECT_NEAR(obj->transform().up().y, 1.0f, 1e-4f) << "frame " << i;
        EXPECT_NEAR(obj->transform().forward().y, 0.0f, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(highestClimb, 0.0f) << "the walk did climb";
    // The last leg goes from (0, 0.9, 3) to (1.5, 0.9, 3.5), so its direction is (1.5, 0, 0.5)
    // with no rise.
    EXPECT_GT(glm::dot(obj->transform().forward(), glm::normalize(glm::vec3(1.5f, 0, 0.5f))), 0.9f)
        << "and turned along the last leg";
}
TEST_F(TweensTest, PathCurvesPassExactlyThroughTheirPoints) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {-2, 3, 5}, {-2, 3, 9}};
    for (tl::PathMode mode : {tl::PathMode::CatmullRom, tl::PathMode::Linear}) {
        const tl::TweenPath path(points, mode);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A round trip: the fraction at which point i lies is turned back into a position,
            // which has to be the point itself in both modes.
            const glm::vec3 p = path.pointAt(path.fractionOfPoint(i));
            EXPECT_LT(glm::distance(p, points[i]), 1e-4f) << "point " << i;
        }
    }
    const tl::TweenPath straight(points, tl::PathMode::Linear);
    // The four legs measure 4, 3, the diagonal (-6, 0, 5) with length sqrt(61), and 4, about 18.81
    // in all.
    EXPECT_NEAR(straight.length(), 4 + 3 + std::sqrt(36.0f + 25.0f) + 4, 1e-4f);
    // One hundredth of the length is about 0.19 units, still well inside the first leg, which runs
    // along x.
    EXPECT_EQ(straight.tangentAt(0.01f), glm::vec3(1, 0, 0));
    const tl::TweenPath curved(points);
    // Straight legs are the shortest way through a list of points, so a curve that bends between
    // them has to be longer.
    EXPECT_GT(curved.length(), straight.length());
}

TEST_F(TweensTest, LinearPathModeCutsTheCorners) {
    tl::tweenPath(*obj, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 2.0f)
        .setPathMode(tl::PathMode::Linear)
        .setEase(Ease::Linear);
    // The path is 20 units long and takes 2 s, so the object travels 10 units a second. It stands
    // exactly on the corner after 1 s and halfway up the second leg after 1.5 s.
    seconds(1.0);
    EXPECT_LT(glm::distance(obj->transform().position(), glm::vec3(10, 0, 0)), 1e-4f);
    seconds(0.5);
    EXPECT_LT(glm::distance(obj->transform().position(), glm::vec3(10, 0, 5)), 1e-4f);
}

// [SECTION] Time scale, lifetimes, completion and cancelling

TEST_F(TweensTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    tl::GameObject* fader = world.object("Fader");
    float alpha = 0.0f;
    bool gameDone = false, realDone = false;
    tl::tweenMove(*obj, {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] {
        gameDone = true;
    });
    tl::tweenAlpha(*fader, 0.0f, 1.0f, 1.0f, [&](float a) { alpha = a; })
        .setRealTime()
        .setEase(Ease::Linear)
        .onComplete([&] { realDone = true; });
    seconds(0.25);
    world.engine.time().setTimeScale(0.0f);
    // Half a second of real time with game time stopped: the move stays at the 2.5 it reached
    // before the pause while the fade goes from 0.25 to 0.75.
    seconds(0.5);
    EXPECT_NEAR(x(obj), 2.5f, 1e-4f) << "paused";
    EXPECT_NEAR(alpha, 0.75f, 1e-4f);
    seconds(0.25);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);

    world.engine.time().setTimeScale(0.5f);
    // One real second at half scale is 0.5 s of game time, so the move goes from 2.5 to 7.5. The
    // last 0.25 s of game time then takes another 0.5 s.
    seconds(1.0);
    EXPECT_NEAR(x(obj), 7.5f, 1e-4f) << "slowed to half speed";
    seconds(0.5);
    EXPECT_TRUE(gameDone);
}

TEST_F(TweensTest, ADestroyedObjectsTweenIsDroppedSilently) {
    bool done = false;
    float value = 0.0f;
    tl::tweenMove(*obj, {10, 0, 0}, 0.5f).onComplete([&] { done = true; });
    tl::tweenValue(*obj, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    seconds(0.25);
    world.engine.destroy(obj);
    world.frames(1, kFrame); // the destroy is carried out at the end of this frame
    // Read after the frame that carries out the destroy, because the setter may still run during
    // that frame. From here on the value has to stay put.
    const float before = value;
    seconds(1.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(value, before);
    EXPECT_EQ(tweens().count(), 0u);
    // Dropping the tween is normal behaviour and not a fault, so the log must hold no line at
    // error level.
    for (const auto& line : world.engine.log().lines())
        EXPECT_NE(line.level, tl::LogLevel::Error) << line.text;
}

TEST_F(TweensTest, ATweenBoundToAComponentEndsWithIt) {
    auto* owner = obj->addComponent<TweenRecorder>();
    int calls = 0;
    // The tween runs on obj but its life is tied to the component. The object itself survives this
    // test, so the component's end alone has to stop the calls.
    tl::tweenValue(*obj, 0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).bindTo(*owner);
    seconds(0.25);
    world.engine.destroy(owner);
    world.frames(1, kFrame);
    const int before = calls;
    seconds(1.0);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(tweens().isTweening(*obj));
}

TEST_F(TweensTest, CompletionByMethodName) {
    Journal journal;
    auto* passenger =
        obj->addComponent<TweenRecorder>([&](TweenRecorder& r) { r.journal = &journal; });
    tl::tweenPath(*obj, {{0, 0, 0}, {0, 0, 5}}, 0.5f)
        .setDelay(0.125f)
        .setOrientToPath()
        .onComplete(*passenger, "HideChild");
    // An unknown name does not stop the test or the tween. This one ends at 0.2 s, before the
    // first check, so that check also shows that it wrote nothing to the journal.
    tl::tweenScale(*obj, {2, 2, 2}, 0.2f).onComplete(*passenger, "NoSuchMethod");
    // The path tween lasts 0.125 + 0.5 = 0.625 s, so at 0.5 s its completion is still to come.
    seconds(0.5);
    EXPECT_TRUE(journal.empty());
    seconds(0.125);
    EXPECT_EQ(journal, Journal{"HideChild"});

    // A destroyed target is skipped; the tween itself still finishes.
    tl::GameObject* other = world.object("Other");
    auto* gone =
        other->addComponent<TweenRecorder>([&](TweenRecorder& r) { r.journal = &journal; });
    tl::tweenMove(*obj, {1, 1, 1}, 0.5f).onComplete(*gone, "HideChild");
    world.engine.destroy(other);
    seconds(1.0);
    EXPECT_EQ(journal, Journal{"HideChild"});
    EXPECT_EQ(obj->transform().position(), glm::vec3(1, 1, 1));
}

TEST_F(TweensTest, CompletionCodeMayStartReplaceAndCancelTweens) {
    // A walk in three legs, each started by the previous one's completion, on the same object.
    std::vector<glm::vec3> legs = {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    Journal journal;
    // Held in a std::function so that the lambda can call itself by name. It is captured by
    // reference and has to outlive the tweens, which it does as a local of this test.
    std::function<void(std::size_t)> walk = [&](std::size_t i) {
        if (i == legs.size()) return journal.push_back("home");
        // The index is captured by value because this call has returned long before the completion
        // runs. The three legs take 0.25 s each, 0.75 s in all, inside the 1 s run below.
        tl::tweenMove(*obj, legs[i], 0.25f).onComplete([&, i] {
            journal.push_back("leg" + std::to_string(i));
            walk(i + 1);
        });
    };
    walk(0);

    // Many tweens ending in the same frame, each starting more: the list grows mid-pass.
    std::vector<tl::GameObject*> crowd;
    int finished = 0;
    for (int i = 0; i < 50; ++i) {
        tl::GameObject* o = world.object("P" + std::to_string(i));
        crowd.push_back(o);
        // The object pointer is captured by value, since the loop variable is gone by the time the
        // completion runs.
        tl::tweenScale(*o, {2, 2, 2}, 0.25f).onComplete([&, o] {
            // Four separate channels keep these from replacing each other, so with the move each
            // object adds five tweens, 250 for the whole crowd in one frame.
            for (int k = 0; k < 4; ++k)
                tl::tweenValue(
                    *o, 0.0f, 1.0f, 0.25f, [](float) {}, "c" + std::to_string(k));
            tl::tweenMove(*o, {0, 1, 0}, 0.25f).onComplete([&] { ++finished; });
        });
    }
    // One that cancels everything of another object, including a tween later in this pass.
    tl::GameObject* victim = world.object("Victim");
    bool victimDone = false;
    // This tween and the victim's last equally long and end in the same frame. It is started
    // first, so its completion can cancel the other before that one completes.
    tl::tweenScale(*world.object("Killer"), {2, 2, 2}, 0.25f).onComplete([&] {
        tweens().cancelAll(*victim);
    });
    tl::tweenScale(*victim, {2, 2, 2}, 0.25f).onComplete([&] { victimDone = true; });

    seconds(1.0);
    EXPECT_EQ(journal, (Journal{"leg0", "leg1", "leg2", "home"}));
    EXPECT_EQ(obj->transform().position(), legs.back());
    EXPECT_EQ(finished, 50);
    EXPECT_FALSE(victimDone);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweensTest, CancelByIdByObjectAndByKind) {
    tl::TweenHandle move = tl::tweenMove(*obj, {1, 0, 0}, 1.0f);
    tl::tweenScale(*obj, {2, 2, 2}, 1.0f);
    tl::tweenRotate(*obj, glm::vec3(0, 90, 0), 1.0f);
    tl::GameObject* other = world.object("Other");
    tl::tweenMove(*other, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(tweens().isTweening(*obj, tl::TweenKind::Move));
    EXPECT_EQ(tweens().count(), 4u);

    tweens().cancel(move.id());
    EXPECT_FALSE(tweens().isTweening(*obj, tl::TweenKind::Move));
    // Takes away the scale but leaves the rotation, so the object still counts as tweening until
    // the plain cancelAll below.
    tweens().cancelAll(*obj, tl::TweenKind::Scale);
    EXPECT_TRUE(tweens().isTweening(*obj));
    seconds(0.25);
    // The scale tween was cancelled before a frame ran, so this has to stay the same for the rest
    // of the test. The move to (1, 0, 0) likewise must leave no trace.
    const glm::vec3 scale = obj->transform().localScale();
    tweens().cancelAll(*obj);
    EXPECT_FALSE(tweens().isTweening(*obj));
    EXPECT_TRUE(tweens().isTweening(*other));
    seconds(1.0);
    EXPECT_EQ(obj->transform().position(), glm::vec3(0));
    EXPECT_EQ(obj->transform().localScale(), scale);
    EXPECT_EQ(other->transform().position(), glm::vec3(1, 0, 0));
    // Setting up a finished tween does nothing.
    move.setDelay(3.0f).setEase(Ease::Linear).onComplete([] { FAIL(); });
}

TEST_F(TweensTest, ZeroDurationEndsOnTheNextFrame) {
    bool done = false;
    // Restart without a count would otherwise repeat without end. With no duration there is
    // nothing to repeat, so the tween applies its target and completes after one frame.
    tl::tweenMove(*obj, {3, 0, 0}, 0.0f).setLoop(LoopType::Restart).onComplete([&] {
        done = true;
    });
    world.frames(1, kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(x(obj), 3.0f);
}

TEST_F(TweensTest, AThrowingSetterIsLoggedAndDropped) {
    int calls = 0;
    // Runs for half of its 1 s, about 32 frames, yet the setter may be called just once: the first
    // exception removes the tween.
    tl::tweenValue(*obj, 0.0f, 1.0f, 1.0f, [&](float) {
        ++calls;
        throw std::runtime_error("boom");
    });
    seconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error, "boom"));
    EXPECT_EQ(world.engine.exceptions().countOf("tween"), 1);
    world.engine.exceptions().clear();
    EXPECT_EQ(tweens().count(), 0u);
}

} // namespace
