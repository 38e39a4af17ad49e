// The throttle and the brake have one writer, the level controller, which takes the controls'
// requests of a frame in one order whatever order the level's objects were made in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/LevelFixture.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/Break3D.h"
#include "game/level/DriveRequests.h"

namespace {

using game::DriveControl;

/// The frame's requests as "who:throttle 0.50", "who:brake on", … in the order they came.
std::string requests(const game::TrainController& c) {
    std::ostringstream out;
    out.precision(2);
    for (const game::DriveRequest& r : c.driveRequests()) {
        out << game::nameOf(r.who) << ':';
        if (r.brake)
            out << (r.value > 0.0f ? "brake on" : "brake off");
        else
            out << "throttle " << std::fixed << r.value;
        out << "; ";
    }
    return out.str();
}

/// A cab made before the controller: its levers are added to the level first.
struct EarlyCab {
    game::AccelLiver* throttle = nullptr;
    game::Break3D* brake = nullptr;
    tl::Camera* camera = nullptr;

    void build(tl::Scene& s) {
        tl::GameObject* rig = s.createObject("Cab");
        tl::GameObject* cam = s.createObject("DriverCam", rig);
        cam->setTag("DriverCam");
        camera = cam->addComponent<tl::Camera>([](tl::Camera& c) { c.depth = 10.0f; });
        auto lever = [&](const char* name, float x) {
            tl::GameObject* o = s.createObject(name, rig);
            o->setLayer(11);
            o->transform().setLocalPosition({x, 0, 2});
            o->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
                b.size = {0.3f, 0.3f, 0.3f};
            });
            return o;
        };
        throttle = lever("AccelLiver", 0.5f)->addComponent<game::AccelLiver>();
        brake = lever("BreakLiver", -0.5f)->addComponent<game::Break3D>();
    }
};

struct DriveRequests : ::testing::Test {
    DriveRequests() {
        testing_support::TinyLevelOptions o;
        o.beforeController = [this](tl::Scene& s) { cab.build(s); };
        level = std::make_unique<testing_support::TinyLevel>(o);
        level->frames(2);
    }
    game::TrainController& c() { return level->controller(); }
    /// The screen's controls up beside the cab's levers, which both take presses.
    void showScreenControls() {
        c().ShowUI();
        c().UIControlles->setActive(true);
        game::AccelLiver::enabled = true;
    }
    tl::Input& input() { return level->engine.system<tl::Input>(); }
    glm::vec2 onScreen(tl::Component& lever) {
        return *tl::worldToScreen(*cab.camera, lever.transform().position(), input().screenSize());
    }

    EarlyCab cab;
    std::unique_ptr<testing_support::TinyLevel> level;
};

TEST_F(DriveRequests, TheCabLeverComesAfterTheSlidersCopyEvenWhenMadeBeforeTheController) {
    // The slider left up on screen while a finger drags the lever up.
    showScreenControls();
    c().AccelSlider->setValue(0.8f);
    const glm::vec2 at = onScreen(*cab.throttle);
    ASSERT_TRUE(input().touchBegin(1, at.x, at.y));
    level->frames(1);
    ASSERT_TRUE(cab.throttle->dragging);
    ASSERT_TRUE(
        input().touchMove(1, at.x, at.y + 0.1f * static_cast<float>(input().screenHeight())));
    level->frames(100);

    const float lever = game::AccelLiver::AccelValue;
    ASSERT_GT(lever, 0.1f);
    EXPECT_FLOAT_EQ(c().Accel, lever) << "the lever's throttle is the one the drive gets";
    std::ostringstream expected;
    expected.precision(2);
    expected << "screen slider:brake off; screen slider:throttle 0.80; cab throttle:throttle "
             << std::fixed << lever << "; cab throttle:brake off; ";
    EXPECT_EQ(requests(c()), expected.str());
}

TEST_F(DriveRequests, TheBrakeButtonHasTheLastWordOverTheCabsLevers) {
    showScreenControls();
    c().AccelSlider->setValue(0.5f);
    level->frames(2);
    // A finger goes down on the cab's brake lever as another taps the screen's brake button.
    const glm::vec2 lever = onScreen(*cab.brake);
    tl::GameObject* brakeButton = level->engine.find("BrakeButton");
    ASSERT_TRUE(brakeButton && brakeButton->activeInHierarchy());
    const glm::vec2 button = brakeButton->getComponent<tl::RectTransform>()->screenRect().center();
    ASSERT_TRUE(input().touchBegin(1, lever.x, lever.y));
    ASSERT_TRUE(input().touchBegin(2, button.x, button.y));
    level->frames(1);
    EXPECT_EQ(requests(c()), "screen slider:brake off; screen slider:throttle 0.50; cab "
                             "brake:throttle 0.00; cab brake:brake on; ");
    // The tap ends: the button brakes late in the frame, after every lever.
    ASSERT_TRUE(input().touchEnd(2, button.x, button.y));
    level->frames(1);
    EXPECT_EQ(requests(c()), "screen slider:throttle 0.50; cab throttle:throttle 0.00; brake "
                             "button:brake on; brake button:throttle 0.00; ");
    EXPECT_TRUE(c().Breaking);
    EXPECT_EQ(c().Accel, 0.0f);
}

} // namespace
