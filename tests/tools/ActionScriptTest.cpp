/*
 * Checks timed action scripts in two stages: parsing text into a list of actions, then replaying
 * such a list against a running engine. The parsing tests feed string streams to
 * tools::parseActionScript and compare the actions or the error text. The replay tests use
 * ButtonScreen, whose play() hands the parsed script to a ScriptedInput and calls its beforeFrame
 * ahead of each engine step, so that input is in place when the frame runs. The results are read
 * back from two lists: the names of pressed buttons and the points where touches began.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "EngineFixture.h"
#include "content/UiKit.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "tools/ActionScript.h"
#include "tools/ScriptedInput.h"

TEST(ActionScript, ReadsEveryActionInTimeOrder) {
    // The throttle at 2 s is written before the horn at 1.5 s, so finding the horn at index 0 and
    // the throttle at index 1 shows sorting by time rather than file order. The comment and the
    // blank line give no action: 14 lines, 12 actions.
    std::istringstream in("# drive to the first stop\n"
                          "2 throttle 0.8\n"
                          "1.5 horn on\n"
                          "\n"
                          "30 brake\n"
                          "31 turn left\n"
                          "40 pause off\n"
                          "41 click PlayButton\n"
                          "42 tap 640 400\n"
                          "43 key Space down\n"
                          "44 pad DpadLeft up\n"
                          "45 axis RightTrigger 0.25\n"
                          "46 back\n"
                          "47 touch 3 move 100 200\n");
    tools::ActionScript script;
    std::string error;
    ASSERT_TRUE(tools::parseActionScript(in, script, error)) << error;
    ASSERT_EQ(script.actions.size(), 12u);
    EXPECT_EQ(script.actions[7].kind, tools::Action::Kind::Key);
    EXPECT_EQ(script.actions[7].name, "Space");
    EXPECT_TRUE(script.actions[7].on);
    EXPECT_EQ(script.actions[8].kind, tools::Action::Kind::Pad);
    EXPECT_FALSE(script.actions[8].on);
    EXPECT_DOUBLE_EQ(script.actions[9].value, 0.25);
    EXPECT_EQ(script.actions[10].kind, tools::Action::Kind::Back);
    EXPECT_EQ(script.actions[11].finger, 3);
    EXPECT_EQ(script.actions[11].phase, tools::Action::Phase::Move);
    EXPECT_DOUBLE_EQ(script.actions[11].value2, 200);
    EXPECT_EQ(script.actions[0].kind, tools::Action::Kind::Horn);
    EXPECT_TRUE(script.actions[0].on);
    EXPECT_DOUBLE_EQ(script.actions[1].value, 0.8);
    // A left turn is held as -1 in turn, not as a name.
    EXPECT_EQ(script.actions[3].turn, -1);
    EXPECT_EQ(script.actions[5].name, "PlayButton");
    EXPECT_DOUBLE_EQ(script.actions[6].value2, 400);
}

TEST(ActionScript, AMalformedLineIsNamedByItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 throttle\n", "line 1: throttle takes a value from 0 to 1"},
        {"1 brake\nsoon brake\n", "line 2: the time must be a number"},
        {"1 horn loud\n", "line 1: horn takes on or off"},
        {"\n\n3 jump\n", "line 3: unknown action 'jump'"},
        {"1 throttle 1.5\n", "line 1: throttle takes a value from 0 to 1"},
        {"-1 brake\n", "line 1: the time must be"},
        {"2 door now\n", "line 1: door takes no argument"},
        {"1 click\n", "line 1: click takes the name of an object"},
        {"1 click Next Button\n", "line 1: click takes the name of an object"},
        {"1 tap 640\n", "line 1: tap takes X from 0 to 1280 and Y from 0 to 800"},
        {"1 tap 1281 10\n", "line 1: tap takes X from 0 to 1280"},
        {"1 tap 10 -1\n", "line 1: tap takes X from 0 to 1280"},
        {"1 key Hyper down\n", "line 1: key takes a key name"},
        {"1 key W sideways\n", "line 1: key takes a key name"},
        {"1 pad Z down\n", "line 1: pad takes a button name"},
        {"1 axis RightTrigger 2\n", "line 1: axis takes an axis name"},
        {"1 axis Throttle 0.5\n", "line 1: axis takes an axis name"},
        {"1 back now\n", "line 1: back takes no argument"},
        {"1 touch 10 down 5 5\n", "line 1: touch takes a finger from 0 to 9"},
        {"1 touch 1 press 5 5\n", "line 1: touch takes a finger"},
        {"1 touch 1 down 5\n", "line 1: touch takes a finger"},
    };
    for (auto [text, expected] : cases) {
        std::istringstream in(text);
        tools::ActionScript script;
        std::string error;
        EXPECT_FALSE(tools::parseActionScript(in, script, error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << "got: " << error;
    }
}

namespace {

// Notes where fingers touch the screen, as game code that reads touches sees them.
class TouchRecorder : public tl::Behaviour<TouchRecorder> {
  public:
    // Belongs to the ButtonScreen and must be set before the first update, which writes through it
    // unchecked.
    std::vector<glm::vec2>* seen = nullptr;
    void update() override {
        const tl::Input& input = engine().system<tl::Input>();
        for (int i = 0; i < input.touchCount(); ++i)
            if (input.getTouch(i).phase == tl::TouchPhase::Began)
                seen->push_back(input.getTouch(i).position);
    }
};

// Two buttons side by side on a screen of their own, and a hidden one; each press is counted.
struct ButtonScreen {
    // Offsets are from the centre of the screen: at 1280 x 800, Right is centred on (940, 400) and
    // Left on (340, 400). Hidden shares Left's place but is switched off below.
    ButtonScreen() {
        tl::Scene& s = world.scene();
        tl::GameObject* canvas = content::ui::canvas(s, "Canvas");
        for (const char* name : {"Left", "Right", "Hidden"}) {
            const glm::vec2 at =
                std::string(name) == "Right" ? glm::vec2(300, 0) : glm::vec2(-300, 0);
            tl::Button* b =
                content::ui::button(s, canvas, name, {0.5f, 0.5f}, at, {200, 100}, "button");
            // The lambda keeps this, so a ButtonScreen must stay where it was built.
            b->addOnClick([this, name] { presses.push_back(name); });
        }
        world.engine.find("Hidden")->setActive(false);
        world.object("Touches")->addComponent<TouchRecorder>(
            [this](TouchRecorder& r) { r.seen = &touches; });
    }
    // Script time starts at 0 on each call. A script that does not parse ends this call, not the
    // calling test.
    void play(const std::string& text, double seconds) {
        std::istringstream in(text);
        tools::ActionScript script;
        std::string error;
        ASSERT_TRUE(tools::parseActionScript(in, script, error)) << error;
        tools::ScriptedInput input(world.engine, std::move(script));
        const double dt = 1.0 / 60.0;
        for (int frame = 0; frame * dt < seconds; ++frame) {
            input.beforeFrame(frame * dt);
            world.engine.step(dt);
        }
    }
    testing_support::World world;
    std::vector<std::string> presses;
    std::vector<glm::vec2> touches;
};

} // namespace

TEST(ScriptedInput, ClickPressesTheNamedButtonAndSaysWhenNothingOfThatNameIsOnScreen) {
    ButtonScreen screen;
    // Hidden exists but is inactive and Nowhere does not exist; both get the same message with
    // their script line. The click on Left comes last to show that a miss does not stop the
    // replay.
    screen.play("0.1 click Right\n0.5 click Hidden\n0.6 click Nowhere\n1 click Left\n", 1.5);
    EXPECT_EQ(screen.presses, (std::vector<std::string>{"Right", "Left"}));
    const tl::Log& log = screen.world.engine.log();
    EXPECT_TRUE(log.has(tl::LogLevel::Info, "actions line 2: nothing called Hidden is on screen"));
    EXPECT_TRUE(log.has(tl::LogLevel::Info, "actions line 3: nothing called Nowhere is on screen"));
}

TEST(ScriptedInput, TapTouchesAPointOfTheReferenceScreenWhateverTheScreenSize) {
    // Script points are in 1280 x 800 units: on the 2560 x 1600 screen (640, 400) has to arrive as
    // (1280, 800).
    for (glm::ivec2 size : {glm::ivec2(1280, 800), glm::ivec2(2560, 1600)}) {
        ButtonScreen screen;
        ASSERT_TRUE(screen.world.engine.system<tl::Input>().setScreenSize(size.x, size.y));
        // Right sits 300 right of the centre; the point between the buttons hits nothing.
        screen.play("0.1 tap 940 400\n0.5 tap 640 400\n1 tap 340 430\n", 1.5);
        EXPECT_EQ(screen.presses, (std::vector<std::string>{"Right", "Left"})) << size.x;
        ASSERT_EQ(screen.touches.size(), 3u) << "each tap is a touch";
        EXPECT_EQ(screen.touches[1], glm::vec2(size) * 0.5f);
    }
}
