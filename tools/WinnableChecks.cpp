/*
 * Judges a route by arithmetic on its data instead of driving it. checkWinnable runs four
 * independent checks, which share no state and report through the errors object passed along, so
 * one route can collect faults from several of them. The time check compares the allowance with
 * quickestLevelSeconds, a lower bound built from the speed limits, the door stops and the closing
 * sequence. The grade check compares track segments with steepestClimbableGrade. The signal check
 * follows the AI trains' positions to see whether one of them can still clear a red signal.
 */
#include "tools/WinnableChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "game/core/DisplayUnits.h"
#include "game/driving/MoveTrain.h"

namespace tools {

namespace {

constexpr double kFirstLimit = 50.0;       // the limit in force before the first board
constexpr double kShortestStop = 3.0;      // door button back after 2 s, controls 1 s later
constexpr double kEndOfLevelSeconds = 5.0; // last stop accepted to "LevelComplete"
// Allowance in seconds when the caller passes no level entry and so there is no TotalTime to read.
constexpr double kTutorialSeconds = 300.0;
// Measured with the autopilot's drive: train 1 (40 N·m on each driven wheel, 900 kg) starts
// from a standstill on a 3 % climb and stalls on 3.25 % to 3.5 %, as it eases the throttle in;
// other trains scale with torque over mass.
constexpr double kClimbPerTorqueOverMass = 3.0 * 900.0 / 40.0;

// Fixed-point text for the messages, rounded to `decimals` places. snprintf cuts the text to the
// 32-byte buffer rather than writing past it.
std::string number(double v, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string trainName(const content::TrainDef& train) {
    return "train " + std::to_string(train.number) + " (" + train.title + ")";
}

void checkAllowance(const content::RouteDef& route, const content::LevelEntry* entry,
                    const content::TrainDef& train, content::DataErrors& errors) {
    if (route.stations.size() < 2) return; // the route's own check names it
    const double allowance = entry ? entry->TotalTime : kTutorialSeconds;
    const double quickest = quickestLevelSeconds(route, train);
    // Compared unrounded, and a drive that needs exactly the allowance passes.
    if (quickest <= allowance) return;
    const std::string what =
        number(allowance) + " s cannot be met: the quickest drive with " + trainName(train) +
        " within the limits reaches the last stop after " + number(quickest - kEndOfLevelSeconds) +
        " s, and the end-of-level sequence takes " + number(kEndOfLevelSeconds) +
        " s more, so the countdown ends the level first";
    // Levels count from 1 but the path into the table counts from 0, so level 3 is reported at
    // /levels/2/TotalTime. This relies on the entries standing in level order.
    if (entry)
        errors.add("levels.json", "/levels/" + std::to_string(entry->level - 1) + "/TotalTime",
                   what);
    else
        errors.add(route.file, "/stations", "the tutorial's allowance of " + what);
}

void checkStart(const content::RouteDef& route, content::DataErrors& errors) {
    const auto& junctions = route.features.junctions;
    // A junction exactly at trainStart counts as passed. Only the first such junction in file
    // order is reported.
    for (std::size_t i = 0; i < junctions.size(); ++i)
        if (junctions[i].at <= route.trainStart) {
            errors.add(route.file, "/trainStart",
                       "the locomotive starts at " + number(route.trainStart) +
                           " m (the start station's \"at\" when not given), past the junction at " +
                           number(junctions[i].at) + " m (/junctions/" + std::to_string(i) +
                           "): the whole train must stand before the line divides, or it falls "
                           "off at once");
            return;
        }
}

void checkGrades(const content::RouteDef& route, const content::TrainDef& train,
                 content::DataErrors& errors) {
    // Segments carry only a length, so `from` adds up where each one begins, counted from 0.
    // Segments that begin at or beyond the last stop are not checked; with no stations the whole
    // track is.
    const double steepest = steepestClimbableGrade(train);
    const double lastStop = route.stations.empty() ? route.trackLength() : route.stations.back().at;
    double from = 0.0;
    for (std::size_t i = 0; i < route.track.size() && from < lastStop; ++i) {
        const content::SegmentDef& s = route.track[i];
        // The small margin keeps a grade equal to the limit from being reported because of
        // floating-point rounding.
        if (s.grade > steepest + 1e-9)
            errors.add(route.file, "/track/" + std::to_string(i) + "/grade",
                       "a " + number(s.grade, 2) + " % climb that " + trainName(train) +
                           ", the train every player has, cannot make: it starts from a "
                           "standstill on at most " +
                           number(steepest, 2) + " %");
        from += s.length;
    }
}

// Whether AI train `t` ever runs: it moves from the start, an activator starts it, or another
// train's cross trigger does.
bool everRuns(const content::TrafficDef& traffic, std::size_t t) {
    const content::AiTrainDef& a = traffic.aiTrains[t];
    if (a.moving || a.activator) return true;
    // secondTrain is an index into aiTrains. The other train needs a crossAt too, since that is
    // the position that sets off its trigger.
    for (const content::AiTrainDef& other : traffic.aiTrains)
        if (other.secondTrain && *other.secondTrain == static_cast<int>(t) && other.crossAt)
            return true;
    return false;
}

// Why AI train `t` never sends "Go" to its signal; empty when it does.
std::string whyItNeverClears(const content::TrafficDef& traffic, std::size_t t) {
    const content::AiTrainDef& a = traffic.aiTrains[t];
    const std::string name = "/aiTrains/" + std::to_string(t);
    if (!a.crossAt) return name + " has no crossAt, where its rear passing sends \"Go\"";
    if (!everRuns(traffic, t))
        return name + " never starts: it is not moving, has no activator and no other train "
                      "starts it";
    // For direction 1, start 100 and length 40, the rear stands at 60: a crossAt of 80 is still to
    // be passed, one of 50 is not.
    const double length = content::aiTrainLength(a.coaches);
    const double rear = a.start - a.direction * length;
    const bool ahead = a.direction == 1 ? *a.crossAt > rear : *a.crossAt < rear;
    if (!ahead)
        return name + "'s crossAt " + number(*a.crossAt) + " m lies behind the train's rear (" +
               number(rear) + " m), which never passes it";
    if (a.destroyAt) {
        // The front reaches destroyAt (the train is removed) before the rear reaches crossAt.
        const double frontWhenRearCrosses = *a.crossAt + a.direction * length;
        // Continuing that example, the front is at 120 when the rear crosses 80. A destroyAt of
        // 110 removes the train too early; 120 or more does not, and 90 is ignored because the
        // front starts beyond it.
        const bool removedFirst =
            a.direction == 1 ? *a.destroyAt > a.start && *a.destroyAt < frontWhenRearCrosses
                             : *a.destroyAt<a.start&& * a.destroyAt> frontWhenRearCrosses;
        if (removedFirst)
            return name + " is removed at its destroyAt " + number(*a.destroyAt) +
                   " m before its rear reaches crossAt " + number(*a.crossAt) + " m";
    }
    return "";
}

void checkSignals(const content::RouteDef& route, content::DataErrors& errors) {
    const auto& signals = route.features.signals;
    const content::TrafficDef& traffic = route.traffic;
    for (std::size_t s = 0; s < signals.size(); ++s) {
        // An empty turnsRed means nothing has been found that turns the signal red. Showing red at
        // the start takes precedence over an activator as the stated cause.
        std::string turnsRed = signals[s].red ? "it shows red at the start" : "";
        std::vector<std::string> whyNot;
        bool cleared = false;
        for (std::size_t t = 0; t < traffic.aiTrains.size(); ++t) {
            const content::AiTrainDef& a = traffic.aiTrains[t];
            if (a.signal != signals[s].name) continue;
            if (a.activator && turnsRed.empty())
                turnsRed = "/aiTrains/" + std::to_string(t) + "'s activator turns it red";
            // Asked of each train naming this signal, with or without an activator: one that can
            // clear it is enough, whatever keeps the others from doing so.
            const std::string why = whyItNeverClears(traffic, t);
            if (why.empty())
                cleared = true;
            else
                whyNot.push_back(why);
        }
        if (turnsRed.empty() || cleared) continue;
        std::string because = whyNot.empty() ? "no AI train names it as its signal" : whyNot[0];
        for (std::size_t i = 1; i < whyNot.size(); ++i)
            because += "; " + whyNot[i];
        errors.add(route.file, "/signals/" + std::to_string(s),
                   "\"" + signals[s].name + "\" stays red: " + turnsRed +
                       " and nothing clears it (" + because +
                       "), so the train waits before it until the time runs out");
    }
}

} // namespace

double quickestLevelSeconds(const content::RouteDef& route, const content::TrainDef& train) {
    if (route.stations.empty()) return 0.0;
    std::vector<content::SpeedLimitDef> limits = route.features.speedLimits;
    // Sorts a copy, as the walk below needs boards in track order. The stable sort keeps boards at
    // the same position in file order, so the later one ends up in force.
    std::stable_sort(limits.begin(), limits.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    const double unitsPerMetrePerSecond = game::displayUnitFactor(train.number);
    const double end = route.stations.back().at;
    double seconds = 0.0;
    double at = route.trainStart;
    double limit = kFirstLimit;
    std::size_t next = 0;
    // Boards at or behind the start already apply: with trainStart 120 and a 40 board at 100, the
    // drive begins at 40 instead of kFirstLimit.
    while (next < limits.size() && limits[next].at <= at)
        limit = limits[next++].limit;
    while (at < end) {
        const double to = next < limits.size() ? std::min(end, limits[next].at) : end;
        // Limit and top speed are in display units, so dividing gives m/s. With a factor of 4.5, a
        // limit of 45 is 10 m/s and 200 m take 20 s.
        const double speed = std::min<double>(limit, train.MaxSpeed) / unitsPerMetrePerSecond;
        // Also keeps the division below from dividing by zero. The huge but finite result exceeds
        // any ordinary allowance and can still be printed.
        if (speed <= 0.0) return 1e9; // a zero limit is never passed
        seconds += (to - at) / speed;
        at = to;
        if (next < limits.size() && limits[next].at <= at) limit = limits[next++].limit;
    }
    // The start station and every stop but the last open and close the doors.
    const int doorStops = route.stopCount();
    return seconds + doorStops * kShortestStop + kEndOfLevelSeconds;
}

double steepestClimbableGrade(const content::TrainDef& train) {
    // The coaches count as well, so a longer train climbs less.
    const double mass = train.locoMass + train.coaches * train.coachMass;
    if (mass <= 0.0) return 0.0;
    // The factor is 3 × 900 / 40 = 67.5, so 40 N·m on 900 kg gives 3 % and the same torque on 1800
    // kg gives 1.5 %.
    return kClimbPerTorqueOverMass * game::MoveTrain::fullThrottleTorque(train.number) / mass;
}

void checkWinnable(const content::RouteDef& route, const content::LevelEntry* entry,
                   const content::TrainDef& firstTrain, content::DataErrors& errors) {
    // Only this check uses `entry`, and it accepts null.
    checkAllowance(route, entry, firstTrain, errors);
    checkSignals(route, errors);
    checkStart(route, errors);
    checkGrades(route, firstTrain, errors);
}

} // namespace tools
