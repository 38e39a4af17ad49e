// The ghost's place and the gap shown to it, from a kept run's pose samples.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/RouteLevelFixture.h"
#include "game/driving/TrainPose.h"
#include "game/level/GhostTrain.h"

namespace {

// A run along x at 10 m/s, sampled each second, that stands still from 3 s to 5 s.
std::vector<tl::PoseSample> run() {
    std::vector<tl::PoseSample> poses;
    // One place for each second; the 30 repeated at 3, 4 and 5 s is the standstill. The same
    // number serves as the x position and as the distance run, so both lookups can be checked
    // against it.
    const float at[] = {0, 10, 20, 30, 30, 30, 40};
    for (std::uint32_t s = 0; s < 7; ++s)
        poses.push_back({s * 60,
                         static_cast<double>(s),
                         {at[s], 0.0f, 0.0f},
                         glm::quat(1, 0, 0, 0),
                         at[s],
                         {}});
    return poses;
}

} // namespace

// Between two samples the place is interpolated: 5.5 s lies halfway from 30 to 40 and gives 35.
// Times before the first sample or after the last hold the end places, so -1 s gives 0 and 99 s
// gives 40.
TEST(GhostTrain, StandsWhereTheRunStoodBetweenItsSamples) {
    const auto poses = run();
    const struct {
        double seconds;
        float x;
    } cases[] = {{-1.0, 0}, {0.0, 0}, {0.25, 2.5f}, {2.5, 25}, {4.0, 30}, {5.5, 35}, {99, 40}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(game::GhostTrain::poseAt(poses, c.seconds).position.x, c.x) << c.seconds;
}

// At 30 m the run stood for two seconds, and the answer is its arrival at 3 s, not its departure
// at 5 s. Between samples the time is interpolated, so 35 m gives 5.5 s, and a distance never
// reached gives the last sample's time, 6 s.
TEST(GhostTrain, TheGapIsWhenTheBestRunHadComeAsFar) {
    const auto poses = run();
    const struct {
        float metres;
        double seconds;
    } cases[] = {{0, 0}, {15, 1.5}, {30, 3.0}, {35, 5.5}, {500, 6.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(game::GhostTrain::secondsAtDistance(poses, c.metres), c.seconds)
            << c.metres;
    // The minus is the typographic sign U+2212, not a hyphen. The sign follows the rounded value:
    // -0.04 rounds to zero and is shown with a plus.
    const struct {
        double gap;
        const char* text;
    } texts[] = {{-4.2, "\u22124.2 s"},
                 {4.25, "+4.3 s"},
                 {0.04, "+0.0 s"},
                 {-0.04, "+0.0 s"},
                 {-12.0, "\u221212.0 s"}};
    for (const auto& t : texts)
        EXPECT_EQ(game::GhostTrain::gapText(t.gap), t.text) << t.gap;
}

TEST(GhostTrain, EveryCarOfTheRunsTrainRunsInGlassWhereThatCarStood) {
    // A kept run whose train stood where the player's stands on the rails at the start, and
    // 100 m further on 10 s later.
    const glm::vec3 on{0.0f, 0.0f, 100.0f};
    tl::PoseSample start;
    {
        // This level exists only inside the block and is gone before the second one is built. The
        // poses are copied out as values, because the pointers to its cars end with it.
        testing_support::RouteLevel standing;
        standing.frames(1);
        const std::vector<const tl::GameObject*> cars = game::playerTrainCars();
        ASSERT_GE(cars.size(), 3u) << "a locomotive and its coaches";
        // A sample holds the first car as its own position and rotation and the others in `cars`,
        // so car i of the train is entry i - 1 there.
        start.position = cars[0]->transform().position();
        start.rotation = cars[0]->transform().rotation();
        for (std::size_t i = 1; i < cars.size(); ++i)
            start.cars.push_back(
                {cars[i]->transform().position(), cars[i]->transform().rotation()});
    }
    tl::PoseSample later = start;
    later.frame = 600;
    later.levelSeconds = 10.0;
    later.position += on;
    later.distance = 100.0f;
    for (tl::CarPose& car : later.cars)
        car.position += on;

    testing_support::RouteLevel level;
    auto* ghost = level.engine.findObjectOfType<game::GhostTrain>();
    ASSERT_NE(ghost, nullptr);
    ghost->poses = {start, later};
    const std::size_t cars = 1 + start.cars.size();
    // Five seconds is halfway between the samples at 0 and 10 s, so each car should be 50 m on
    // from where it started.
    level.run(5.0);
    const tl::GameObject* body = ghost->body();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->activeInHierarchy()) << "50 m from the standing train";
    const auto& ghostCars = body->children();
    ASSERT_EQ(ghostCars.size(), cars);
    for (std::size_t i = 0; i < cars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i + 1));
        const glm::vec3 want = (i == 0 ? start.position : start.cars[i - 1].position) + on * 0.5f;
        EXPECT_LT(glm::distance(ghostCars[i]->transform().position(), want), 1.0f);
        // Drawn, in glass, and only drawn: nothing of it collides or moves by physics.
        ASSERT_FALSE(ghostCars[i]->children().empty());
        for (const tl::GameObject* part : ghostCars[i]->children()) {
            const auto* drawn = part->getComponent<tl::MeshRenderer>();
            ASSERT_NE(drawn, nullptr) << part->name();
            EXPECT_TRUE(drawn->material && drawn->material->transparent) << part->name();
            EXPECT_EQ(part->components().size(), 1u) << part->name() << ": a mesh and nothing else";
        }
    }
}
