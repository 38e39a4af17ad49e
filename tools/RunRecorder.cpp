/*
 * Builds a recording of the level in play from input calls, frame times and train poses, all
 * stamped with one shared frame counter. Scene loads steer it: a level scene replaces the
 * recording with a fresh one, and a result scene gives it an outcome. beginFrame() stores the time
 * under the current number, endOfFrame() samples the pose and moves the number on, so input noted
 * after endOfFrame() belongs to the next frame. Until a level scene has loaded after start(),
 * there is no recording and the other calls store nothing.
 */
#include "tools/RunRecorder.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/driving/TrainPose.h"
#include "game/level/BestRuns.h"
#include "game/level/TrainController.h"

namespace tools {

namespace {

// Takes the prefix followed by at least one digit and nothing else: "Level12" passes, while
// "Level" fails the size test and "Level3b" fails on the letter.
bool isLevelScene(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

} // namespace

RunRecorder::RunRecorder(tl::Engine& engine) : m_engine(engine) {}

RunRecorder::~RunRecorder() {
    // The observer captures `this`, so it must not outlive the recorder.
    if (m_started) m_engine.system<tl::Input>().setObserver({});
}

void RunRecorder::start(std::string gameVersion, std::string contentChecksum, std::uint64_t seed) {
    m_gameVersion = std::move(gameVersion);
    m_contentChecksum = std::move(contentChecksum);
    m_seed = seed;
    // A second start() only changes the labels and seed that the next begin() copies. Registering
    // the listeners again would handle one scene load twice.
    if (m_started) return;
    m_started = true;
    m_engine.system<tl::Input>().setObserver([this](const tl::InputEvent& e) { noteInput(e); });
    m_engine.scenes().onSceneLoaded([this](tl::Scene& scene) { sceneLoaded(scene); });
}

void RunRecorder::noteInput(const tl::InputEvent& e) {
    using Kind = tl::InputEvent::Kind;
    if (!m_active) return;
    // A move to where the last move went changes nothing (a held lever is moved every frame);
    // after a press or a release, which may have been refused, the next move is kept.
    if (e.kind == Kind::PointerMove) {
        if (m_lastMove && m_lastMove->x == e.x && m_lastMove->y == e.y) return;
        m_lastMove = glm::vec2(e.x, e.y);
    } else if (e.kind == Kind::PointerDown || e.kind == Kind::PointerUp) {
        m_lastMove.reset();
    }
    // The empty middle field is the slider name; RunReplay takes an event without one as an input
    // call.
    m_active->events.push_back(tl::RecordedEvent{m_frame, {}, e});
}

void RunRecorder::noteSlider(std::string_view name, float value) {
    if (!m_active) return;
    tl::RecordedEvent e{m_frame, std::string(name), {}};
    // The slider's value travels in the input's x, where RunReplay reads it back.
    e.input.x = value;
    m_active->events.push_back(std::move(e));
}

void RunRecorder::sceneLoaded(tl::Scene& scene) {
    const std::string& name = scene.name();
    // A scene that matches none of these leaves the recording untouched and running.
    if (isLevelScene(name))
        begin(name);
    else if (name == game::scenes::kLevelComplete)
        ended("completed");
    else if (name == game::scenes::kLevelFail || name == game::scenes::kGroundFail)
        ended("failed");
}

void RunRecorder::begin(const std::string& scene) {
    tl::Recording r;
    r.gameVersion = m_gameVersion;
    r.contentChecksum = m_contentChecksum;
    r.scene = scene;
    r.seed = m_seed;
    const tl::Prefs& prefs = m_engine.prefs();
    // A key with no stored value is left out, so a replay does not touch that setting.
    for (const std::string_view key : game::keys::kPlayKeys)
        if (std::optional<tl::Prefs::Value> v = prefs.get(key))
            r.settings.push_back(tl::RecordedSetting{std::string(key), std::move(*v)});
    m_active = std::move(r);
    m_frame = 0;
    // No frame time of zero or more equals -1, so the level's first frame stores its time.
    m_lastFrameTime = -1.0;
    m_levelStart = m_engine.time().time();
    // With zero here the first frame that has a train pose is sampled at once.
    m_nextPose = 0.0;
    m_distance = 0.0f;
    m_lastPosition.reset();
    m_lastMove.reset();
}

void RunRecorder::ended(const std::string& outcome) {
    // The first outcome stands: a later result scene changes nothing until begin() clears the
    // result.
    if (!m_active || m_active->result) return;
    tl::RecordedResult result;
    result.outcome = outcome;
    if (const game::TrainController* level = game::TrainController::instance) {
        result.stars = level->LevelStars;
        result.xp = level->TotalXP;
    }
    result.levelSeconds = m_engine.time().time() - m_levelStart;
    // The result must be in place before the run is handed to BestRuns below, which gets the
    // recording as it stands here.
    m_active->result = result;
    m_active->frames = m_frame;
    game::BestRuns& best = m_engine.system<game::BestRuns>();
    best.lastRun = *m_active;
    best.keepIfBetter(*m_active);
}

void RunRecorder::beginFrame(double realSeconds) {
    if (!m_active) return;
    // Only changes are stored: times of 0.016, 0.016 and 0.033 for frames 0 to 2 give entries for
    // frames 0 and 2, and the replay carries the first over frame 1.
    if (realSeconds != m_lastFrameTime)
        m_active->frameTimes.push_back(tl::FrameTime{m_frame, realSeconds});
    m_lastFrameTime = realSeconds;
}

void RunRecorder::endOfFrame() {
    if (!m_active) return;
    // The sample below needs the number of the frame now ending; after the increment m_frame is
    // also the count of frames ended.
    const std::uint32_t frame = m_frame++;
    m_active->frames = m_frame;
    if (m_active->result) return; // the level is over: its train stands in no scene
    const std::optional<game::TrainPose> pose = game::playerTrainPose();
    if (!pose) return;
    const glm::vec3 position = pose->position;
    // Distance is summed on each frame with a pose, not just on sampled ones, so a curve between
    // two samples is not cut straight.
    if (m_lastPosition) m_distance += glm::distance(*m_lastPosition, position);
    m_lastPosition = position;
    const double levelSeconds = m_engine.time().time() - m_levelStart;
    if (levelSeconds + 1e-9 < m_nextPose) return;
    // Skips the sample times already passed, so a long frame gives one sample, not several: due at
    // 0.5 and now at 1.3, it steps to 1.5. The small margin stops rounding from delaying a sample
    // by a frame.
    while (m_nextPose <= levelSeconds + 1e-9)
        m_nextPose += kPoseInterval;
    tl::PoseSample sample{frame, levelSeconds, position, pose->rotation, m_distance, {}};
    const std::vector<const tl::GameObject*> cars = game::playerTrainCars();
    // Index 0 is left out, so a train of one car adds nothing here.
    for (std::size_t i = 1; i < cars.size() && i <= tl::kMaxRecordedCars; ++i)
        sample.cars.push_back({cars[i]->transform().position(), cars[i]->transform().rotation()});
    m_active->poses.push_back(std::move(sample));
}

std::optional<tl::Recording> RunRecorder::finish() {
    // Hands out a copy, empty when no level was loaded; the recorder keeps its own.
    return m_active;
}

void setSliderAsPlayer(tl::Engine& engine, tl::Slider& slider, float value) {
    if (RunRecorder* recorder = engine.findSystem<RunRecorder>())
        recorder->noteSlider(slider.gameObject().name(), value);
    slider.setValue(value);
}

} // namespace tools
