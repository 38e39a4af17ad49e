/*
 * Feeds a recording into the engine frame by frame and looks for the first place where the run
 * departs from it. beforeFrame() must run before each engine frame and afterFrame() after it. The
 * first walks the recorded times and events with cursors that only move forward, so both lists
 * must be in frame order. The second reads the samples of a live RunRecorder, which must be
 * recording the same level for the two to line up. Once a divergence is stored, checking stops.
 */
#include "tools/RunReplay.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "tools/RunRecorder.h"

namespace tools {

void applyRecordedSettings(const tl::Recording& recording, tl::Prefs& prefs) {
    for (const tl::RecordedSetting& s : recording.settings) {
        // The value is either an int32 or a string; std::get would throw on any other type.
        if (const auto* i = std::get_if<std::int32_t>(&s.value))
            prefs.setInt(s.key, *i);
        else
            prefs.setString(s.key, std::get<std::string>(s.value));
    }
}

RunReplay::RunReplay(tl::Engine& engine, tl::Recording recording)
    : m_engine(engine), m_recording(std::move(recording)) {}

std::optional<double> RunReplay::beforeFrame() {
    if (finished()) return std::nullopt;
    const auto& times = m_recording.frameTimes;
    // Times are stored only where they change, so the last one read stays in force. With entries
    // for frames 0 and 2, frame 1 steps by the entry of frame 0. Before the first entry the step
    // is 1/60 s.
    while (m_nextTime < times.size() && times[m_nextTime].frame <= m_frame)
        m_frameTime = times[m_nextTime++].seconds;
    const auto& events = m_recording.events;
    // Events of one frame go out in the order they were recorded, since a press and its release
    // may share a frame.
    for (; m_nextEvent < events.size() && events[m_nextEvent].frame <= m_frame; ++m_nextEvent) {
        const tl::RecordedEvent& e = events[m_nextEvent];
        if (e.slider.empty()) {
            m_engine.system<tl::Input>().inject(e.input);
            continue;
        }
        tl::GameObject* o = m_engine.find(e.slider);
        tl::Slider* slider = o ? o->getComponent<tl::Slider>() : nullptr;
        // Going through setSliderAsPlayer() lets this run's own recorder note the slider as well.
        // A slider that cannot be found is logged and the replay goes on.
        if (slider)
            setSliderAsPlayer(m_engine, *slider, e.input.x);
        else
            m_engine.log().error("Replay: no slider named " + e.slider + " at frame " +
                                 std::to_string(m_frame));
    }
    // Counted before the engine runs the frame, so finished() is already true in the afterFrame()
    // that follows the last one.
    ++m_frame;
    return m_frameTime;
}

void RunReplay::afterFrame(const RunRecorder& recorder) {
    const tl::Recording* now = recorder.recording();
    if (m_divergence || !now) return;
    const auto& expected = m_recording.poses;
    // The cursor lives on between calls, so a pose that matched is not compared again.
    for (; m_checkedPoses < now->poses.size(); ++m_checkedPoses) {
        const tl::PoseSample& got = now->poses[m_checkedPoses];
        if (m_checkedPoses >= expected.size()) return; // recorded before the poses were kept
        const tl::PoseSample& want = expected[m_checkedPoses];
        // The comparison is exact, with no tolerance: the smallest difference in position or
        // rotation counts, and so does the same pose sampled on another frame.
        if (got.frame == want.frame && got.position == want.position &&
            got.rotation == want.rotation)
            continue;
        char text[320];
        // snprintf cuts the text to fit the buffer and still ends it with a null.
        std::snprintf(text, sizeof text,
                      "replay diverged at %.2f s (frame %u): the train stands at (%.3f, %.3f, "
                      "%.3f), the recording has it at (%.3f, %.3f, %.3f) after frame %u",
                      got.levelSeconds, got.frame, got.position.x, got.position.y, got.position.z,
                      want.position.x, want.position.y, want.position.z, want.frame);
        diverged(text);
        return;
    }
    // A run code carries no poses: its one check is how the run ended.
    const std::optional<tl::RecordedResult>& want = m_recording.result;
    if (finished() && want && now->result && *now->result != *want) {
        const tl::RecordedResult& got = *now->result;
        char text[320];
        std::snprintf(text, sizeof text,
                      "replay diverged by the end: it ended %s with %d stars and %d XP at %.2f s, "
                      "the recording %s with %d stars and %d XP at %.2f s",
                      got.outcome.c_str(), got.stars, got.xp, got.levelSeconds,
                      want->outcome.c_str(), want->stars, want->xp, want->levelSeconds);
        diverged(text);
    }
}

void RunReplay::diverged(const std::string& where) {
    m_divergence = where;
    m_engine.log().error("Replay: " + where);
}

} // namespace tools
