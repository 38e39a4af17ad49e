#include <gtest/gtest.h>

#include <sstream>

#include "tools/ActionScript.h"

TEST(ActionScript, ReadsEveryActionInTimeOrder) {
    std::istringstream in("# drive to the first stop\n"
                          "2 throttle 0.8\n"
                          "1.5 horn on\n"
                          "\n"
                          "30 brake\n"
                          "31 turn left\n"
                          "40 pause off\n"
                          "41 click PlayButton\n"
                          "42 tap 640 400\n");
    tools::ActionScript script;
    std::string error;
    ASSERT_TRUE(tools::parseActionScript(in, script, error)) << error;
    ASSERT_EQ(script.actions.size(), 7u);
    EXPECT_EQ(script.actions[0].kind, tools::Action::Kind::Horn);
    EXPECT_TRUE(script.actions[0].on);
    EXPECT_DOUBLE_EQ(script.actions[1].value, 0.8);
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
    };
    for (auto [text, expected] : cases) {
        std::istringstream in(text);
        tools::ActionScript script;
        std::string error;
        EXPECT_FALSE(tools::parseActionScript(in, script, error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << "got: " << error;
    }
}
