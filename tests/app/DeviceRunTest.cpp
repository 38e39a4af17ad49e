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

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"
#include "support/GameBinary.h"
#include "support/RunReport.h"

namespace {

struct Plan {
    /// Game seconds at which the driver brakes into each of the level's three stops; found for
    /// each device, whose throttle rises its own way when the controls come back.
    std::vector<double> brakes;
    /// When the throttle first goes up, and how long after each brake it goes up again (once the
    /// stop's doors are done and the controls are back).
    double firstThrottle = 0.2, resume = 15.0;
    double seconds = 300.0;
};

/// What a device does for each move of the plan, as lines of the actions file; `leg` counts the
/// stops made (0 before the first, driven with the screen's controls; the cab's after it).
struct Device {
    std::function<std::string(double t, bool on, int leg)> throttle, brake, horn, turnRight;
    std::function<std::string(double t)>
        confirm; ///< a press of the pop-up's (or the door's) button
};

std::string script(const Plan& plan, const Device& d) {
    std::ostringstream s;
    const int stops = static_cast<int>(plan.brakes.size());
    s << d.throttle(plan.firstThrottle, true, 0);
    for (int i = 0; i < stops; ++i) {
        const double b = plan.brakes[static_cast<std::size_t>(i)];
        s << d.throttle(b, false, i) << d.brake(b, true, i) << d.brake(b + 12.0, false, i);
        if (i + 1 < stops) s << d.throttle(b + plan.resume, true, i + 1);
    }
    // On every leg the right branch is asked for; between the stops the horn sounds through
    // both crossings' horn zones.
    for (int leg = 0; leg < stops; ++leg) {
        const double from =
            (leg == 0 ? plan.firstThrottle
                      : plan.brakes[static_cast<std::size_t>(leg - 1)] + plan.resume) +
            2.0;
        const double to = plan.brakes[static_cast<std::size_t>(leg)] - 1.0;
        s << d.turnRight(from, true, leg) << d.turnRight(to, false, leg);
        if (leg > 0) s << d.horn(from, true, leg) << d.horn(to, false, leg);
    }
    // The doors, the helps and the start's introduction are confirmed every second.
    for (double t = 0.5; t < plan.seconds; t += 1.0)
        s << d.confirm(t);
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

std::string held(double t, bool on, const std::string& what) {
    return line(t, what + upDown(on));
}

std::string pressed(double t, const std::string& what) {
    return line(t, what + " down") + line(t + 0.1, what + " up");
}

const Device kKeys{
    [](double t, bool on, int) { return held(t, on, "key W"); },
    [](double t, bool on, int) { return held(t, on, "key Space"); },
    [](double t, bool on, int) { return held(t, on, "key H"); },
    [](double t, bool on, int) { return held(t, on, "key D"); },
    [](double t) { return pressed(t, "key Enter"); },
};

const Device kPad{
    // The trigger squeezed over a second and a half, as a thumb does.
    [](double t, bool on, int) {
        if (!on) return line(t, "axis RightTrigger 0");
        std::string out;
        for (int i = 1; i <= 15; ++i)
            out +=
                line(t + i * 0.1, "axis RightTrigger " + std::to_string(std::min(1.0, i / 15.0)));
        return out;
    },
    [](double t, bool on, int) {
        return line(t, on ? "axis LeftTrigger 1" : "axis LeftTrigger 0");
    },
    [](double t, bool on, int) { return held(t, on, "pad A"); },
    [](double t, bool on, int) { return held(t, on, "pad DpadRight"); },
    [](double t) { return pressed(t, "pad X"); },
};

/// Where a finger finds Level 1's controls on the 1280 × 800 reference screen, from the level
/// as the game builds it: the screen's throttle slider, brake, horn and door buttons, and the
/// first train's cab levers through its driver's camera.
struct ControlPlaces {
    glm::vec2 sliderBottom{}, sliderTop{}, brake{}, horn{}, door{}, help{}, turnKnob{},
        cabThrottle{}, cabBrake{};
};

ControlPlaces levelOneControls() {
    content::DataErrors errors, tableErrors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::loadShippedLevelTable(tableErrors);
    if (!route || !trains) throw std::runtime_error(errors.text());
    tl::Engine engine;
    engine.scenes().addScene("Level1", [&](tl::Scene& s) {
        content::buildLevelScene(s, *route, table ? &*table : nullptr, *trains);
    });
    engine.scenes().loadSceneNow("Level1");
    engine.step(1.0 / 60.0);
    tl::Scene& scene = engine.scenes().active();
    auto object = [&](const std::string& name) -> tl::GameObject& {
        for (const auto& o : scene.objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("Level 1 has no " + name);
    };
    auto rect = [&](const std::string& name) {
        return object(name).getComponent<tl::RectTransform>()->screenRect();
    };
    ControlPlaces p;
    const tl::Rect slider = rect("AccelSlider");
    p.sliderBottom = {slider.center().x, slider.min.y + 2.0f};
    p.sliderTop = {slider.center().x, slider.max().y - 2.0f};
    p.brake = rect("BrakeButton").center();
    p.horn = rect("HornButton").center();
    p.door = rect("DoorButton").center();
    p.help = rect("HornXPClose").center();
    p.turnKnob = rect("TurnSlider").center();
    const glm::vec2 screen = engine.system<tl::Input>().screenSize();
    for (auto [name, out] : {std::pair<const char*, glm::vec2*>{"AccelLiver", &p.cabThrottle},
                             {"BreakLiver", &p.cabBrake}}) {
        tl::GameObject* lever = nullptr;
        for (const auto& o : scene.objects())
            if (o->name() == name && game::findDriverCam(*o) && o->activeInHierarchy())
                lever = o.get();
        if (!lever) throw std::runtime_error(std::string("the active train has no ") + name);
        tl::Camera* cam = game::findDriverCam(*lever);
        const auto at =
            tl::worldToScreen(*cam, lever->transform().position() + glm::vec3(0, 0.12f, 0), screen);
        if (!at) throw std::runtime_error(std::string(name) + " is not in the driver's view");
        *out = *at;
    }
    return p;
}

std::string touch(double t, int finger, const char* phase, glm::vec2 at) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "touch " << finger << ' ' << phase << ' ' << at.x << ' ' << at.y;
    return line(t, s.str());
}

/// Fingers: finger 0 drives (the screen's throttle slider and brake button before the first
/// stop, the cab's levers after it, held as long as they must be), finger 1 holds the horn and
/// finger 3 the turn slider while finger 0 holds the throttle lever; finger 2 taps the door
/// button and the help's OK in turn.
Device fingers(const ControlPlaces& p) {
    const glm::vec2 lever = p.cabThrottle + glm::vec2(0.0f, 60.0f); // held above: the lever rises
    const glm::vec2 knob = p.turnKnob, right = knob + glm::vec2(60.0f, 0.0f);
    return Device{
        [=](double t, bool on, int leg) {
            if (leg == 0) {
                if (!on) return std::string(); // the slider keeps its value
                std::string out = touch(t, 0, "down", p.sliderBottom);
                for (int i = 1; i <= 15; ++i)
                    out += touch(t + i * 0.1, 0, "move",
                                 glm::mix(p.sliderBottom, p.sliderTop, i / 15.0f));
                return out + touch(t + 1.6, 0, "up", p.sliderTop);
            }
            return on ? touch(t, 0, "down", p.cabThrottle) + touch(t + 0.2, 0, "move", lever)
                      : touch(t, 0, "up", lever);
        },
        [=](double t, bool on, int leg) {
            if (leg == 0)
                return on ? touch(t, 0, "down", p.brake) + touch(t + 0.1, 0, "up", p.brake)
                          : std::string();
            return on ? touch(t + 0.05, 0, "down", p.cabBrake) : touch(t, 0, "up", p.cabBrake);
        },
        [=](double t, bool on, int) { return touch(t, 1, on ? "down" : "up", p.horn); },
        [=](double t, bool on, int) {
            return on ? touch(t, 3, "down", knob) + touch(t + 0.2, 3, "move", right)
                      : touch(t, 3, "up", right);
        },
        [=](double t) {
            const glm::vec2 at = static_cast<int>(t) % 2 == 0 ? p.door : p.help;
            return touch(t, 2, "down", at) + touch(t + 0.1, 2, "up", at);
        },
    };
}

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
        return testing_support::reportOf(r);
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

// Two fingers at once, three on the way between the stops: the cab's throttle lever, the horn
// and the turn slider held together.
TEST_F(DeviceRun, FingersTogetherDriveLevelOne) {
    std::string out;
    Plan plan{{108.0, 214.75, 313.5}};
    plan.firstThrottle = 30.0; // once the start station's doors are done and the slider shows
    plan.resume = 20.0;
    plan.seconds = 340.0;
    const nlohmann::json j = drive(plan, fingers(levelOneControls()), out);
    expectTheLevelDriven(j, out);
    EXPECT_NE(out.find("\nI Break\n"), std::string::npos) << "the cab's brake lever was held";
}
