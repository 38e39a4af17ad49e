// The on-screen joystick: the knob follows the finger within its travel and walks the character.
#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "content/UiKit.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/track/JoystickNew.h"

using testing_support::TinyLevel;

TEST(JoystickNew, TheKnobStaysWithinItsTravelAndWalksTheCharacter) {
    TinyLevel level;
    auto& scene = level.engine.scenes().active();
    tl::Image* pad = content::ui::image(scene, level.hud.canvas, "Joystick", {0.5f, 0.5f},
                                        {-400, -200}, {200, 200}, "");
    tl::Image* knob =
        content::ui::image(scene, &pad->gameObject(), "Knob", {0.5f, 0.5f}, {0, 0}, {80, 80}, "");
    knob->setRaycastTarget(false);
    tl::GameObject* walker = scene.createObject("Walker");
    auto* stick = pad->gameObject().addComponent<game::JoystickNew>([&](game::JoystickNew& j) {
        j.button = &knob->gameObject();
        j.Chare = walker;
    });
    level.frames(1);
    EXPECT_FLOAT_EQ(stick->Radious, 100.0f); // half the pad's width, its pivot centred
    const glm::vec2 rest =
        knob->gameObject().getComponent<tl::RectTransform>()->screenRect().center();

    tl::Input& input = level.engine.system<tl::Input>();
    input.pointerDown(rest.x, rest.y);
    level.frames(1);
    input.pointerMove(rest.x + 400.0f, rest.y); // far to the right: the knob stops at its travel
    level.frames(30);
    const glm::vec2 held =
        knob->gameObject().getComponent<tl::RectTransform>()->screenRect().center();
    EXPECT_NEAR(held.x, rest.x + 100.0f, 0.5f);
    EXPECT_NEAR(stick->xValue, 1.0f, 0.01f);
    EXPECT_NEAR(stick->yValue, 0.0f, 0.01f);
    // The move vector is (yValue, 0, xValue): a push to the right walks along +z.
    EXPECT_GT(walker->transform().position().z, 1.0f);
    EXPECT_NEAR(walker->transform().position().x, 0.0f, 1e-3f);

    input.pointerUp(rest.x + 400.0f, rest.y);
    level.frames(30);
    const glm::vec2 back =
        knob->gameObject().getComponent<tl::RectTransform>()->screenRect().center();
    EXPECT_NEAR(back.x, rest.x, 0.5f);
}
