/*
 * Checks how a centre line turns a list of points into positions and tangents by arc length, both
 * as straight segments and as a smooth curve, and which point lists it refuses. The last test lays
 * a rail piece in a scene and checks that its world-space line, its rail colliders and the
 * openness of its ends agree.
 */
#include <gtest/gtest.h>

#include "RailFixture.h"
#include "engine/rail/CentreLine.h"

using testing_support::arc;

namespace {

TEST(CentreLine, StraightSegmentsByArcLength) {
    tl::CentreLine line;
    // The repeated point must neither fail the build nor add length: 3 m + 0 m + 4 m = 7 m. A
    // distance of 5 m is then 2 m into the last segment, at (2, 0, 3).
    ASSERT_EQ(line.build({{0, 0, 0}, {0, 0, 3}, {0, 0, 3}, {4, 0, 3}}, false), "");
    EXPECT_FLOAT_EQ(line.length(), 7.0f);
    EXPECT_EQ(line.positionAt(2.0f), glm::vec3(0, 0, 2));
    EXPECT_EQ(line.positionAt(5.0f), glm::vec3(2, 0, 3));
    EXPECT_EQ(line.tangentAt(2.9f), glm::vec3(0, 0, 1)) << "each segment keeps its own direction";
    EXPECT_EQ(line.tangentAt(3.1f), glm::vec3(1, 0, 0));
    EXPECT_EQ(line.positionAt(-1.0f), glm::vec3(0, 0, 0)) << "clamped";
    EXPECT_EQ(line.positionAt(99.0f), glm::vec3(4, 0, 3));
}

TEST(CentreLine, SmoothCurveThroughPointsOfACircleStaysOnIt) {
    const float radius = 30.0f;
    tl::CentreLine line;
    ASSERT_EQ(line.build(arc({0, 0, 0}, radius, 0.0f, 90.0f, 15.0f), true), "");
    // Straight chords between these seven points would add up to only 46.99 m against 47.12 m for
    // the arc, so the tolerance tells a real curve from a polyline.
    EXPECT_NEAR(line.length(), radius * 3.14159265f / 2.0f, 0.05f);
    for (float d = 0.0f; d <= line.length(); d += 0.7f) {
        const glm::vec3 p = line.positionAt(d);
        EXPECT_NEAR(glm::length(p), radius, 0.02f) << d;
        EXPECT_NEAR(glm::dot(glm::normalize(p), line.tangentAt(d)), 0.0f, 0.02f)
            << "tangent along the circle at " << d;
    }
}

TEST(CentreLine, PointsThatMakeNoLineAreRefused) {
    tl::CentreLine line;
    EXPECT_EQ(line.build({{1, 2, 3}}, false), "a centre line needs at least two distinct points");
    EXPECT_EQ(line.build({{1, 2, 3}, {1, 2, 3}}, true),
              "a centre line needs at least two distinct points");
    EXPECT_EQ(line.build({{0, 0, 0}, {NAN, 0, 0}}, false),
              "a point of the centre line is not a number");
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(line.length(), 0.0f);
}

TEST(RailPiece, LaysItsLineInTheWorldAndMakesRailCollidersAlongIt) {
    testing_support::RailScene world;
    tl::GameObject* o = world.object("Curve");
    o->transform().setPosition({100.0f, 2.0f, 0.0f});
    auto* piece = o->addComponent<tl::RailPiece>([](tl::RailPiece& p) {
        p.points = arc({0, 0, 0}, 40.0f, 0.0f, 90.0f, 10.0f);
        p.smooth = true;
    });
    // The arc starts at (40, 0, 0) in the object's own space, so the object's position (100, 2, 0)
    // moves it to (140, 2, 0).
    EXPECT_NEAR(glm::distance(piece->positionAt(0.0f), glm::vec3(140.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
    ASSERT_GE(piece->railColliders.size(), 4u) << "a 63 m curve needs several boxes within 5 cm";
    EXPECT_TRUE(piece->isOpenAt(tl::RailEnd::Start));
    for (const auto& c : piece->railColliders) {
        EXPECT_TRUE(c->isRail);
        EXPECT_EQ(c->gameObject().name(), "Rail");
        EXPECT_EQ(c->gameObject().parent(), o);
    }
    // The boxes' tops hold the line: a ray down onto the middle of the curve meets one just under
    // it.
    const glm::vec3 middle = piece->positionAt(piece->length() / 2.0f);
    tl::RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast(middle + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f,
                                        tl::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 0.06f);

    // Switching off the last collider closes only the Finish end. Deactivating the object then
    // closes Start too, although the collider there was never disabled.
    piece->railColliders.back()->setEnabled(false);
    EXPECT_TRUE(piece->isOpenAt(tl::RailEnd::Start));
    EXPECT_FALSE(piece->isOpenAt(tl::RailEnd::Finish));
    o->setActive(false);
    EXPECT_FALSE(piece->isOpenAt(tl::RailEnd::Start));

    tl::RailPiece* bad = world.piece("Bad", {{0, 0, 0}});
    EXPECT_FALSE(bad->usable());
    EXPECT_FALSE(bad->isOpenAt(tl::RailEnd::Start));
    EXPECT_TRUE(world.engine.log().hasContaining(tl::LogLevel::Error,
                                                 "RailPiece 'Bad': a centre line needs"));
}

} // namespace
