#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "RailFixture.h"
#include "engine/rail/TrackAhead.h"

using testing_support::arc;
using testing_support::RailScene;

namespace {

// A quarter circle of radius 100 m from (0, 0, 0) to (100, 0, 100), then a junction: "Main"
// straight on along +x, "Spur" bending away to the left.
struct CurveAndJunction : ::testing::Test {
    RailScene world;
    tl::RailPiece* curve = nullptr;
    tl::RailPiece* main = nullptr;
    tl::RailPiece* spur = nullptr;
    tl::TrackAhead ahead;
    static constexpr float kQuarter = 157.08f; // π/2 × 100 m

    void SetUp() override {
        curve = world.piece("Curve", arc({100, 0, 0}, 100.0f, 180.0f, 90.0f, -1.0f));
        main = world.piece("Main", {{100, 0, 100}, {400, 0, 100}});
        spur = world.piece("Spur", {{100, 0, 100}, {125, 0, 115}, {145, 0, 160}}, true);
        curve->connect(tl::RailEnd::Finish, *main, tl::RailEnd::Start);
        curve->connect(tl::RailEnd::Finish, *spur, tl::RailEnd::Start);
        setRails(*spur, false);
    }
    static void setRails(tl::RailPiece& piece, bool enabled) {
        for (auto& c : piece.railColliders)
            c->setEnabled(enabled);
    }
    std::optional<float> from40(glm::vec3 place, float reach = 1000.0f) {
        return ahead.distanceTo(*curve, 40.0f, 1, place, reach);
    }
};

TEST_F(CurveAndJunction, DistancesRunAlongTheCurveAndOnTheSetBranch) {
    ASSERT_NEAR(curve->length(), kQuarter, 0.05f);
    const glm::vec3 onCurve = curve->positionAt(120.0f);
    const glm::vec3 onMain{150, 0, 100};
    const glm::vec3 onSpur = spur->positionAt(40.0f);
    EXPECT_NEAR(*from40(onCurve), 80.0f, 0.05f);
    // A place a few metres beside the line (a lineside trigger) counts where the line passes it.
    EXPECT_NEAR(*from40(onCurve + glm::vec3(0, 1.5f, 0)), 80.0f, 0.05f);
    EXPECT_NEAR(*from40(onMain), kQuarter - 40.0f + 50.0f, 0.1f);
    EXPECT_FALSE(from40(onSpur)) << "the spur is not the set branch";
    EXPECT_FALSE(from40(curve->positionAt(10.0f))) << "behind";
    EXPECT_FALSE(from40(onMain, 100.0f)) << "beyond the reach";
    EXPECT_FALSE(from40(onMain + glm::vec3(0, 0, 30))) << "30 m off the line";

    // Switched to the spur, the main line's places are no longer ahead.
    setRails(*spur, true);
    setRails(*main, false);
    EXPECT_NEAR(*from40(onSpur), kQuarter - 40.0f + 40.0f, 0.1f);
    EXPECT_FALSE(from40(onMain));

    // Facing the other way along the curve, its start lies ahead and the junction behind.
    EXPECT_NEAR(*ahead.distanceTo(*curve, 40.0f, -1, curve->positionAt(0.0f), 1000.0f), 40.0f,
                0.05f);
    EXPECT_FALSE(ahead.distanceTo(*curve, 40.0f, -1, onSpur, 1000.0f));
}

} // namespace

// The indexed walk finds what the one-place walk finds, in order, and only within its reach.
TEST_F(CurveAndJunction, PlacesAheadAgreeWithTheOnePlaceWalk) {
    const std::vector<glm::vec3> places{{150, 0, 100},
                                        curve->positionAt(120.0f),
                                        curve->positionAt(10.0f),
                                        spur->positionAt(40.0f),
                                        {300, 0, 100},
                                        {150, 0, 130},
                                        curve->positionAt(60.0f)};
    ahead.setPlaces(places);
    for (const float reach : {1000.0f, 200.0f, 30.0f})
        for (const int way : {1, -1}) {
            std::vector<std::pair<float, std::size_t>> expected;
            for (std::size_t i = 0; i < places.size(); ++i)
                if (const auto d = ahead.distanceTo(*curve, 40.0f, way, places[i], reach))
                    expected.emplace_back(*d, i);
            std::sort(expected.begin(), expected.end());
            const auto found = ahead.placesAhead(*curve, 40.0f, way, reach);
            ASSERT_EQ(found.size(), expected.size()) << "reach " << reach << " way " << way;
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].place, expected[i].second);
                EXPECT_NEAR(found[i].metres, expected[i].first, 0.01f);
            }
        }
    const auto nearest = ahead.placesAhead(*curve, 40.0f, 1, 1000.0f, 1);
    ASSERT_EQ(nearest.size(), 1u);
    EXPECT_EQ(nearest[0].place, 6u); // 20 m on along the curve
    // Switched to the spur: the main line's places drop out, the spur's comes in.
    setRails(*spur, true);
    setRails(*main, false);
    const auto onSpur = ahead.placesAhead(*curve, 40.0f, 1, 1000.0f);
    ASSERT_EQ(onSpur.size(), 3u);
    EXPECT_EQ(onSpur[2].place, 3u);
}
