#pragma once
/// How smooth the ride felt to the passengers. Each physics step the player's train's speed
/// along the track gives its longitudinal acceleration and jerk; the score is the share of the
/// moving time in which both stayed within what standing passengers take without holding on
/// (docs/comfort.md gives the figures and where they come from), less a penalty for each full
/// brake applied at speed. The score is the player's own: it never changes stars, XP or coins.
#include "engine/scene/Component.h"

namespace game {

/// The arithmetic of the score, fed one physics step at a time.
class ComfortMeter {
  public:
    /// m/s²: the longitudinal acceleration (either way) a standing passenger rides out.
    static constexpr float kAccelerationLimit = 1.2f;
    /// m/s³: the rate of change of that acceleration.
    static constexpr float kJerkLimit = 1.5f;
    /// m/s: slower than this the train counts as standing (its time is not scored).
    static constexpr float kMovingSpeed = 0.5f;
    /// Seconds: what a passenger feels is the acceleration smoothed over about this long (a
    /// first-order lag), not the step-to-step jitter of the integration.
    static constexpr float kFeltLag = 0.3f;
    /// Display units above which a full-brake application costs kFullBrakePenalty points.
    static constexpr float kFullBrakeSpeed = 40.0f;
    static constexpr int kFullBrakePenalty = 5;

    /// One step of `dt` seconds at `speed` m/s along the track.
    void step(float speed, float dt);
    /// The full brake was put on at `displaySpeed`.
    void fullBrake(float displaySpeed);
    /// The train was replaced or put somewhere else: the next step starts a new trace.
    void restartTrace();

    /// 0..100.
    int score() const;
    float movingSeconds() const { return m_moving; }
    float comfortableSeconds() const { return m_comfortable; }
    int penalisedBrakes() const { return m_brakes; }
    /// The felt acceleration (m/s²) and jerk (m/s³) of the last step.
    float acceleration() const { return m_felt; }
    float jerk() const { return m_jerk; }

  private:
    bool m_hasSpeed = false;
    float m_speed = 0.0f;
    float m_felt = 0.0f;
    float m_jerk = 0.0f;
    float m_moving = 0.0f;
    float m_comfortable = 0.0f;
    int m_brakes = 0;
};

/// On "GameManager": measures the level controller's train each physics step. Like the
/// controller, it outlives its scene, so the result screen and the run report read the
/// finished level's score through `instance`.
class RideComfort : public tl::Behaviour<RideComfort> {
  public:
    static inline RideComfort* instance = nullptr;

    RideComfort() = default;
    RideComfort(const RideComfort&) = default;
    ~RideComfort() override;

    void awake() override;
    void fixedUpdate() override;
    bool outlivesItsScene() const override { return true; }

    /// The ride so far (the whole level once it is over).
    int score() const { return m_meter.score(); }
    const ComfortMeter& meter() const { return m_meter; }

  private:
    ComfortMeter m_meter;
    const void* m_train = nullptr; // the train measured last step; a new one starts a trace
    bool m_wasBraking = false;
};

} // namespace game
