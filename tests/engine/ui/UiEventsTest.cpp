/*
 * Checks which element a screen point hits and which handlers then hear of the pointer. Handlers
 * append short strings to a Journal owned by the test, and whole journals are compared, so the
 * order of events matters as much as their number; the journal is cleared between steps. The
 * world's move, press and release each run a frame, while calls made straight on input() wait for
 * the next one, which is how a test puts several inputs into a single frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

using testing_support::Journal;
using testing_support::recordPointer;
using testing_support::UiWorld;

TEST(UiHitTest, TheTopmostActiveTargetWins) {
    UiWorld w;
    // Drawn in this order: panel, its child, then the panel's later sibling; all overlap at
    // the centre of the screen (640, 400).
    tl::GameObject* panel = w.box("Panel", {0, 0}, {400, 400});
    tl::GameObject* child = w.box("Child", {0, 0}, {200, 200}, panel);
    // Its left edge is at 640 + 50 - 50 = 640, exactly on the tested point, so the hit test has to
    // count the edge as inside.
    tl::GameObject* sibling = w.box("Sibling", {50, 0}, {100, 100});
    const glm::vec2 centre(640, 400);

    EXPECT_EQ(w.ui().raycast(centre), sibling)
        << "a later sibling is drawn over the earlier one's children";
    sibling->setActive(false);
    EXPECT_EQ(w.ui().raycast(centre), child) << "children are drawn over their parent";
    child->getComponent<tl::Image>()->setRaycastTarget(false);
    EXPECT_EQ(w.ui().raycast(centre), panel);
    // Switched back on so that the next step tests the enabled flag alone.
    child->getComponent<tl::Image>()->setRaycastTarget(true);
    child->getComponent<tl::Image>()->setEnabled(false);
    EXPECT_EQ(w.ui().raycast(centre), panel) << "a disabled image is not hit";
    // The panel is 400 wide around x = 640, so its right edge is at 840: 839 hits and 841 misses.
    EXPECT_EQ(w.ui().raycast({640 + 199, 400}), panel);
    EXPECT_EQ(w.ui().raycast({640 + 201, 400}), nullptr);

    // A canvas with a higher sort order lies over this one, whatever the creation order.
    tl::GameObject* overlay = w.object("Overlay");
    // Below the first canvas at -1, above it at 1. The cover fills the screen, so only the order
    // decides who is hit.
    auto* overlayCanvas =
        overlay->addComponent<tl::Canvas>([](tl::Canvas& c) { c.setSortOrder(-1); });
    tl::GameObject* cover = w.box("Cover", {0, 0}, {1280, 800}, overlay);
    EXPECT_EQ(w.ui().raycast(centre), panel);
    overlayCanvas->setSortOrder(1);
    EXPECT_EQ(w.ui().raycast(centre), cover);
    overlay->setActive(false);
    EXPECT_EQ(w.ui().raycast(centre), panel) << "an inactive canvas hides its elements";
}

TEST(UiEvents, AClickIsADownAndUpOnTheSameElement) {
    Journal j; // outlives the world
    UiWorld w;
    tl::GameObject* a = w.box("A", {-200, 0}, {100, 100});
    tl::GameObject* b = w.box("B", {200, 0}, {100, 100});
    recordPointer(a, j, "a");
    recordPointer(b, j, "b");
    // The boxes reach 50 from their centres, x = 440 and x = 840 on the row y = 400; (640, 700) is
    // outside both.
    const glm::vec2 atA(440, 400), atB(840, 400), nowhere(640, 700);

    w.move(atA.x, atA.y);
    w.click(atA.x, atA.y);
    EXPECT_EQ(j, (Journal{"a:enter", "a:down", "a:up", "a:click"}));
    j.clear();

    // Pressed on A, released on B: A gets its up, nobody a click.
    w.press(atA.x, atA.y);
    // Only queued here: release() runs the frame, so the move and the release are handled
    // together. A keeps the press, and therefore gets the drag and the up although the pointer is
    // over B by then.
    w.input().pointerMove(atB.x, atB.y);
    w.release(atB.x, atB.y);
    EXPECT_EQ(j, (Journal{"a:down", "a:exit", "b:enter", "a:drag", "a:up"}));
    j.clear();

    // Pressed over nothing, released on B: no click either.
    w.move(nowhere.x, nowhere.y);
    w.press(nowhere.x, nowhere.y);
    w.input().pointerMove(atB.x, atB.y);
    w.release(atB.x, atB.y);
    EXPECT_EQ(j, (Journal{"b:exit", "b:enter"}));
    EXPECT_FALSE(w.ui().isPointerOverUi(7)) << "no such pointer";
    EXPECT_TRUE(w.ui().isPointerOverUi(tl::Input::kMousePointerId));
    w.move(nowhere.x, nowhere.y);
    EXPECT_FALSE(w.ui().isPointerOverUi());
}

TEST(UiEvents, EventsReachTheNearestHandlerAboveTheHitElement) {
    Journal j;
    UiWorld w;
    // A button-like element with a label over it: the label is hit, the element handles.
    tl::GameObject* button = w.box("Button", {0, 0}, {200, 80});
    tl::GameObject* label = w.box("Label", {0, 0}, {180, 60}, button);
    label->addComponent<tl::Text>([](tl::Text& t) { t.setText("Go"); });
    recordPointer(button, j, "button");

    w.click(640, 400);
    EXPECT_EQ(w.ui().raycast({640, 400}), label);
    EXPECT_EQ(j, (Journal{"button:enter", "button:down", "button:up", "button:click"}));
    j.clear();

    // A disabled handler is skipped: the events go further up, here to nobody.
    button->getComponent<testing_support::PointerRecorder>()->setEnabled(false);
    w.click(640, 400);
    EXPECT_TRUE(j.empty());
}

TEST(UiEvents, FingersArePointersOfTheirOwn) {
    Journal j;
    UiWorld w;
    recordPointer(w.box("Left", {-400, 0}, {200, 200}), j, "left");
    recordPointer(w.box("Right", {400, 0}, {200, 200}), j, "right");
    tl::Input& in = w.input();

    // Left covers x from 140 to 340 and Right from 940 to 1140, so the third finger at 640 lies
    // between them.
    in.touchBegin(1, 240, 400);
    in.touchBegin(2, 1040, 400);
    in.touchBegin(3, 640, 400); // on no element
    w.frames(1);
    EXPECT_EQ(j, (Journal{"left:enter", "left:down", "right:enter", "right:down"}));
    EXPECT_TRUE(w.ui().isPointerOverUi(1));
    EXPECT_TRUE(w.ui().isPointerOverUi(2));
    EXPECT_FALSE(w.ui().isPointerOverUi(3)) << "game code may take this finger for the camera";
    j.clear();

    // Finger 2's lift is queued before finger 1's move, yet left:drag is expected first: the
    // journal does not follow the order of these calls.
    in.touchEnd(2, 1040, 400);
    in.touchMove(1, 250, 400);
    w.frames(1);
    // A lifted finger also leaves the element, so an exit follows the click; the mouse stays where
    // it is after a click and gets none.
    EXPECT_EQ(j, (Journal{"left:drag", "right:up", "right:click", "right:exit"}));
    EXPECT_TRUE(w.ui().isPointerOverUi(2)) << "still known in the frame it lifted";
    j.clear();
    w.frames(1);
    EXPECT_FALSE(w.ui().isPointerOverUi(2));

    in.touchCancel(1);
    w.frames(1);
    EXPECT_EQ(j, (Journal{"left:up", "left:exit"})) << "a cancelled touch does not click";
}

namespace {
// A scrolling list: it handles drags; the buttons on it handle clicks.
class DragCatcher : public tl::Behaviour<DragCatcher> {
  public:
    Journal* journal = nullptr;
    // Writes the whole distance from the press, not the step since the last frame: pressed at 640
    // and now at 670 gives 30.
    void onDrag(const tl::PointerEventData& e) override {
        journal->push_back("list:drag " +
                           std::to_string(static_cast<int>(e.position.x - e.pressPosition.x)));
    }
};
// Has no drag handler, so a drag that begins on it is taken by the list above, while the up and
// the click stay here.
class ClickCatcher : public tl::Behaviour<ClickCatcher> {
  public:
    Journal* journal = nullptr;
    void onPointerUp(const tl::PointerEventData&) override { journal->push_back("item:up"); }
    void onPointerClick(const tl::PointerEventData&) override { journal->push_back("item:click"); }
};
} // namespace

TEST(UiEvents, ADragHandledAboveTheButtonTakesThePressOnlyPastTheThreshold) {
    Journal j;
    UiWorld w;
    tl::GameObject* list = w.box("List", {0, 0}, {600, 600});
    list->addComponent<DragCatcher>([&](DragCatcher& d) { d.journal = &j; });
    tl::GameObject* item = w.box("Item", {0, 0}, {400, 100}, list);
    item->addComponent<ClickCatcher>([&](ClickCatcher& c) { c.journal = &j; });

    w.press(640, 400);
    w.move(646, 400); // a trembling finger: still a click
    w.release(646, 400);
    EXPECT_EQ(j, (Journal{"item:up", "item:click"}));
    j.clear();

    w.press(640, 400);
    w.move(645, 400);
    // Here the list takes the press over: the item gets its up at once, before the first drag, and
    // the later release brings it neither a second up nor a click. The 5 pixel move before it
    // wrote nothing.
    w.move(655, 400); // 15 pixels: now a drag of the list
    w.move(670, 400);
    w.release(670, 400);
    EXPECT_EQ(j, (Journal{"item:up", "list:drag 15", "list:drag 30"}));
}

TEST(UiEvents, AnExceptionInAHandlerIsLoggedAndTheOthersStillRun) {
    class Throws : public tl::Behaviour<Throws> {
      public:
        void onPointerDown(const tl::PointerEventData&) override {
            throw std::runtime_error("broken handler");
        }
    };
    Journal j;
    UiWorld w;
    tl::GameObject* box = w.box("Box", {0, 0}, {100, 100});
    // Shares the object with the recorder, which must still hear the same down after this one
    // throws.
    box->addComponent<Throws>();
    recordPointer(box, j, "box");
    w.press(640, 400);
    EXPECT_EQ(j, (Journal{"box:enter", "box:down"}));
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "broken handler"));
    ASSERT_EQ(w.engine.exceptions().throwers().size(), 1u);
    EXPECT_TRUE(w.engine.exceptions().throwers()[0].type.ends_with("::Throws"));
    // Empties the record, so the expected exception is not still in it when the world is
    // destroyed.
    w.engine.exceptions().clear();
}
