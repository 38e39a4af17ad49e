// The follow-camera rig: its button's size and cycle, the intro, and the chase without a target.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cameras/CamFollow.h"
#include "game/cameras/MouseorbitImproved.h"
#include "game/cameras/OverlayImage.h"

namespace {

using game::CamFollow;

// Each Rig builds a new world with the overlay canvas, the orbit camera and the follow camera,
// then runs one frame so that a test meets components that have started. The raw pointers refer to
// objects made through world and are not deleted here, so they must not be used after the Rig is
// gone.
struct Rig {
    explicit Rig(glm::ivec2 screen = {1280, 800}, bool withTarget = false) {
        input().setScreenSize(screen.x, screen.y);
        tl::GameObject* canvas = world.object("Overlays");
        // A constant pixel size keeps the canvas from scaling anything itself, so the button
        // growing from 88 to 176 pixels has to come from the camera code.
        canvas->addComponent<tl::Canvas>(
            [](tl::Canvas& c) { c.setScaleMode(tl::Canvas::ScaleMode::ConstantPixelSize); });
        auto overlay = [&](const char* name) {
            tl::GameObject* o = world.object(name, canvas);
            o->addComponent<tl::RectTransform>();
            o->addComponent<tl::Image>();
            return o->addComponent<game::OverlayImage>();
        };
        // CamFollow is given no reference to this button or to StartPos, unlike the veil and the
        // cab overlay, so the names are what identify them.
        button = overlay("cam");
        game::OverlayImage* veil = overlay("Black");
        game::OverlayImage* cab = overlay("CabOverlay");
        buttons = world.object("Buttons");
        start = world.object("StartPos");
        start->transform().setPosition({3, 4, 5});
        orbit = world.object("Camera1");
        orbit->addComponent<tl::Camera>();
        orbit->addComponent<game::MouseorbitImproved>();
        // The target is tagged before CamFollow is added, so it already exists when the component
        // first runs. CamFollow gets no reference to it.
        if (withTarget) world.object("Body")->setTag("Playerbody");
        follow = world.object("Camera2");
        follow->addComponent<tl::Camera>();
        rig = follow->addComponent<CamFollow>([&](CamFollow& f) {
            f.Camera1 = orbit;
            f.Camera2 = follow;
            f.BlackImage = veil;
            f.DriverView = cab;
            f.Buttons = buttons;
        });
        world.frames(1);
    }
    tl::Input& input() { return world.engine.system<tl::Input>(); }
    // Press and release each get a frame of their own, so one tap takes two frames of game time.
    void tap(glm::vec2 at) {
        input().touchBegin(1, at.x, at.y);
        world.frames(1);
        input().touchEnd(1, at.x, at.y);
        world.frames(1);
    }
    glm::vec2 buttonCentre() { return button->screenRect().center(); }

    testing_support::World world;
    game::OverlayImage* button = nullptr;
    tl::GameObject* buttons = nullptr;
    tl::GameObject* start = nullptr;
    tl::GameObject* orbit = nullptr;
    tl::GameObject* follow = nullptr;
    CamFollow* rig = nullptr;
};

TEST(CamFollow, TheButtonScalesFromAn88PixelDesign) {
    struct Case {
        glm::ivec2 screen;
        float side;
    };
    // Both screens have the ratio 1.6, so width and height give the same factor: 2560 / 1280 = 2
    // and 2 × 88 = 176. The left edge on the smaller screen is 0.893 × 1280 = 1143.04.
    for (const Case c : {Case{{1280, 800}, 88.0f}, Case{{2560, 1600}, 176.0f}}) {
        Rig r(c.screen);
        const tl::Rect rect = r.button->screenRect();
        EXPECT_FLOAT_EQ(rect.width(), c.side);
        EXPECT_FLOAT_EQ(rect.height(), c.side);
        EXPECT_FLOAT_EQ(rect.min.x, 0.893f * static_cast<float>(c.screen.x));
        EXPECT_FLOAT_EQ(r.button->color.a, 0.0f); // there, but not yet seen
    }
}

TEST(CamFollow, PressesCycleOneToFourAndAPressOutsideDoesNothing) {
    Rig r;
    // camview is static and outlives a Rig, so this also checks that a new rig starts at 0.
    EXPECT_EQ(CamFollow::camview, 0);
    r.tap({100, 100});
    EXPECT_EQ(CamFollow::camview, 0);
    // Six presses go past 4 to show that the cycle returns to 1, not to the 0 that stands before
    // the first press.
    const int expected[] = {1, 2, 3, 4, 1, 2};
    for (int want : expected) {
        r.tap(r.buttonCentre());
        EXPECT_EQ(CamFollow::camview, want);
    }
}

TEST(CamFollow, TheIntroHoldsTheStartPoseThenHandsOverToTheOrbit) {
    Rig r;
    r.world.run(1.0);
    EXPECT_EQ(r.follow->transform().position(), glm::vec3(3, 4, 5));
    EXPECT_FALSE(r.buttons->activeSelf());
    EXPECT_FALSE(r.orbit->getComponent<tl::Camera>()->enabled());
    // The clock now stands at about 4.1 seconds, so the handover must fall between the two groups
    // of checks. No press is made: camview reaches 1 by itself.
    r.world.run(3.1);
    EXPECT_EQ(CamFollow::camview, 1);
    EXPECT_TRUE(r.buttons->activeSelf());
    EXPECT_FLOAT_EQ(r.button->color.a, 0.5f);
    EXPECT_TRUE(r.orbit->getComponent<tl::Camera>()->enabled());
    EXPECT_FALSE(r.follow->getComponent<tl::Camera>()->enabled());
}

TEST(CamFollow, WithoutATargetTheChaseStandsStillButItsDistanceStillApproaches) {
    Rig r;
    r.tap(r.buttonCentre());
    r.tap(r.buttonCentre()); // near chase
    ASSERT_EQ(CamFollow::camview, 2);
    // The position is read after the view has been chosen, so a move made by the switch itself
    // does not count.
    const glm::vec3 at = r.follow->transform().position();
    r.world.run(2.0);
    EXPECT_EQ(r.follow->transform().position(), at);
    EXPECT_NEAR(r.rig->chaseDistance(), 13.0f, 0.01f);
    EXPECT_NEAR(CamFollow::height, 4.0f, 0.01f);
}

TEST(CamFollow, TheChaseTrailsBehindTheTarget) {
    Rig r({1280, 800}, true);
    tl::GameObject* body = r.world.engine.findWithTag("Playerbody");
    body->transform().setPosition({0, 1, 100});
    r.tap(r.buttonCentre());
    r.tap(r.buttonCentre());
    r.world.run(4.0);
    const glm::vec3 cam = r.follow->transform().position();
    EXPECT_NEAR(cam.z, 100.0f - 13.0f, 0.1f);
    EXPECT_NEAR(cam.y, 1.0f + 4.0f, 0.1f);
    // Looking straight at the body from 13 behind and 4 above gives 13 / √185 ≈ 0.956, so the
    // bound of 0.9 leaves room for the downward tilt.
    EXPECT_GT(glm::dot(r.follow->transform().forward(), glm::vec3(0, 0, 1)), 0.9f);
}

} // namespace
