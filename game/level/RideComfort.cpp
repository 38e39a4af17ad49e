/*
 * Turns the train's speed into a comfort score. Each physics step fixedUpdate looks up the
 * controller's current train and feeds its speed to the meter, which adds up moving time and
 * comfortable time. Full brakes are counted separately, and the score is worked out from these
 * totals when asked for.
 */
#include "game/level/RideComfort.h"

#include <algorithm>
#include <cmath>

#include "engine/rail/RailTrain.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptRideComfortInstance(RideComfort::instance);
} // namespace

void ComfortMeter::step(float speed, float dt) {
    if (dt <= 0.0f) return;
    // The first step of a trace just stores the speed, since a difference between two trains'
    // speeds would read as a violent jolt. The time totals and brake count carry on.
    if (!m_hasSpeed) {
        m_hasSpeed = true;
        m_speed = speed;
        m_felt = 0.0f;
        m_jerk = 0.0f;
        return;
    }
    const float raw = (speed - m_speed) / dt;
    m_speed = speed;
    const float before = m_felt;
    // With dt 0.02 the weight is 0.02 / 0.3, about 0.067: a raw 3 m/s² from steady running is felt
    // as 0.2, and the jerk is 0.2 / 0.02 = 10, over the limit. The cap at 1 keeps a step longer
    // than the lag from overshooting.
    m_felt += (raw - m_felt) * std::min(1.0f, dt / kFeltLag);
    m_jerk = (m_felt - before) / dt;
    if (std::abs(speed) < kMovingSpeed) return;
    m_moving += dt;
    if (std::abs(m_felt) <= kAccelerationLimit && std::abs(m_jerk) <= kJerkLimit)
        m_comfortable += dt;
}

void ComfortMeter::fullBrake(float displaySpeed) {
    if (displaySpeed > kFullBrakeSpeed) ++m_brakes;
}

void ComfortMeter::restartTrace() {
    m_hasSpeed = false;
}

int ComfortMeter::score() const {
    // A train that has not moved scores full marks. With 90 of 100 moving seconds comfortable and
    // two penalised brakes, the score is 90 - 10 = 80.
    const float share = m_moving > 0.0f ? m_comfortable / m_moving : 1.0f;
    const int points = static_cast<int>(std::lround(100.0f * share)) - kFullBrakePenalty * m_brakes;
    return std::clamp(points, 0, 100);
}

RideComfort::~RideComfort() {
    // A newer instance may have taken the pointer in awake, and must keep it.
    if (instance == this) instance = nullptr;
}

void RideComfort::awake() {
    instance = this;
}

void RideComfort::fixedUpdate() {
    TrainController* level = TrainController::instance;
    if (!level || level->State != Gamestate::Active) return;
    tl::GameObject* train = level->TrainOnTrack.get();
    const tl::RailTrain* rails = train ? train->getComponent<tl::RailTrain>() : nullptr;
    if (!rails || !rails->isOnRails()) return;
    if (train != m_train) {
        m_train = train;
        m_meter.restartTrace();
    }
    m_meter.step(rails->speed(), engine().time().deltaTime());
    const bool braking = level->Breaking;
    // Counts the moment the brake goes on, so holding it costs one penalty at most.
    if (braking && !m_wasBraking && level->Scon) m_meter.fullBrake(level->Scon->CurSpeed);
    m_wasBraking = braking;
}

} // namespace game
