// Level 1 driven end to end through the real binary with one device at a time: the keyboard
// alone, a game controller alone, two fingers at once. Each run follows the same plan (throttle
// up, brake into each stop and hold the brake, confirm the doors and helps, the horn between
// the stops, the right branch asked for throughout), written in that device's actions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"

namespace {

struct Plan {
    /// Game seconds at which the driver brakes into each of the level's three stops; found for
    /// each device, whose throttle rises its own way when the controls come back.
    std::vector<double> brakes;
    double seconds = 300.0;
};

/// What a device does for each move of the plan: the lines of the actions file.
struct Device {
    std::function<std::string(double t, bool on)> throttle, brake, horn, confirm;
    std::string turnRight; // held from the start
};

std::string script(const Plan& plan, const Device& d) {
    std::ostringstream s;
    s << d.turnRight << d.throttle(0.2, true);
    // The doors, the helps and the start's introduction are confirmed every second.
    for (double t = 0.5; t < plan.seconds; t += 1.0)
        s << d.confirm(t, true) << d.confirm(t + 0.1, false);
    for (double b : plan.brakes)
        s << d.throttle(b, false) << d.brake(b, true) << d.brake(b + 12.0, false)
          << d.throttle(b + 15.0, true);
    // The horn between the stops, through both crossings' horn zones.
    const double b1 = plan.brakes[0], b2 = plan.brakes[1], b3 = plan.brakes[2];
    s << d.horn(b1 + 15.0, true) << d.horn(b2 - 1.0, false) << d.horn(b2 + 15.0, true)
      << d.horn(b3 - 1.0, false);
    return s.str();
}

std::string line(double t, const std::string& action) {
    std::ostringstream s;
    s.precision(6);
    s << std::fixed << t << ' ' << action << '\n';
    return s.str();
}

std::string upDown(bool on) {
    return on ? " down" : " up";
}

const Device kKeys{
    [](double t, bool on) { return line(t, "key W" + upDown(on)); },
    [](double t, bool on) { return line(t, "key Space" + upDown(on)); },
    [](double t, bool on) { return line(t, "key H" + upDown(on)); },
    [](double t, bool on) { return line(t, "key Enter" + upDown(on)); },
    line(0.2, "key D down"),
};

const Device kPad{
    // The trigger squeezed over a second and a half, as a thumb does.
    [](double t, bool on) {
        if (!on) return line(t, "axis RightTrigger 0");
        std::string out;
        for (int i = 1; i <= 15; ++i)
            out +=
                line(t + i * 0.1, "axis RightTrigger " + std::to_string(std::min(1.0, i / 15.0)));
        return out;
    },
    [](double t, bool on) { return line(t, std::string("axis LeftTrigger ") + (on ? "1" : "0")); },
    [](double t, bool on) { return line(t, "pad A" + upDown(on)); },
    [](double t, bool on) { return line(t, "pad X" + upDown(on)); },
    line(0.2, "pad DpadRight down"),
};

class DeviceRun : public ::testing::Test {
  protected:
    nlohmann::json drive(const Plan& plan, const Device& device, std::string& out) {
        EXPECT_EQ(folder.run("prefs set-text IsgameStarted true").code, 0);
        const auto file = folder.path() / "drive.txt";
        std::ofstream(file) << script(plan, device);
        const testing_support::GameRun r =
            folder.run("--headless --scene Level1 --seconds " + std::to_string(plan.seconds) +
                       " --actions " + file.string() + " --log --report");
        EXPECT_EQ(r.code, 0) << r.out;
        out = r.out;
        return nlohmann::json::parse(r.out.substr(r.out.rfind('{')));
    }
    static void expectTheLevelDriven(const nlohmann::json& j, const std::string& out) {
        EXPECT_EQ(j["result"], "completed")
            << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
        EXPECT_EQ(j["stationsReached"], 3);
        EXPECT_NE(out.find("I Doooor"), std::string::npos) << "the doors were worked";
        EXPECT_NE(out.find("I TurnRight"), std::string::npos) << "the junction went the asked way";
        EXPECT_NE(out.find("I Help HornXP"), std::string::npos);
        EXPECT_EQ(out.find("the input refused"), std::string::npos)
            << "every action of the plan was taken";
        // Both crossings' horn zones paid: without the horn the run earns far less.
        EXPECT_GT(j["xp"].get<int>(), 300);
    }

    testing_support::TestFolder folder{"tracklight-devices"};
};

} // namespace

TEST_F(DeviceRun, TheKeyboardAloneDrivesLevelOne) {
    std::string out;
    const nlohmann::json j = drive(Plan{{86.5, 183.85, 274.95}}, kKeys, out);
    expectTheLevelDriven(j, out);
}

TEST_F(DeviceRun, AGameControllerAloneDrivesLevelOne) {
    std::string out;
    const nlohmann::json j = drive(Plan{{86.5, 182.9, 274.1}}, kPad, out);
    expectTheLevelDriven(j, out);
}
