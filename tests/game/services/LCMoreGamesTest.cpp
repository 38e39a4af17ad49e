// The more-games list: its tile pictures, the rotation across openings and the tile links.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/services/DialogPagesFixture.h"
#include "game/services/LCMoreGames.h"

namespace {

using testing_support::DialogPagesWorld;

// Fills the hub with pictures and store links before the tiles are made from them. Both lists
// share one index, so picture i and link i belong to the same tile.
struct MoreGamesWorld : DialogPagesWorld {
    explicit MoreGamesWorld(int pictures) {
        for (int i = 0; i < pictures; ++i) {
            hub->MgImgList.push_back(tl::Texture::solid(glm::vec4(0.1f * static_cast<float>(i))));
            hub->MgLinkToList.push_back("https://store.example/game" + std::to_string(i));
        }
        // Has to follow the loop, since the tiles take their pictures from the hub's list as it
        // stands at this call.
        list().CreateMGList(pictures);
    }
    game::LCMoreGames& list() { return *game::LCMoreGames::instance; }
    /// The one tile shown, or -1 when none is.
    int shownTile() {
        int found = -1;
        for (std::size_t i = 0; i < list().MGList.size(); ++i)
            if (list().MGList[i].get()->activeInHierarchy()) {
                // A negative result never equals an expected tile index, so two tiles left visible
                // at once fail the comparison.
                if (found >= 0) return -2; // more than one
                found = static_cast<int>(i);
            }
        return found;
    }
};

TEST(LCMoreGames, TilesTakeThePicturesInOrder) {
    MoreGamesWorld w(3);
    EXPECT_TRUE(w.list().IsCreatedMGList);
    EXPECT_EQ(w.list().MgListCount, 3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(w.list().MGList[i].get()->getComponent<tl::Image>()->texture(),
                  w.hub->MgImgList[i]);
    // The page has more tiles than there are pictures here; those beyond the count are left
    // without a texture.
    EXPECT_FALSE(w.list().MGList[3].get()->getComponent<tl::Image>()->texture());
}

// With three pictures the next tile is the stored index plus one, wrapping at the end: 2 leads to
// 0 and 0 leads to 1. A stored index outside the list, such as 7 or -9, starts again at 0, as does
// having none.
TEST(LCMoreGames, EachOpeningShowsTheNextTileAndRemembersIt) {
    struct Case {
        std::optional<int> stored; // "LastShownMGIndex" before the first opening
        std::vector<int> shown;
    };
    const Case cases[] = {
        {std::nullopt, {0, 1, 2, 0}},
        {2, {0, 1}},
        {0, {1, 2}},
        {7, {0}}, // a longer list of an earlier run
        {-9, {0}},
    };
    for (const Case& c : cases) {
        // 99 marks the case without a stored index in the failure message.
        SCOPED_TRACE(c.stored ? *c.stored : 99);
        MoreGamesWorld w(3);
        // Written after the tiles have been made, so the page must read the index when it opens
        // and not when its list is created.
        if (c.stored) w.engine.prefs().setInt(game::keys::LastShownMGIndex, *c.stored);
        EXPECT_FALSE(w.shown("LCMoreGames"));
        for (int tile : c.shown) {
            w.hub->ShowLCMoreGames();
            ASSERT_TRUE(w.shown("LCMoreGames"));
            EXPECT_EQ(w.shownTile(), tile);
            EXPECT_EQ(w.engine.prefs().getInt(game::keys::LastShownMGIndex), tile);
            w.hub->HideLCMoreGames();
            EXPECT_FALSE(w.shown("LCMoreGames"));
        }
    }
}

// The refused opening must not store an index either, or a later list would begin its rotation at
// the wrong tile.
TEST(LCMoreGames, DoesNotOpenWithoutTilePictures) {
    MoreGamesWorld w(0);
    w.hub->ShowLCMoreGames();
    EXPECT_FALSE(w.shown("LCMoreGames"));
    EXPECT_FALSE(w.engine.prefs().hasKey(game::keys::LastShownMGIndex));
}

TEST(LCMoreGames, TappingATileOpensItsStoreLink) {
    MoreGamesWorld w(2);
    // Makes the opening move on to index 1. The object names count from 1, so that tile is called
    // MGTile2, while its link is the one numbered 1.
    w.engine.prefs().setInt(game::keys::LastShownMGIndex, 0);
    w.hub->ShowLCMoreGames();
    ASSERT_EQ(w.shownTile(), 1);
    w.click("MGTile2");
    EXPECT_EQ(w.opened(), (std::vector<std::string>{"https://store.example/game1"}));
    // Only indices 0 and 1 have links here, so 5 and -1 lie outside on either side and must open
    // nothing.
    w.list().MGBtnClick(5); // a tile without a link
    w.list().MGBtnClick(-1);
    EXPECT_EQ(w.opened().size(), 1u);
}

} // namespace
