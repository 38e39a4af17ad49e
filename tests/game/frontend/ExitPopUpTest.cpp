/*
 * Opens and closes the quit dialog with the back key and its two buttons, and follows the panel's
 * height and the Yes button's scale as it animates in. QuitDialog adds the dialog to an empty
 * world and keeps the instance it registers. The helpers read the live transforms, so a value
 * depends on how many frames have run since the last press.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/MenuScenes.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/frontend/ExitPopUp.h"

namespace {

struct QuitDialog : testing_support::World {
    QuitDialog() {
        content::addExitPopUp(scene());
        frames(1);
        dialog = game::ExitPopUp::instance;
    }
    /// Presses the back key for one frame; the key is let go a frame before the next press.
    void pressBack() {
        // A key that is still down gives no new press, so it is released for one frame first. From
        // the second call on, pressBack() therefore takes two frames, not one.
        if (held) {
            input().releaseKey(tl::Key::Back);
            frames(1);
        }
        input().pressKey(tl::Key::Back);
        frames(1);
        held = true;
    }
    bool held = false;
    tl::Input& input() { return engine.system<tl::Input>(); }
    tl::GameObject& root() { return *dialog->ExitInNoNet.get(); }
    float panelHeight() { return dialog->PopUp.get()->transform().localPosition().y; }
    float yesScale() { return dialog->YesBtn.get()->transform().localScale().x; }
    game::ExitPopUp* dialog = nullptr;
};

TEST(ExitPopUp, TheBackKeyOpensClosesAndReopensWithTheAnimationRestarted) {
    QuitDialog d;
    ASSERT_NE(d.dialog, nullptr);
    EXPECT_FALSE(d.root().activeSelf()) << "closed when the page opens";

    d.pressBack();
    EXPECT_TRUE(d.dialog->isOpen());
    EXPECT_TRUE(d.root().activeSelf());
    EXPECT_FLOAT_EQ(d.panelHeight(), game::ExitPopUp::kDropHeight) << "the panel starts above";
    EXPECT_FLOAT_EQ(d.yesScale(), 0.0f) << "the buttons start flat";
    // The back key is still down during this time, so reaching the resting pose also shows that a
    // held key does not toggle the dialog again.
    d.run(1.2);
    EXPECT_NEAR(d.panelHeight(), 0.0f, 1e-3f);
    EXPECT_NEAR(d.yesScale(), 1.0f, 1e-3f);

    d.pressBack();
    EXPECT_FALSE(d.dialog->isOpen());
    EXPECT_FALSE(d.root().activeSelf());

    d.frames(3);
    d.pressBack();
    EXPECT_TRUE(d.dialog->isOpen());
    EXPECT_FLOAT_EQ(d.panelHeight(), game::ExitPopUp::kDropHeight) << "the drop starts over";
    EXPECT_FLOAT_EQ(d.yesScale(), 0.0f);
}

TEST(ExitPopUp, ASecondPressWhileTheDialogDropsInStopsItsTweens) {
    QuitDialog d;
    d.pressBack();
    d.frames(6); // the panel is on its way down, the buttons still waiting for their delay
    d.pressBack();
    // This press reopens the dialog soon after the close, while tweens from the first opening
    // would still be running had the close not stopped them.
    d.pressBack();
    d.run(1.2);
    EXPECT_NEAR(d.panelHeight(), 0.0f, 1e-3f) << "no stale tween pulls the panel elsewhere";
    EXPECT_NEAR(d.yesScale(), 1.0f, 1e-3f);
}

TEST(ExitPopUp, NoClosesTheDialogAndYesQuits) {
    QuitDialog d;
    d.pressBack();
    // NoClick() has to clear the open state as well as hide the dialog, or the next back press
    // would count as a close.
    d.dialog->NoClick();
    EXPECT_FALSE(d.dialog->isOpen());
    EXPECT_FALSE(d.root().activeSelf());
    d.pressBack();
    EXPECT_TRUE(d.dialog->isOpen()) << "after No the back key opens it again";
    EXPECT_FALSE(d.engine.quitRequested());
    d.dialog->YesClick();
    EXPECT_TRUE(d.engine.quitRequested());
}

} // namespace
