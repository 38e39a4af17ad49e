// The "pointer on a control" flag is let go when the held control goes away without an exit
// or release event: hidden, or gone with its scene.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cameras/CheckMouseOverUI.h"
#include "game/level/TrainController.h"

namespace {

// The constructor ends with finger 1 down on Held and the tests never lift it, so a cleared flag
// can only come from the control going away. The frame before the touch lets the controls be laid
// out first.
struct HeldControl : testing_support::World {
    HeldControl() {
        tl::GameObject* canvas = object("Hud");
        canvas->addComponent<tl::Canvas>();
        held = control(canvas, "Held", {100, 100});
        other = control(canvas, "Other", {600, 100});
        frames(1);
        engine.system<tl::Input>().touchBegin(1, 150, 150);
        frames(1);
    }
    tl::GameObject* control(tl::GameObject* canvas, const char* name, glm::vec2 at) {
        tl::GameObject* o = object(name, canvas);
        o->addComponent<tl::RectTransform>([&](tl::RectTransform& r) {
            r.place({0, 0}, at, {200, 200});
        });
        o->addComponent<tl::Image>();
        o->addComponent<game::CheckMouseOverUI>();
        return o;
    }
    tl::GameObject* held = nullptr;
    tl::GameObject* other = nullptr;
};

TEST(CheckMouseOverUI, HidingTheHeldControlLetsGoButHidingAnotherDoesNot) {
    HeldControl w;
    ASSERT_TRUE(game::TrainController::mouseOverUI);
    // The other control has to be hidden first: once Held is gone the flag is already false and
    // this check would prove nothing.
    w.other->setActive(false);
    w.frames(1);
    EXPECT_TRUE(game::TrainController::mouseOverUI) << "the finger is still on the held one";
    w.held->setActive(false);
    w.frames(1);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
}

TEST(CheckMouseOverUI, ASceneChangeWithTheFingerDownLetsGo) {
    HeldControl w;
    ASSERT_TRUE(game::TrainController::mouseOverUI);
    w.engine.scenes().addScene("Next", [](tl::Scene&) {});
    // The flag is static and survives the scene, and the new scene is empty, so nothing in it
    // could clear the flag. held and other must not be used from here on.
    w.engine.scenes().loadSceneNow("Next");
    w.frames(1);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
}

} // namespace
