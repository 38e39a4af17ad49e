// The level's models without drawing them: where the track, the land, the platforms, the trees
// and the figures end up.
#include <gtest/gtest.h>

#include <cmath>

#include "../../EngineFixture.h"
#include "../../game/RouteLevelFixture.h"
#include "content/RoutePath.h"
#include "content/models/Landform.h"
#include "content/models/StationModels.h"
#include "content/models/TrackModel.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::models::Landform;

std::vector<tl::GameObject*> named(tl::Scene& s, const std::string& name) {
    std::vector<tl::GameObject*> out;
    for (const auto& o : s.objects())
        if (o->name() == name) out.push_back(o.get());
    return out;
}

TEST(TrackModel, SleepersKeepTheirSpacingAcrossUnevenPieces) {
    testing_support::World world;
    // Pieces of odd lengths and a bend: the spacing must carry over every joint.
    const std::vector<glm::vec3> line{
        {0, 0, 0}, {0, 0, 3.1f}, {0, 0.01f, 3.4f}, {0, 0.2f, 17.0f}, {6, 0.2f, 30.0f}};
    content::models::buildTrackModel(world.scene(), line);
    const auto sleepers = named(world.scene(), "Sleeper");
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        length += glm::length(line[i + 1] - line[i]);
    EXPECT_NEAR(static_cast<float>(sleepers.size()), length / content::models::kSleeperSpacing,
                1.0f);
    for (std::size_t i = 0; i + 1 < sleepers.size(); ++i) {
        const float gap = glm::length(sleepers[i + 1]->transform().position() -
                                      sleepers[i]->transform().position());
        // Straight pieces keep the spacing exactly; across the bend the chord is a little shorter.
        EXPECT_GT(gap, content::models::kSleeperSpacing * 0.97f) << "after sleeper " << i;
        EXPECT_LT(gap, content::models::kSleeperSpacing * 1.01f) << "after sleeper " << i;
    }
    // Rails and ballast cover the whole line.
    tl::Bounds covered;
    for (tl::GameObject* stretch : named(world.scene(), "TrackStretch"))
        covered.add(stretch->getComponent<tl::MeshRenderer>()->worldBounds());
    EXPECT_LE(covered.min.z, 0.0f);
    EXPECT_GE(covered.max.z, 30.0f);
    EXPECT_NEAR(covered.max.y, 0.2f, 0.01f); // the rail head
}

TEST(Landform, FlatBesideTheLineHillsAwayFromItSameForASeed) {
    // A line that climbs 10 m over 1 km.
    const std::vector<glm::vec3> line{{0, 0, 0}, {0, 10, 1000}};
    const Landform land(line, 7);
    for (float z : {100.0f, 500.0f, 900.0f}) {
        const float ground = z / 100.0f - Landform::kGroundBelowRail;
        for (float x : {-Landform::kFlatWidth + 0.5f, 0.0f, 5.0f, Landform::kFlatWidth - 0.5f})
            EXPECT_NEAR(land.heightAt(x, z), ground, 1e-3f) << "x " << x << " z " << z;
    }
    float highest = -1e9f;
    for (float x = 150.0f; x < 600.0f; x += 25.0f)
        highest = std::max(highest, land.heightAt(x, 500.0f));
    EXPECT_GT(highest, 10.0f);
    EXPECT_NEAR(land.distanceToLine(-40.0f, 300.0f), 40.0f, 1e-3f);
    // Far beyond the cells the line was sorted into, still a finite height.
    EXPECT_TRUE(std::isfinite(land.heightAt(5000.0f, -3000.0f)));

    const Landform same(line, 7), other(line, 8);
    EXPECT_FLOAT_EQ(same.heightAt(300.0f, 400.0f), land.heightAt(300.0f, 400.0f));
    EXPECT_NE(other.heightAt(300.0f, 400.0f), land.heightAt(300.0f, 400.0f));
}

TEST(LevelModels, PlatformsFiguresAndSceneryStandWhereTheyBelong) {
    testing_support::RouteLevel level;
    tl::Scene& s = level.engine.scenes().active();
    const content::RoutePath path =
        content::RoutePath::build(level.route.origin, level.route.heading, level.route.track);

    // Every figure, waiting or travelling, has a body to see.
    const auto waiting = named(s, "WaitingPassenger1");
    ASSERT_FALSE(waiting.empty());
    for (tl::GameObject* figure : waiting) {
        ASSERT_FALSE(figure->children().empty());
        EXPECT_NE(figure->children().front()->getComponent<tl::MeshRenderer>(), nullptr);
    }
    for (tl::GameObject* figure : named(s, "Figure"))
        EXPECT_NE(figure->children().front()->getComponent<tl::MeshRenderer>(), nullptr);

    // The platform at the stop: on the left, its top 1 m over the rail head, its edge 2.2 m out.
    const auto platforms = named(s, "Platform");
    ASSERT_EQ(platforms.size(), level.route.stations.size());
    const content::StationDef& stop = level.route.stations[1];
    const tl::Mesh& platform = *platforms[1]->getComponent<tl::MeshRenderer>()->mesh;
    const glm::vec3 centre = path.positionAt(stop.at - 30.0), right = path.rightAt(stop.at - 30.0);
    float top = -1e9f, nearest = 1e9f, sideways = 0.0f;
    for (const glm::vec3& v : platform.readPositions()) {
        if (std::abs(glm::dot(v - centre, path.tangentAt(stop.at - 30.0))) > 2.0f) continue;
        top = std::max(top, v.y - centre.y);
        const float x = glm::dot(v - centre, right);
        if (std::abs(x) < nearest) nearest = std::abs(x), sideways = x;
    }
    EXPECT_NEAR(top, content::models::kPlatformTop, 0.02f);
    EXPECT_NEAR(nearest, content::models::kPlatformEdge, 0.05f);
    EXPECT_LT(sideways, 0.0f);

    // No tree or house on the line's bed or the platforms, and the same places on every build.
    const std::vector<glm::vec3> line(path.points().begin(), path.points().end());
    const Landform land(line, 1);
    std::vector<glm::vec3> places;
    for (const char* kind : {"Tree", "Pine", "House"})
        for (tl::GameObject* o : named(s, kind)) {
            const glm::vec3 p = o->transform().position();
            EXPECT_GT(land.distanceToLine(p.x, p.z), 11.0f) << kind << " at " << p.x << ", " << p.z;
            places.push_back(p);
        }
    ASSERT_GT(places.size(), 50u);
    testing_support::RouteLevel again;
    std::vector<glm::vec3> placesAgain;
    for (const char* kind : {"Tree", "Pine", "House"})
        for (tl::GameObject* o : named(again.engine.scenes().active(), kind))
            placesAgain.push_back(o->transform().position());
    EXPECT_EQ(places, placesAgain);
}

} // namespace
