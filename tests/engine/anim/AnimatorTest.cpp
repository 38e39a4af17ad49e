/*
 * Runs animators inside a small test world and checks that state machines, their parameters and
 * the clips they play behave together. A controller definition lists parameters, states and
 * transitions; an animator is given it, is driven by triggers, bools, ints and floats, and is then
 * stepped by frames or seconds. Parameters are set first and take effect on a later frame, so a
 * check of the state follows a step. The sliding door definition is shared by several tests, while
 * faulty definitions are compiled directly and must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"

using testing_support::World;

namespace {

using tl::AnimConditionDef;
using tl::AnimParamType;
using tl::ConditionMode;

// With `seconds` at 0 a single key is written, so the clip holds `fromX` and `toX` goes unused. An
// empty path moves the animator's own object.
std::shared_ptr<const tl::TransformClip> slide(float fromX, float toX, float seconds,
                                               std::string path = "") {
    tl::ClipTrack track;
    track.path = std::move(path);
    track.positions = {{0.0f, {fromX, 0, 0}}};
    if (seconds > 0.0f) track.positions.push_back({seconds, {toX, 0, 0}});
    return std::make_shared<tl::TransformClip>(std::vector<tl::ClipTrack>{track});
}

// A sliding door: Closed -Open-> Opening -(end)-> Open -Close-> Closing -(end)-> Closed.
tl::AnimatorControllerDef doorController() {
    // FaultyControllersAreRejectedWithTheirFault spoils this definition by index (`states[0]`,
    // `transitions[0]`, `transitions[1]`), so reordering the lists changes what those cases break.
    // No default state is named, and the door starts in the first one listed.
    tl::AnimatorControllerDef d;
    d.parameters = {{"Open", AnimParamType::Trigger, 0}, {"Close", AnimParamType::Trigger, 0}};
    // The sliding clips are 1 s long but their states last 0.5 s, so the clip is squeezed into the
    // state: 0.25 s in, the door is at x 0.5.
    d.states = {{.name = "Closed", .clip = slide(0, 0, 0)},
                {.name = "Opening", .duration = 0.5f, .clip = slide(0, 1, 1)},
                {.name = "Open", .clip = slide(1, 1, 0)},
                {.name = "Closing", .duration = 0.5f, .clip = slide(1, 0, 1)}};
    d.transitions = {
        {.from = "Closed", .to = "Opening", .conditions = {{"Open", ConditionMode::If, 0}}},
        {.from = "Opening", .to = "Open", .exitTime = 1.0f},
        {.from = "Open", .to = "Closing", .conditions = {{"Close", ConditionMode::If, 0}}},
        {.from = "Closing", .to = "Closed", .exitTime = 1.0f}};
    return d;
}

struct DoorWorld : World {
    DoorWorld() {
        door = object("Door");
        anim = door->addComponent<tl::Animator>(
            [](tl::Animator& a) { a.setController(doorController()); });
    }
    // Tells how far the door has slid: 0 is closed, 1 is open.
    float x() const { return door->transform().localPosition().x; }
    tl::GameObject* door;
    tl::Animator* anim;
};

} // namespace

TEST(Animator, ATriggerFiresItsTransitionOnceAndTheClipMovesTheDoor) {
    DoorWorld w;
    w.frames(1);
    EXPECT_EQ(w.anim->currentStateName(), "Closed");
    w.anim->setTrigger("Open");
    w.frames(1);
    EXPECT_EQ(w.anim->currentStateName(), "Opening");
    EXPECT_FALSE(w.anim->isTriggerSet("Open")) << "used up by the transition";
    w.run(0.25);
    EXPECT_NEAR(w.x(), 0.5f, 0.05f) << "halfway through the slide";
    // 0.25 s and 0.3 s make 0.55 s, just past the 0.5 s of Opening, so its exit time of 1 has been
    // reached.
    w.run(0.3);
    EXPECT_EQ(w.anim->currentStateName(), "Open");
    EXPECT_FLOAT_EQ(w.x(), 1.0f);
    w.run(2.0);
    EXPECT_EQ(w.anim->currentStateName(), "Open") << "nothing fires again without a new trigger";

    // A trigger set while nothing can use it waits: closing while still opening closes once open.
    w.anim->setTrigger("Close");
    w.frames(1);
    ASSERT_EQ(w.anim->currentStateName(), "Closing");
    // Closing has no transition that uses Open, so the trigger stays set. Of the 0.6 s about 0.5 s
    // finishes Closing, and the rest is too short to complete Opening, which is why that state is
    // still seen.
    w.anim->setTrigger("Open");
    w.run(0.6);
    EXPECT_EQ(w.anim->currentStateName(), "Opening")
        << "the waiting Open fired as soon as the door was closed";

    // The door is stopped in mid-slide on purpose: with time running, the next second would carry
    // it on to x 1.
    w.engine.time().setTimeScale(0.0f);
    const float frozen = w.x();
    w.run(1.0);
    EXPECT_FLOAT_EQ(w.x(), frozen) << "animators stand still at time scale 0";
}

TEST(Animator, BoolsAndIntsDriveStates) {
    World w;
    tl::AnimatorControllerDef d;
    d.parameters = {{"Walk", AnimParamType::Bool, 0},
                    {"CurAnim", AnimParamType::Int, 0},
                    {"Transit", AnimParamType::Trigger, 0},
                    {"Speed", AnimParamType::Float, 0}};
    d.states = {{.name = "Standing"}, {.name = "Walking", .loop = true}, {.name = "Running"}};
    using C = tl::AnimConditionDef;
    // A transition without `from` can leave whichever state is current. Both of its conditions
    // must hold, so CurAnim alone changes nothing until Transit is set.
    d.transitions = {
        // The passenger figure's way: a "Transit" trigger picks the state by "CurAnim".
        {.to = "Walking",
         .conditions = {C{"Transit", ConditionMode::If, 0},
                        C{"CurAnim", ConditionMode::Equals, 1}}},
        {.to = "Standing",
         .conditions = {C{"Transit", ConditionMode::If, 0},
                        C{"CurAnim", ConditionMode::Equals, 0}}},
        {.from = "Standing", .to = "Walking", .conditions = {C{"Walk", ConditionMode::If, 0}}},
        // Listed first, so it wins over the one below when both hold.
        {.from = "Walking",
         .to = "Running",
         .conditions = {C{"Speed", ConditionMode::Greater, 2.0f}}},
        {.from = "Walking", .to = "Standing", .conditions = {C{"Walk", ConditionMode::IfNot}}},
    };
    auto* anim = w.object("Figure")->addComponent<tl::Animator>(
        [&](tl::Animator& a) { a.setController(d); });

    anim->setBool("Walk", true);
    w.frames(1);
    EXPECT_EQ(anim->currentStateName(), "Walking");
    // Normalized time keeps counting through the loops instead of wrapping to 0, so it is above 2
    // after 2.5 s.
    w.run(2.5);
    EXPECT_EQ(anim->currentStateName(), "Walking") << "a looping state stays";
    EXPECT_GT(anim->normalizedTime(), 2.0f);
    anim->setBool("Walk", false);
    w.frames(1);
    EXPECT_EQ(anim->currentStateName(), "Standing");

    anim->setInteger("CurAnim", 1);
    anim->setTrigger("Transit");
    w.frames(1);
    EXPECT_EQ(anim->currentStateName(), "Walking");
    // Walk is still false here, so Walking could go to Running or to Standing on the next frame;
    // the order of the list decides for Running.
    anim->setFloat("Speed", 3.0f);
    w.frames(1);
    EXPECT_EQ(anim->currentStateName(), "Running");
    // Running has no transition of its own, so this exit depends on the one without `from`.
    anim->setInteger("CurAnim", 0);
    anim->setTrigger("Transit");
    w.frames(1);
    EXPECT_EQ(anim->currentStateName(), "Standing");
    EXPECT_EQ(anim->getInteger("CurAnim"), 0);
}

TEST(Animator, UnknownOrMistypedParametersAreReportedAndChangeNothing) {
    DoorWorld w;
    w.anim->setTrigger("Opn");
    // Open is a trigger. Had this call set it, the frame below would have taken the door to
    // Opening.
    w.anim->setBool("Open", true);
    EXPECT_FALSE(w.anim->getBool("Close"));
    w.frames(1);
    EXPECT_EQ(w.anim->currentStateName(), "Closed");
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "no parameter named \"Opn\""));
    EXPECT_TRUE(
        w.engine.log().hasContaining(tl::LogLevel::Error, "\"Open\" is a trigger, not a bool"));

    // Said on an inactive object that never woke up: reported once it does.
    tl::GameObject* hidden = w.object("Hidden");
    // Switched off before the animator is added, so the component does not wake and the bad name
    // has to be kept until it does.
    hidden->setActive(false);
    auto* late = hidden->addComponent<tl::Animator>(
        [](tl::Animator& a) { a.setController(doorController()); });
    late->setTrigger("Shut");
    EXPECT_FALSE(w.engine.log().hasContaining(tl::LogLevel::Error, "\"Shut\""));
    hidden->setActive(true);
    // No frame is run in between: activating the object is enough to bring out the report.
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "no parameter named \"Shut\""));
}

TEST(Animator, FaultyControllersAreRejectedWithTheirFault) {
    // `spoil` puts one fault into a sound definition, and `message` is a part of the exception's
    // text, not the whole of it.
    struct Case {
        const char* fault;
        std::function<void(tl::AnimatorControllerDef&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"duplicate state", [](auto& d) { d.states.push_back({.name = "Open"}); },
         "two states are named \"Open\""},
        {"unknown target", [](auto& d) { d.transitions[1].to = "Ajar"; },
         "enters a state that does not exist"},
        {"unknown parameter", [](auto& d) { d.transitions[0].conditions[0].parameter = "Opn"; },
         "not a parameter"},
        {"condition unfit for a trigger",
         [](auto& d) { d.transitions[0].conditions[0].mode = ConditionMode::Greater; },
         "does not suit its type"},
        {"fires every frame", [](auto& d) { d.transitions[1].exitTime.reset(); },
         "would fire every frame"},
        {"no duration",
         [](auto& d) {
             // Both must go: a duration of 0 is accepted when there is a clip to take the length
             // from, as the Swinging state below shows.
             d.states[0].duration = 0;
             d.states[0].clip.reset();
         },
         "positive duration"},
        {"unknown default", [](auto& d) { d.defaultState = "Ajar"; }, "default state"},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so faults do not pile up.
        tl::AnimatorControllerDef d = doorController();
        c.spoil(d);
        try {
            tl::AnimatorController::compile(d);
            ADD_FAILURE() << c.fault << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.fault << ": " << e.what();
        }
    }
    // Key times must not run backwards, here from 1 s to 0.5 s; the clip's own constructor refuses
    // them before a controller is involved.
    EXPECT_THROW(tl::TransformClip({tl::ClipTrack{"", {{1.0f, {}}, {0.5f, {}}}, {}}}),
                 std::invalid_argument);
}

TEST(Animator, AClipPosesNamedChildrenAndReportsMissingOnesOnce) {
    World w;
    tl::GameObject* door = w.object("Door");
    // Frame is made under the door and Panel under Frame, giving the path "Frame/Panel" as counted
    // from the animator's object.
    tl::GameObject* panel = w.object("Panel", w.object("Frame", door));
    tl::ClipTrack swing{
        "Frame/Panel",
        {},
        {tl::rotationKeyFromEuler(0, {0, 0, 0}), tl::rotationKeyFromEuler(1, {0, 90, 0})}};
    tl::ClipTrack ghost{"Frame/Ghost", {{0, {1, 1, 1}}}, {}};
    auto clip = std::make_shared<tl::TransformClip>(std::vector<tl::ClipTrack>{swing, ghost});
    tl::AnimatorControllerDef d;
    // Duration 0 takes the clip's length, 1 s, so the panel turns 90 degrees a second: 45 after
    // 0.5 s.
    d.states = {{.name = "Swinging", .duration = 0.0f, .loop = true, .clip = clip}};
    door->addComponent<tl::Animator>([&](tl::Animator& a) { a.setController(d); });

    w.run(0.5);
    EXPECT_NEAR(panel->transform().localEulerAngles().y, 45.0f, 1.5f);
    w.run(0.75); // 1.25 s: the loop has come round to a quarter
    EXPECT_NEAR(panel->transform().localEulerAngles().y, 22.5f, 1.5f);
    // The missing child is met on frame after frame and again after the loop restarts, yet the
    // error is logged once.
    EXPECT_EQ(
        w.engine.log().count(
            tl::LogLevel::Error,
            "Animator on Door: the clip of \"Swinging\" animates \"Frame/Ghost\", which is not "
            "below the object"),
        1u);
}
