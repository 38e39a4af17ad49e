/*
 * Follows a run through two inputs: scene loads, which set the result, and the call after each
 * frame, which advances the result's frame count and samples the level. While a train instance
 * exists, that call also feeds its pose into a running hash, once per game second.
 */
#include "app/RunMonitor.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneNames.h"
#include "game/driving/TrainPose.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/Timer.h"

namespace app {

RunMonitor::RunMonitor(tl::Engine& engine) : m_engine(engine) {
    engine.scenes().onSceneLoaded([this](tl::Scene& scene) { sceneLoaded(scene); });
}

void RunMonitor::sceneLoaded(tl::Scene& scene) {
    const std::string& name = scene.name();
    Result r = Result::Running;
    if (name == game::scenes::kLevelComplete)
        r = Result::Completed;
    else if (name == game::scenes::kLevelFail)
        r = Result::Failed;
    else if (name == game::scenes::kGroundFail)
        r = Result::GroundFailed;
    // Other scenes leave an earlier result and its frame count standing.
    if (r == Result::Running) return;
    m_result = r;
    m_resultFrames = 0;
}

void RunMonitor::afterFrame() {
    // Stays at -1 until a result scene loads and sets it to 0.
    if (m_resultFrames >= 0) ++m_resultFrames;
    if (tl::GameObject* manager = m_engine.find(game::objects::kGameManager))
        if (game::Timer* timer = manager->getComponent<game::Timer>()) m_timeLeft = timer->timeLeft;
    if (const game::TrainSelfControll* train = game::TrainSelfControll::instance) {
        m_maxSpeed = train->MaxSpeed;
        traceSecond();
    }
}

void RunMonitor::traceSecond() {
    const long second = static_cast<long>(std::floor(m_engine.time().time()));
    if (second == m_tracedSecond) return;
    // Marked before the pose is looked up, so a second that begins without a pose is left out of
    // the hash.
    m_tracedSecond = second;
    // The locomotive's body is what the rails move; the train object stands where it was made.
    const std::optional<game::TrainPose> pose = game::playerTrainPose();
    if (!pose) return;
    const glm::vec3 p = pose->position;
    const glm::quat q = pose->rotation;
    const float values[] = {static_cast<float>(second), p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    for (const float v : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // Shifting takes the low byte first whatever the host's byte order: 1.0f (0x3f800000) goes
        // in as 00, 00, 80, 3f.
        for (int byte = 0; byte < 4; ++byte) {
            m_trace ^= (bits >> (8 * byte)) & 0xffu;
            m_trace *= 1099511628211ull; // FNV-1a prime
        }
    }
}

std::string RunMonitor::trace() const {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(m_trace));
    return hex;
}

} // namespace app
