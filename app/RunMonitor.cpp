#include "app/RunMonitor.h"

#include "engine/scene/Engine.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/Timer.h"

namespace app {

RunMonitor::RunMonitor(tl::Engine& engine) : m_engine(engine) {
    engine.scenes().onSceneLoaded([this](tl::Scene& scene) { sceneLoaded(scene); });
}

void RunMonitor::sceneLoaded(tl::Scene& scene) {
    const std::string& name = scene.name();
    Result r = Result::Running;
    if (name == "LevelComplete") r = Result::Completed;
    else if (name == "LevelFail") r = Result::Failed;
    else if (name == "levelFailed") r = Result::GroundFailed;
    if (r == Result::Running) return;
    m_result = r;
    m_resultFrames = 0;
}

void RunMonitor::afterFrame() {
    if (m_resultFrames >= 0) ++m_resultFrames;
    if (tl::GameObject* manager = m_engine.find("GameManager"))
        if (game::Timer* timer = manager->getComponent<game::Timer>()) m_timeLeft = timer->timeLeft;
    if (const game::TrainSelfControll* train = game::TrainSelfControll::instance) m_maxSpeed = train->MaxSpeed;
}

} // namespace app
