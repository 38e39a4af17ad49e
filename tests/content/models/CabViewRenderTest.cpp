// The cab view of a small route drawn offscreen: the cab's levers, and the turn lever where the
// route has one, must show in the picture where they stand; and every train's driver looks out
// through a windscreen at the line, not at the inside of its own body.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../game/RouteLevelFixture.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/GameObject.h"
#include "game/core/Enums.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"

namespace {

constexpr int kCabViewWidth = 320;
constexpr int kCabViewHeight = 200;

std::string cabRoute(bool turnLever) {
    return std::string(R"({"level": 1, "track": [{"straight": 900}],
      "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}])") +
           (turnLever ? R"(, "turnLever": true})" : "}");
}

// A level of one train, its start shot over and the cab view on screen.
struct CabView {
    explicit CabView(bool turnLever, int train = 1) : level(cabRoute(turnLever), train) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        level.release();
        level.controller().CurCamView = game::CamView::DriveView;
        level.controller().TrainOnTrack->sendMessage("SetCam");
        level.frames(2);
    }
    tl::Camera& camera() { return *tl::Camera::current(level.engine); }
    tl::GameObject* lever(const char* name) {
        return locomotive() ? child(*locomotive(), name) : nullptr;
    }
    tl::GameObject* locomotive() { return child(level.train().gameObject(), "Locomotive"); }
    static tl::GameObject* child(tl::GameObject& of, const char* name) {
        for (tl::GameObject* c : of.children())
            if (c->name() == name) return c;
        return nullptr;
    }
    bool draw(tl::PixelImage& out) {
        std::string error;
        if (!tl::renderOffscreen(level.engine, kCabViewWidth, kCabViewHeight, out, error)) {
            problem = error;
            return false;
        }
        if (const char* dir = std::getenv("TRACKLIGHT_TEST_PICTURES"))
            tl::writePng(out, std::string(dir) + "/cab-" + std::to_string(++shots) + ".png", error);
        return true;
    }
    testing_support::RouteLevel level;
    std::string problem;
    int shots = 0;
};

// Mean colour of a small square of the picture round a point (pixels from the bottom left).
glm::vec3 around(const tl::PixelImage& image, glm::vec2 at) {
    glm::vec3 sum{0.0f};
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int x = static_cast<int>(at.x) + dx,
                      y = image.height - 1 - (static_cast<int>(at.y) + dy);
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const glm::u8vec4 p = image.at(x, y);
            sum += glm::vec3(p.r, p.g, p.b) / 255.0f;
            ++n;
        }
    return n ? sum / static_cast<float>(n) : sum;
}

float difference(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

// Where a lever's grip shows in the cab view.
glm::vec2 gripOnScreen(CabView& cab, tl::GameObject& lever) {
    const glm::vec3 grip = lever.transform().position() + lever.transform().up() * 0.22f;
    const auto at = tl::worldToScreen(cab.camera(), grip, {kCabViewWidth, kCabViewHeight});
    EXPECT_TRUE(at.has_value());
    return at.value_or(glm::vec2(0.0f));
}

TEST(CabViewRender, EachLeverChangesThePictureWhereItStands) {
    CabView cab(true);
    tl::PixelImage with, without;
    if (!cab.draw(with)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << cab.problem;
    for (const char* name : {"AccelLiver", "BreakLiver", "TurnLiver"}) {
        SCOPED_TRACE(name);
        tl::GameObject* lever = cab.lever(name);
        ASSERT_NE(lever, nullptr);
        ASSERT_TRUE(lever->activeInHierarchy());
        const glm::vec2 at = gripOnScreen(cab, *lever);
        tl::GameObject* handle = lever->children().empty() ? nullptr : lever->children().front();
        ASSERT_NE(handle, nullptr);
        handle->setActive(false);
        ASSERT_TRUE(cab.draw(without));
        handle->setActive(true);
        EXPECT_GT(difference(around(with, at), around(without, at)), 0.15f);
    }
}

TEST(CabViewRender, ARouteWithoutATurnLeverShowsNone) {
    CabView lever(true), none(false);
    tl::PixelImage withLever, withoutLever;
    if (!lever.draw(withLever)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << lever.problem;
    ASSERT_TRUE(none.draw(withoutLever));
    EXPECT_FALSE(none.lever("TurnLiver")->activeInHierarchy());
    const glm::vec2 at = gripOnScreen(lever, *lever.lever("TurnLiver"));
    EXPECT_GT(difference(around(withLever, at), around(withoutLever, at)), 0.15f);
    // Elsewhere on the desk the two cabs look alike.
    const glm::vec2 throttle = gripOnScreen(none, *none.lever("AccelLiver"));
    EXPECT_LT(difference(around(withLever, throttle), around(withoutLever, throttle)), 0.05f);
}

// Looking out of the windscreen, the driver sees the line ahead: the middle of the view, just
// under the horizon, shows the ground and rails, and the sky above differs from it. A camera
// inside a body sees one flat colour there.
TEST(CabViewRender, EveryDriverLooksOutThroughTheWindscreen) {
    for (int train = 1; train <= 9; ++train) {
        SCOPED_TRACE("train " + std::to_string(train));
        CabView cab(false, train);
        tl::PixelImage picture;
        if (!cab.draw(picture)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << cab.problem;
        tl::Camera& cam = cab.camera();
        const glm::vec3 eye = cam.transform().position(), ahead = cam.transform().forward();
        const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
        const auto sky = tl::worldToScreen(cam, eye + flat * 200.0f + glm::vec3(0, 30, 0),
                                           {kCabViewWidth, kCabViewHeight});
        const auto line = tl::worldToScreen(cam, eye + flat * 40.0f - glm::vec3(0, eye.y - 0.5f, 0),
                                            {kCabViewWidth, kCabViewHeight});
        ASSERT_TRUE(sky && line);
        EXPECT_GT(difference(around(picture, *sky), around(picture, *line)), 0.1f);
        // Nothing of the cab stands in the way: the ray ahead through the windscreen is clear of
        // the levers, and the locomotive's own outside is not drawn.
        EXPECT_EQ(game::cabControlUnderPointer(cab.level.engine, &cam, *line), nullptr);
        ASSERT_NE(cab.locomotive(), nullptr);
        EXPECT_FALSE(CabView::child(*cab.locomotive(), "LocoModel")->activeInHierarchy());
    }
}

} // namespace
