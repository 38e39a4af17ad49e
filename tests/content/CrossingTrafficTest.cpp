// The road traffic of every shipped level crossing keeps to its barriers, for a train that comes
// at the crossing's speed limit: the car that crosses the line is over it, past the far arm,
// before the barrier trigger closes the arms; the car that comes to wait is started by a trigger
// (not at the level's start), stops short of its arm and gets there once the arms are coming
// down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/RouteFile.h"
#include "content/models/TrackFeatureModels.h"

namespace {

constexpr double kOnTheRoad = 3.0;  // metres along the line from the crossing's centre line
constexpr double kCarHalf = 2.5;    // half a road car's length
constexpr double kArmsComing = 1.0; // seconds after the barrier trigger: the arms are moving

// The limit in force at a distance along the line, in metres per second (limits in km/h).
double limitAt(const content::RouteDef& route, double at) {
    const auto& limits = route.features.speedLimits;
    int limit = limits.empty() ? 50 : limits.front().limit;
    for (const auto& l : limits)
        if (l.at <= at) limit = l.limit;
    return limit / 3.6;
}

std::optional<double> triggerOf(const content::RouteDef& route, int car) {
    for (const auto& t : route.traffic.carTriggers)
        if (std::find(t.cars.begin(), t.cars.end(), car) != t.cars.end()) return t.at;
    return std::nullopt;
}

// Seconds from the start of a path car's pass until it is `beyond` metres from the line on the
// far side; the path runs straight across the road.
double secondsUntil(const content::RoadCarDef& car, double beyond) {
    const double from = car.path.front().side, to = car.path.back().side;
    const double target = to > from ? beyond : -beyond;
    return car.delay + car.time * std::abs(target - from) / std::abs(to - from);
}

TEST(CrossingTraffic, CarsCrossBeforeTheArmsCloseAndWaitShortOfThem) {
    int crossings = 0;
    for (int level = 0; level <= 20; ++level) {
        const std::string name = "Level" + std::to_string(level);
        content::DataErrors errors;
        const auto route = content::loadShippedRoute(name, errors);
        ASSERT_TRUE(route) << errors.text();
        for (const content::CrossingDef& crossing : route->features.crossings) {
            SCOPED_TRACE(name + " crossing at " + std::to_string(crossing.at));
            ++crossings;
            const double barrier = crossing.at - crossing.barrierBefore;
            const double speed = limitAt(*route, crossing.at);
            const content::models::TracksAcross tracks =
                content::models::tracksAcross(*route, crossing.at);
            const auto armAt = [&](double side) {
                return (side > 0 ? tracks.right : tracks.left) + content::models::kBarrierFromTrack;
            };
            int crossingCars = 0, waitingCars = 0;
            const auto& cars = route->traffic.roadCars;
            for (std::size_t i = 0; i < cars.size(); ++i) {
                const content::RoadCarDef& car = cars[i];
                std::vector<content::LinePlace> places = car.path;
                if (car.driveTo) places = {car.from, *car.driveTo};
                const bool onThisRoad = std::all_of(places.begin(), places.end(), [&](auto& p) {
                    return std::abs(p.at - crossing.at) <= kOnTheRoad;
                });
                if (!onThisRoad) continue;
                SCOPED_TRACE("road car " + std::to_string(i));
                ASSERT_FALSE(car.driveTo) << "it would drive up as the level starts";
                ASSERT_FALSE(car.autoStart);
                const std::optional<double> trigger = triggerOf(*route, static_cast<int>(i));
                ASSERT_TRUE(trigger) << "nothing starts it";
                const double armsClose = (barrier - *trigger) / speed; // after the trigger
                const double from = places.front().side, to = places.back().side;
                if (from * to < 0) {
                    ++crossingCars;
                    const double farArm = armAt(to);
                    EXPECT_LT(secondsUntil(car, farArm + kCarHalf), armsClose)
                        << "still under the far arm as it closes";
                } else {
                    ++waitingCars;
                    EXPECT_GE(std::abs(to), armAt(to) + kCarHalf) << "stops under its arm";
                    EXPECT_LT(std::abs(to), std::abs(from)) << "drives towards the line";
                    EXPECT_GE(car.delay + car.time, armsClose + kArmsComing)
                        << "waits at a barrier that is still open";
                }
            }
            EXPECT_EQ(crossingCars, 1);
            EXPECT_EQ(waitingCars, 1);
        }
    }
    EXPECT_GT(crossings, 40);
}

} // namespace
