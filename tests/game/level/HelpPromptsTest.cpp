/*
 * Raises the in-level helps through the train controller and checks when they show, when they stop
 * the clock and how they close. A pausing help sets the time scale to 0, and closing its pop-up or
 * stepping past a combo's last page sets it back to 1. A single help asked for while another is
 * open waits in the controller's queue and shows on a frame after the close. The remaining tests
 * cover the floating message, the turn indicators and the marks attached to the train. Every test
 * works on a TinyLevel of its own, so an open help or a stopped clock does not carry over.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/level/BreakHelpTrigger.h"
#include "game/level/ComboHelp.h"
#include "game/level/HelpEnabler.h"
#include "game/level/HelpPop.h"

using testing_support::TinyLevel;

namespace {

// Pairs a show method with the pop-up it raises. Both are member pointers, so the table can be
// constant and is applied to the controller of whichever level the test has just built.
struct ViewedHelp {
    const char* name;
    void (game::TrainController::*show)();
    tl::Ref<tl::GameObject> game::TrainController::*popUp;
    bool pauses;
};

// Of these three only the swipe help leaves the level running, so its expected time scale is 1
// even while it shows.
const ViewedHelp kCabSensitiveHelps[] = {
    {"Swipe", &game::TrainController::ShowSwipeHelp, &game::TrainController::SwipeHelp, false},
    {"Brake", &game::TrainController::ShowBrakeHelp, &game::TrainController::BrakeHelp, true},
    {"turn", &game::TrainController::ShowTurnHelp, &game::TrainController::TurnHelp, true},
};

} // namespace

TEST(HelpPrompts, ControlHelpsAreNotShownInTheCabView) {
    for (const ViewedHelp& h : kCabSensitiveHelps) {
        SCOPED_TRACE(h.name);
        // The level is rebuilt for each help because the last one is left open, and an open help
        // would make the next wait in the queue.
        TinyLevel level;
        auto& c = level.controller();
        c.CurCamView = game::CamView::DriveView;
        (c.*h.show)();
        EXPECT_FALSE((c.*h.popUp)->activeSelf());
        EXPECT_EQ(level.engine.time().timeScale(), 1.0f);

        // The same call on the same level now shows the help at once, so the view alone made the
        // difference.
        c.CurCamView = game::CamView::TrackView;
        (c.*h.show)();
        EXPECT_TRUE((c.*h.popUp)->activeSelf());
        EXPECT_EQ(level.engine.time().timeScale(), h.pauses ? 0.0f : 1.0f);
    }
}

TEST(HelpPrompts, HornAndSignalHelpsPauseInEveryView) {
    for (int view = 0; view < 5; ++view) {
        SCOPED_TRACE(view);
        TinyLevel level;
        auto& c = level.controller();
        // The numbers 0 to 4 are cast to the view, so a view added to the enum after these needs
        // the loop's bound raised.
        c.CurCamView = static_cast<game::CamView>(view);
        c.HornXPHelp();
        EXPECT_TRUE(c.HornXP->activeSelf());
        EXPECT_EQ(level.engine.time().timeScale(), 0.0f);
        // Closing does more than restore the clock here: with the horn help still open, the signal
        // help below would be queued and its checks would fail.
        c.HornXP->getComponent<game::HelpPop>()->Close();
        EXPECT_FALSE(c.HornXP->activeSelf());
        EXPECT_EQ(level.engine.time().timeScale(), 1.0f);

        c.SignalHelp();
        EXPECT_TRUE(c.SignalHelpr->activeSelf());
        EXPECT_EQ(level.engine.time().timeScale(), 0.0f);
        EXPECT_TRUE(level.engine.log().hasContaining(tl::LogLevel::Info, "Signal Help"));
    }
}

TEST(HelpPrompts, ThePausedLevelStandsStillUntilTheCloseButton) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(2);
    // The countdown is read after the first frames, so the level's start-up does not count as time
    // lost during the pause.
    const float timeLeft = level.timer().timeLeft;
    c.ShowBrakeHelp();
    level.run(3.0);
    EXPECT_FLOAT_EQ(level.timer().timeLeft, timeLeft)
        << "the countdown holds while the help is open";
    c.BrakeHelp->getComponent<game::HelpPop>()->Close();
    // The clock has to run again after the close; otherwise a countdown that never moves would
    // pass the check above.
    level.run(1.0);
    EXPECT_LT(level.timer().timeLeft, timeLeft);
}

TEST(HelpPrompts, ComboPagesInTurnAndAOnePageComboClosesAtTheFirstNext) {
    TinyLevel level;
    auto& c = level.controller();
    c.ShowHelp();
    ASSERT_TRUE(c.AccelHelp->activeSelf());

    // The level's two-page introduction.
    c.Combo1->setActive(true);
    auto* intro = c.Combo1->getComponent<game::ComboHelp>();
    intro->StartHelp();
    EXPECT_FALSE(c.AccelHelp->activeSelf()) << "the combo hides the other helps";
    EXPECT_EQ(level.engine.time().timeScale(), 0.0f);
    // The size is asserted before the pages are indexed, so a level with fewer pages fails here
    // and does not read past the end.
    ASSERT_EQ(intro->AllHelps.size(), 2u);
    EXPECT_TRUE(intro->AllHelps[0]->activeSelf());
    intro->ShowNext();
    EXPECT_FALSE(intro->AllHelps[0]->activeSelf());
    EXPECT_TRUE(intro->AllHelps[1]->activeSelf());
    EXPECT_EQ(level.engine.time().timeScale(), 0.0f);
    // The first call moved to page index 1, the last. A further call finds no page after it, so it
    // closes the combo and lets the clock run.
    intro->ShowNext();
    EXPECT_FALSE(c.Combo1->activeSelf());
    EXPECT_EQ(level.engine.time().timeScale(), 1.0f);
    // Opened again it keeps its place: the last page.
    c.Combo1->setActive(true);
    intro->StartHelp();
    EXPECT_TRUE(intro->AllHelps[1]->activeSelf());
    // Page numbers count from 0, so 1 is the second of the two pages; closing does not reset it.
    EXPECT_EQ(intro->currentPage(), 1);

    auto* single = c.Combo2->getComponent<game::ComboHelp>();
    ASSERT_EQ(single->AllHelps.size(), 1u);
    c.Combo2->setActive(true);
    single->StartHelp();
    EXPECT_EQ(level.engine.time().timeScale(), 0.0f);
    // With one page the combo starts on its last page, so the first call already closes it.
    single->ShowNext();
    EXPECT_FALSE(c.Combo2->activeSelf());
    EXPECT_EQ(level.engine.time().timeScale(), 1.0f);
}

TEST(HelpPrompts, AHelpThatComesWhileAnotherIsShownWaitsForItsClose) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(2);
    c.ShowCamHelp(); // does not pause
    level.run(0.1);
    c.HornXPHelp(); // pauses, but only once it shows
    // The swipe help is asked for after the horn help and must also come out after it.
    c.ShowSwipeHelp();
    level.frames(3);
    EXPECT_TRUE(c.CameraHelp->activeSelf());
    EXPECT_FALSE(c.HornXP->activeSelf());
    EXPECT_FALSE(c.SwipeHelp->activeSelf());
    // The horn help pauses when it shows, not when it is asked for. Stopping the clock on queueing
    // would freeze the level behind a camera help that is meant to let it run.
    EXPECT_EQ(level.engine.time().timeScale(), 1.0f);
    c.HornXPHelp(); // the trigger passed again: still one turn in the queue
    // The two entries are the horn help and the swipe help; the second request for the horn help
    // is not added again.
    EXPECT_EQ(c.helpQueue().waiting(), 2u);

    c.CameraHelp->getComponent<game::HelpPop>()->Close();
    // The close only frees the place; the next help comes up in the level's own update, so a frame
    // has to run before it can be seen.
    level.frames(1);
    EXPECT_TRUE(c.HornXP->activeSelf()) << "the helps follow in the order they came";
    EXPECT_FALSE(c.SwipeHelp->activeSelf());
    EXPECT_EQ(level.engine.time().timeScale(), 0.0f);

    c.HornXP->getComponent<game::HelpPop>()->Close();
    level.frames(1);
    EXPECT_TRUE(c.SwipeHelp->activeSelf());
    // Closing the horn help set the clock running, and the swipe help, which does not pause,
    // leaves it so.
    EXPECT_EQ(level.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(c.helpQueue().waiting(), 0u);
}

TEST(HelpPrompts, HelpEnablerOnlyAnswersTheLocomotive) {
    TinyLevel level;
    auto& c = level.controller();
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* volume = s.createObject("HelpVolume");
    // The volume is a 4 m cube around the origin and so reaches 2 m up. Bodies parked at a height
    // of 20 m are clear of it until a test moves them in.
    volume->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
        b.isTrigger = true;
        b.size = {4, 4, 4};
    });
    volume->addComponent<game::HelpEnabler>(
        [](game::HelpEnabler& e) { e.Type = game::HelpType::HornXP; });
    // The two bodies are alike except for their names, so a different answer to them can only come
    // from the name. They are kinematic, so they stay where they are put and do not fall into the
    // volume.
    auto body = [&](const char* name) {
        tl::GameObject* o = s.createObject(name);
        o->transform().setPosition({0, 20, 0});
        o->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
        o->addComponent<tl::BoxCollider>();
        return o;
    };
    tl::GameObject* coach = body("Coach1Collider");
    tl::GameObject* engine = body("EngineCollider");
    level.frames(2);
    coach->transform().setPosition({0, 0, 0});
    // Moving the transform is not enough by itself: frames have to run for the physics to notice
    // the overlap and call the trigger.
    level.frames(2);
    EXPECT_FALSE(c.HornXP->activeSelf());
    engine->transform().setPosition({0, 0, 0});
    level.frames(2);
    EXPECT_TRUE(c.HornXP->activeSelf());
    // It stays armed: a second entry raises the help again.
    c.HornXP->getComponent<game::HelpPop>()->Close();
    // The locomotive has to be seen outside before it can enter again; without the frames run here
    // the two moves would cancel out and no new entry would be reported.
    engine->transform().setPosition({0, 20, 0});
    level.frames(2);
    engine->transform().setPosition({0, 0, 0});
    level.frames(2);
    EXPECT_TRUE(c.HornXP->activeSelf());
}

TEST(FloatingMessage, RisesAndEnds) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(1);
    // The label starts from the canvas position, so its rise is measured from there.
    const glm::vec3 start = c.CanvasRef->transform().position();
    c.ShowMsg("+250XP", false);
    tl::GameObject& label = c.msgText->gameObject();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(c.msgText->text(), "+250XP");
    EXPECT_EQ(c.msgText->color(), glm::vec4(1, 1, 1, 1));
    // After 1.02 s the label has finished its rise of 30 units and is still shown; the next 0.1 s
    // takes it past its end.
    level.run(1.02);
    EXPECT_NEAR(label.transform().position().y, start.y + 30.0f, 0.01f);
    level.run(0.1);
    EXPECT_FALSE(label.activeSelf());
    EXPECT_TRUE(level.engine.log().hasContaining(tl::LogLevel::Info, "HideMsg"));

    c.ShowMsg("-100XP", true);
    // The second argument picks the colour: white for false, as above, and red for true.
    EXPECT_EQ(c.msgText->color(), glm::vec4(1, 0, 0, 1));
}

TEST(FloatingMessage, ASecondMessageRestartsButEndsWithTheFirst) {
    TinyLevel level;
    auto& c = level.controller();
    level.frames(1);
    const glm::vec3 start = c.CanvasRef->transform().position();
    tl::GameObject& label = c.msgText->gameObject();
    c.ShowMsg("first", false);
    level.run(0.5);
    EXPECT_GT(label.transform().position().y, start.y);
    c.ShowMsg("second", false);
    EXPECT_EQ(c.msgText->text(), "second");
    // No frame has run since the second call, so the label is put back by the call itself and not
    // by a later update.
    EXPECT_EQ(label.transform().position(), start)
        << "the second message starts from the start point";
    // This makes 1.05 s since the first message and 0.55 s since the second. The 0.1 s that
    // follows passes the first message's end at about 1.1 s, long before the second has had its
    // full time.
    level.run(0.55);
    EXPECT_TRUE(label.activeSelf());
    level.run(0.1);
    EXPECT_FALSE(label.activeSelf())
        << "the first call's end comes 0.6 s after the second appeared";
}

TEST(TurnIndicators, FlashForFourSeconds) {
    TinyLevel level;
    auto& c = level.controller();
    // True lights the indicator at index 0 and leaves index 1 dark.
    c.indicateTurn(true);
    EXPECT_TRUE(c.TurnIndicators[0]->activeSelf());
    EXPECT_FALSE(c.TurnIndicators[1]->activeSelf());
    // The two runs bracket the four seconds: still lit at 3.9 s, out at 4.1 s.
    level.run(3.9);
    EXPECT_TRUE(c.TurnIndicators[0]->activeSelf());
    level.run(0.2);
    EXPECT_FALSE(c.TurnIndicators[0]->activeSelf());
}

TEST(HelpMarks, ShowOnlyOnATrainThatShowsHelpsAndTheBrakeTriggerRaisesTheBrakeMark) {
    TinyLevel level;
    auto& train = level.train();
    tl::Scene& s = level.engine.scenes().active();
    train.AccelHelp = s.createObject("AccelMark", &train.gameObject());
    train.BreakHelp = s.createObject("BrakeMark", &train.gameObject());
    train.TurnHelp = s.createObject("TurnMark", &train.gameObject());
    // The marks start hidden, so one found active later was switched on by the train and not left
    // on by its creation.
    for (auto* mark : {&train.AccelHelp, &train.BreakHelp, &train.TurnHelp})
        (*mark)->setActive(false);

    // With this flag off, a request to show a mark is ignored, even though the marks exist.
    train.CanShowHelp = false;
    train.AccelHelper3D(true);
    train.TurnHelper3D(true);
    EXPECT_FALSE(train.AccelHelp->activeSelf());
    EXPECT_FALSE(train.TurnHelp->activeSelf());

    train.CanShowHelp = true;
    tl::GameObject* volume = s.createObject("BrakeMarkVolume");
    volume->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
        b.isTrigger = true;
        b.size = {4, 4, 4};
    });
    volume->addComponent<game::BreakHelpTrigger>();
    tl::GameObject* engine = s.createObject("EngineCollider");
    engine->transform().setPosition({0, 20, 0});
    engine->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
    engine->addComponent<tl::BoxCollider>();
    // These frames let the level see the locomotive outside the volume first, so that the move to
    // the origin counts as an entry.
    level.frames(2);
    engine->transform().setPosition({0, 0, 0});
    level.frames(2);
    EXPECT_TRUE(train.BreakHelp->activeSelf());
    // The trigger only raises the mark in this test; taking it down is a separate call with false.
    train.BreakHelper3D(false);
    EXPECT_FALSE(train.BreakHelp->activeSelf());
}
