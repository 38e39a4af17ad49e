/*
 * Works out how fast the autopilot may drive for what lies ahead and works the horn and turn
 * slider by touch. speedCap() starts from no limit and lowers it for speed zones and red signals,
 * with distances measured along the rails. beforeFrame() runs the horn and slider logic, which
 * measures in a straight line from the locomotive's position and heading instead. Both carry their
 * finger from frame to frame in m_horn and m_turnStage, so release() has to run when driving
 * stops, or a finger stays down.
 */
#include "tools/AutopilotTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/level/TrainController.h"
#include "game/track/FineTrigger.h"
#include "game/track/HornZoneMainTrigger.h"
#include "game/track/Signal.h"
#include "game/track/SpeedZone.h"
#include "game/track/TurnIndicator.h"
#include "game/track/TurnManager.h"
#include "game/traffic/AiTrainTrigger.h"
#include "tools/SlowingPlan.h"

namespace tools {

namespace {

constexpr float kLimitMargin = 3.0f;      // display units under a limit ahead
constexpr float kLimitLead = 15.0f;       // metres before a zone the lower limit is reached
constexpr float kSignalStandOff = 8.0f;   // metres between the front and the fine trigger
constexpr float kLook = 1500.0f;          // metres ahead along the track limits and signals count
constexpr float kStandOffCreepRun = 6.0f; // metres before the stand-off run at the creep speed
constexpr float kTurnDrag = 60.0f;        // pixels the knob is dragged, well past the dead zone

// Where a box trigger's object lies relative to the locomotive: metres ahead along the
// locomotive's heading (negative behind) and across.
struct Placement {
    float ahead = 0.0f;
    float across = 0.0f;
    float halfLength = 0.0f;
};

Placement placementOf(const tl::GameObject& loco, const tl::GameObject& target) {
    const glm::vec3 to = target.transform().position() - loco.transform().position();
    Placement p;
    p.ahead = glm::dot(to, loco.transform().forward());
    p.across = glm::dot(to, loco.transform().right());
    if (const auto* box = target.getComponent<tl::BoxCollider>()) p.halfLength = box->size.z / 2.0f;
    return p;
}

float halfLengthOf(const tl::GameObject& trigger) {
    const auto* box = trigger.getComponent<tl::BoxCollider>();
    return box ? box->size.z / 2.0f : 0.0f;
}

// Tells a trigger on this track from one beside it by the sideways offset alone: 11.9 m to either
// side passes, 12 m does not.
bool onTheLine(const Placement& p) {
    return std::abs(p.across) < 12.0f;
}

glm::vec2 centreOf(const tl::GameObject& o) {
    const auto* rt = o.getComponent<tl::RectTransform>();
    return rt ? rt->screenRect().center() : glm::vec2(-1.0f);
}

} // namespace

float AutopilotTrack::speedCap(const SlowingPlan& plan, float railHeight) const {
    // Route objects stand on the rail: how far it falls from the front to each.
    auto dropTo = [&](const tl::GameObject& o) { return railHeight - o.transform().position().y; };
    float cap = std::numeric_limits<float>::max();
    const tl::RailTrain* rails = playerRails();
    if (!rails) return cap;
    for (game::SpeedZone* zone : m_engine.findObjectsOfType<game::SpeedZone>()) {
        const float halfLength = halfLengthOf(zone->gameObject());
        // The distance is to the zone's centre, so the reach grows by half the zone's length to
        // include a zone whose near edge lies within kLook.
        const std::optional<float> ahead =
            alongTrack(*rails, zone->gameObject(), kLook + halfLength);
        // Nearer than half its length means the front is already inside the zone, which then no
        // longer counts as one ahead.
        if (!ahead || *ahead < halfLength) continue;
        // A limit of 60 on a zone 20 m long whose centre is 200 m ahead asks for 57 in 200 - 10 -
        // 15 = 175 m.
        cap = std::min(cap, plan.speedBefore(static_cast<float>(zone->Limit) - kLimitMargin,
                                             *ahead - halfLength - kLimitLead,
                                             dropTo(zone->gameObject())));
    }
    m_heldAtSignal.clear();
    for (game::Signal* signal : m_engine.findObjectsOfType<game::Signal>()) {
        tl::GameObject* fine = signal->FineTrigger.get();
        if (!fine || !fine->getComponent<game::FineTrigger>()) continue;
        const std::optional<float> ahead = alongTrack(*rails, *fine, kLook);
        if (!ahead) continue;
        // A signal that the train itself will turn red on the way (it starts an AI train across
        // the line) is met as a red one: it is too late to slow gently once it shows red.
        const bool red = signal->isRed();
        if (!red && !turnedRedAhead(*rails, signal->gameObject(), *ahead)) continue;
        // Up to the stand-off at a creep, then stand.
        const float room = *ahead - halfLengthOf(*fine) - kSignalStandOff;
        // Room is the distance left to the stand-off point. A trigger 50 m ahead with a half
        // length of 2 m leaves 50 - 2 - 8 = 40 m, so the creep speed is due in 40 - 6 = 34 m; at
        // 10.5 m ahead only 0.5 m is left and the cap becomes 0. Only a signal already red is
        // named as holding the train.
        if (room < 1.0f && red) m_heldAtSignal = signal->gameObject().name();
        cap =
            std::min(cap, room < 1.0f ? 0.0f
                                      : plan.speedBefore(SlowingPlan::kCreepSpeed,
                                                         room - kStandOffCreepRun, dropTo(*fine)));
    }
    return cap;
}

// Looks for an Activator trigger tied to this very signal object and lying strictly before it; the
// signal's own distance serves as the search reach.
bool AutopilotTrack::turnedRedAhead(const tl::RailTrain& rails, const tl::GameObject& signal,
                                    float signalAhead) const {
    for (game::AiTrainTrigger* trigger : m_engine.findObjectsOfType<game::AiTrainTrigger>()) {
        if (trigger->type != game::AiTrainTrigger::TriggerType::Activator ||
            trigger->Signal.get() != &signal)
            continue;
        const std::optional<float> ahead = alongTrack(rails, trigger->gameObject(), signalAhead);
        if (ahead && *ahead < signalAhead) return true;
    }
    return false;
}

// Null unless the level has a train that is on the rails and on a piece of track, so alongTrack()
// can use piece() without a test of its own.
const tl::RailTrain* AutopilotTrack::playerRails() const {
    const game::TrainController* level = game::TrainController::instance;
    const tl::GameObject* train = level ? level->TrainOnTrack.get() : nullptr;
    const tl::RailTrain* rails = train ? train->getComponent<tl::RailTrain>() : nullptr;
    return rails && rails->isOnRails() && rails->piece() ? rails : nullptr;
}

std::optional<float> AutopilotTrack::alongTrack(const tl::RailTrain& rails,
                                                const tl::GameObject& place, float reach) const {
    return m_along.distanceTo(*rails.piece(), rails.distance(), rails.direction(),
                              place.transform().position(), reach);
}

void AutopilotTrack::beforeFrame(tl::GameObject& loco) {
    hornFor(loco);
    turnFor(loco);
}

// Lifts only fingers that are down and clears both states, so a second call does nothing and the
// next beforeFrame() starts afresh.
void AutopilotTrack::release() {
    tl::Input& input = m_engine.system<tl::Input>();
    if (m_horn) input.touchEnd(kHornTouch, 0.0f, 0.0f);
    if (m_turnStage > 0) input.touchEnd(kTurnTouch, 0.0f, 0.0f);
    m_horn = false;
    m_turnStage = 0;
}

void AutopilotTrack::hornFor(tl::GameObject& loco) {
    bool want = false;
    for (game::HornZoneMainTrigger* zone :
         m_engine.findObjectsOfType<game::HornZoneMainTrigger>()) {
        const Placement p = placementOf(loco, zone->gameObject());
        // The horn is wanted from 25 m before the near edge to 10 m past the far edge: with a half
        // length of 20 m, from 45 m before the centre to 30 m beyond it.
        if (onTheLine(p) && p.ahead > -p.halfLength - 10.0f && p.ahead < p.halfLength + kHornLead)
            want = true;
    }
    tl::Input& input = m_engine.system<tl::Input>();
    if (want && !m_horn) {
        tl::GameObject* button = m_engine.find("HornButton");
        if (!button || !button->activeInHierarchy()) return;
        const glm::vec2 at = centreOf(*button);
        // A refused touch leaves m_horn false, so the press is tried again next frame.
        m_horn = input.touchBegin(kHornTouch, at.x, at.y);
    } else if (!want && m_horn) {
        input.touchEnd(kHornTouch, 0.0f, 0.0f);
        m_horn = false;
    }
}

// Moves the slider one step per call: press the knob, drag it on the next call, then hold it until
// no unlocked junction is in range. The direction is read from the indicators before the press and
// kept in m_turnLeft for the drag.
void AutopilotTrack::turnFor(tl::GameObject& loco) {
    // The next junction still open, and the way its indicator shows.
    const game::TurnManager* next = nullptr;
    float nextAhead = 0.0f;
    for (game::TurnManager* junction : m_engine.findObjectsOfType<game::TurnManager>()) {
        const Placement p = placementOf(loco, junction->gameObject());
        if (junction->locked() || !onTheLine(p) || p.ahead < -p.halfLength ||
            p.ahead > p.halfLength + kTurnLead)
            continue;
        if (!next || p.ahead < nextAhead) {
            next = junction;
            nextAhead = p.ahead;
        }
    }
    tl::Input& input = m_engine.system<tl::Input>();
    if (!next) {
        if (m_turnStage > 0) input.touchEnd(kTurnTouch, 0.0f, 0.0f);
        m_turnStage = 0;
        return;
    }
    if (m_turnStage == 0) {
        float best = std::numeric_limits<float>::max();
        for (game::TurnIndicator* sign : m_engine.findObjectsOfType<game::TurnIndicator>()) {
            const glm::vec3 to = next->transform().position() - sign->transform().position();
            // Measured along the junction's own forward axis, so a sign beyond the junction comes
            // out negative and is passed over. With signs 40 m and 90 m before it, the one at 40 m
            // decides.
            const float before = glm::dot(to, next->transform().forward());
            if (before > 0.0f && before < best) {
                best = before;
                m_turnLeft = sign->isLeft;
            }
        }
        tl::GameObject* knob = m_engine.find("TurnKnob");
        if (!knob || !knob->activeInHierarchy()) return;
        const glm::vec2 at = centreOf(*knob);
        if (!input.touchBegin(kTurnTouch, at.x, at.y)) return;
        m_turnFromX = at.x;
        m_turnStage = 1;
        return;
    }
    if (m_turnStage == 1) {
        tl::GameObject* knob = m_engine.find("TurnKnob");
        const float y = knob ? centreOf(*knob).y : 0.0f;
        // The target is counted from where the finger went down, not from the knob's present
        // place: pressed at x = 400, a left turn drags to 340 and a right turn to 460.
        input.touchMove(kTurnTouch, m_turnFromX + (m_turnLeft ? -kTurnDrag : kTurnDrag), y);
        m_turnStage = 2;
    }
}

} // namespace tools
