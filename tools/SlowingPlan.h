#pragma once
/// How the autopilot slows down the way a good driver does, so the passengers hardly feel it:
/// from speed it shuts the throttle and lets the wheels' drag slow the train (a deceleration
/// that eases out as the train slows, and that never needs the brake above the speed at which a
/// full brake jolts the passengers); only from kBrakeFrom down does it brake, where the brake
/// is gentle. The plan gives the highest speed at which the train may run now so that it is down
/// to a given speed a given distance ahead, the track's fall on the way included.
namespace tools {

struct SlowingPlan {
    /// Display units per m/s of the train driven.
    float unitsPerMetre = 4.5f;
    /// Metres the train runs before what it does now tells (the throttle takes a moment to
    /// ease off): taken off every distance ahead.
    float leadMetres = 0.0f;

    /// Metres per second lost per metre run while coasting on level track: a little less than
    /// the shut throttle's drag gives, so a slow throttle still keeps to it.
    static constexpr float kCoastSlope = 0.024f;
    /// The same under the brake, inside what the brake gives from kBrakeFrom down.
    static constexpr float kBrakeSlope = 0.22f;
    /// Display units from which the brake may be used; above it the plan only coasts.
    static constexpr float kBrakeFrom = 30.0f;
    /// Display units the last metres before standing are run at: under a station's stop speed
    /// (10), so the spot takes the train as soon as its front is in.
    static constexpr float kCreepSpeed = 8.0f;
    /// Seconds of running counted in leadMetres besides half the throttle's closing time (its
    /// pull falls off along the way).
    static constexpr float kLeadSeconds = 1.0f;

    /// The plan for a train of `unitsPerMetre` running at `speed` display units whose throttle
    /// takes `easeOffSeconds` to close.
    static SlowingPlan forTrain(float unitsPerMetre, float speed, float easeOffSeconds);

    /// The highest speed (display units) that still comes down to `speedThere` (display units)
    /// within `metres`, over track that falls `drop` metres on the way (a climb, negative, is
    /// not counted on). `metres` at or below 0 gives `speedThere`.
    float speedBefore(float speedThere, float metres, float drop = 0.0f) const;
};

} // namespace tools
