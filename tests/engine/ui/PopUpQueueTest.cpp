#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopUpQueue.h"

namespace {

using testing_support::UiWorld;

// Three pop-ups over the same spot of the screen: one on the page's canvas, one on a canvas
// drawn above it, one that is a canvas of its own. Each is a full-screen panel with a button in
// the middle that counts its clicks.
struct ThreePopUps {
    UiWorld world;
    tl::GameObject* page = nullptr;
    tl::GameObject* above = nullptr;
    tl::GameObject* own = nullptr;
    int clicks[3] = {0, 0, 0};

    ThreePopUps() {
        tl::GameObject* upper = world.object("Upper");
        upper->addComponent<tl::Canvas>([](tl::Canvas& c) { c.setSortOrder(5); });
        page = panel("PagePopUp", world.canvasObject, 0);
        above = panel("UpperPopUp", upper, 1);
        own = world.object("OwnCanvasPopUp");
        own->addComponent<tl::Canvas>([](tl::Canvas& c) { c.setSortOrder(9); });
        button(own, 2);
        own->addComponent<tl::PopUp>();
        own->setActive(false);
        world.frames(1);
    }
    tl::GameObject* panel(const std::string& name, tl::GameObject* canvas, int index) {
        tl::GameObject* p = world.object(name, canvas);
        p->addComponent<tl::RectTransform>([](tl::RectTransform& r) {
            r.setAnchors({0, 0}, {1, 1});
            r.setSizeDelta({0, 0});
        });
        p->addComponent<tl::Image>();
        button(p, index);
        p->addComponent<tl::PopUp>();
        p->setActive(false);
        return p;
    }
    void button(tl::GameObject* parent, int index) {
        tl::GameObject* b = world.object("Button", parent);
        b->addComponent<tl::RectTransform>([](tl::RectTransform& r) {
            r.place({0.5f, 0.5f}, {0, 0}, {200, 100});
        });
        b->addComponent<tl::Image>();
        b->addComponent<tl::Button>()->addOnClick([this, index] { ++clicks[index]; });
    }
    tl::PopUpQueue& queue() { return world.engine.system<tl::PopUpQueue>(); }
    bool drawn(tl::GameObject* popUp) {
        const auto graphics = world.ui().graphicsInDrawOrder();
        return std::any_of(graphics.begin(), graphics.end(), [&](tl::Graphic* g) {
            for (const tl::GameObject* o = &g->gameObject(); o; o = o->parent())
                if (o == popUp) return true;
            return false;
        });
    }
    /// Clicks the middle of the screen; returns which pop-up's button took it (-1 for none).
    int clickMiddle() {
        const int before[3] = {clicks[0], clicks[1], clicks[2]};
        world.click(640, 400);
        for (int i = 0; i < 3; ++i)
            if (clicks[i] != before[i]) return i;
        return -1;
    }
};

TEST(PopUpQueue, PopUpsOpenOneAtATimeInTheOrderAskedWhateverTheirCanvas) {
    ThreePopUps t;
    t.page->setActive(true);  // asked first, on the lowest canvas
    t.own->setActive(true);   // a canvas of its own, drawn over everything
    t.above->setActive(true); // on a canvas above the page's
    t.world.frames(1);

    EXPECT_EQ(t.queue().shown(), t.page);
    EXPECT_EQ(t.queue().open(), (std::vector<tl::GameObject*>{t.page, t.own, t.above}));
    EXPECT_TRUE(t.drawn(t.page));
    EXPECT_FALSE(t.drawn(t.own));
    EXPECT_FALSE(t.drawn(t.above));
    EXPECT_TRUE(t.own->activeInHierarchy()) << "a waiting pop-up stays open for the game";
    EXPECT_EQ(t.clickMiddle(), 0) << "only the shown pop-up takes the pointer";

    t.page->setActive(false);
    EXPECT_EQ(t.queue().shown(), t.own);
    EXPECT_TRUE(t.drawn(t.own));
    EXPECT_FALSE(t.drawn(t.above));
    EXPECT_EQ(t.clickMiddle(), 2);

    t.world.engine.destroy(t.own); // a pop-up that goes away with its object
    t.world.frames(1);
    EXPECT_EQ(t.queue().shown(), t.above);
    EXPECT_EQ(t.clickMiddle(), 1);

    t.above->setActive(false);
    EXPECT_EQ(t.queue().shown(), nullptr);
    EXPECT_EQ(t.clickMiddle(), -1);
}

TEST(PopUpQueue, APopUpClosedWhileWaitingNeverShowsAndOneOpenedAgainQueuesAtTheEnd) {
    ThreePopUps t;
    t.page->setActive(true);
    t.above->setActive(true);
    t.own->setActive(true);
    t.above->setActive(false); // the game changes its mind before its turn
    t.page->setActive(false);
    EXPECT_EQ(t.queue().shown(), t.own);

    t.page->setActive(true); // asked again: behind the one now shown
    EXPECT_EQ(t.queue().open(), (std::vector<tl::GameObject*>{t.own, t.page}));
    EXPECT_TRUE(t.queue().hides(*t.page->children().front()));
    EXPECT_FALSE(t.queue().hides(*t.own->children().front()));
}

} // namespace
