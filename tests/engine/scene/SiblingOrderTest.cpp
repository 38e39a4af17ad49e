/*
 * Checks that sibling order decides which UI graphic is drawn on top. Reordering goes through the
 * transform, and its effect is read both from the parent's child list and from the draw order that
 * UiEvents reports.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

TEST(SiblingOrder, TheLastSiblingIsDrawnOverTheOthers) {
    testing_support::World w;
    tl::GameObject* canvas = w.object("Canvas");
    canvas->addComponent<tl::Canvas>();
    std::vector<tl::Image*> tiles;
    for (const char* name : {"A", "B", "C"}) {
        tl::GameObject* o = w.object(name, canvas);
        o->addComponent<tl::RectTransform>();
        tiles.push_back(o->addComponent<tl::Image>());
    }
    // Turns A, B, C into B, C, A; the others keep their relative order, and the last entry drawn
    // is the topmost.
    tiles[0]->transform().setAsLastSibling();
    EXPECT_EQ(canvas->children().back()->name(), "A");
    EXPECT_EQ(canvas->children().front()->name(), "B");
    const auto order = w.engine.system<tl::UiEvents>().graphicsInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), tiles[0]);

    canvas->transform().setAsLastSibling(); // a root object has no siblings to pass
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(canvas->children().size(), 3u);
}
