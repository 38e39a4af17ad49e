#include "tools/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/models/NoStopBoards.h"
#include "engine/input/Input.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/core/DisplayUnits.h"
#include "game/core/SceneNames.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/ComboHelp.h"
#include "game/level/HelpPop.h"
#include "game/level/ParkingSpot.h"
#include "game/level/RouteAhead.h"
#include "game/level/TrainController.h"
#include "tools/RunRecorder.h"
#include "tools/SlowingPlan.h"

// Index of this file:
// [SECTION] The frame: helps, stops and the drive
// [SECTION] Pressing controls: pointer, throttle, brake

namespace tools {

namespace {
// The stop: the front runs in at the creep speed from this many metres before the spot's
// centre (its front trigger begins 2 m before it) and stands once past the centre.
constexpr float kCreepRun = 5.0f;
// The throttle follows what is wanted at a limited rate, so the pull eases in and out.
constexpr float kThrottleRate = 0.8f; // per second, either way
constexpr float kTopThrottle = 1.0f;  // full: the steepest climbs need all of it
constexpr float kSpeedGain = 0.08f;   // throttle per display unit below the wanted speed
constexpr float kHoldGain = 0.02f;    // the throttle that holds a speed, learnt per second
constexpr float kLearnWithin = 4.0f;  // display units from the wanted speed
// The brake: only where it is gentle (at or under the plan's kBrakeFrom, well below where a
// full brake jolts), once the train runs this much over the wanted speed, and held until it is
// down to it. Far over it at speed (a grade steeper than the plan) it is used all the same.
constexpr float kBrakeExcess = 3.0f;     // display units
constexpr float kEmergencyExcess = 8.0f; // display units
// The screen brake holds until the throttle rises: this little throttle lets it go.
constexpr float kReleaseThrottle = 0.03f;

// [SECTION] The frame: helps, stops and the drive

// A station the driver is told not to stop at carries "NO STOP" boards; the train runs
// through it at the posted limit.
bool showsNoStop(const game::ParkingSpot& spot) {
    const tl::GameObject* station = spot.gameObject().parent();
    if (!station) return false;
    for (const tl::GameObject* child : station->children())
        if (child->name() == content::models::kNoStopBoard) return true;
    return false;
}

} // namespace

void Autopilot::beforeFrame() {
    m_releasedThisFrame = false;
    if (m_doorCooldown > 0) --m_doorCooldown;
    if (m_brakeCooldown > 0) --m_brakeCooldown;
    if (m_helpCooldown > 0) --m_helpCooldown;
    // The platform's cards and sign-in screen lie over everything, the services' pages next.
    if (m_platform.beforeFrame()) return;
    if (m_pages.beforeFrame()) return;
    if (m_frontEnd.beforeFrame()) return;
    game::TrainController* level = game::TrainController::instance;
    if (!level || !level->isActiveAndEnabled()) return;
    // The restart panel (a missed stop, a crash or derailment past a save point): a driver
    // goes on from the save point.
    if (level->SavePannel && level->SavePannel->activeInHierarchy()) {
        releasePointer();
        if (!m_releasedThisFrame && m_helpCooldown == 0 && m_controls.tapElement("SavePointButton"))
            m_helpCooldown = 5;
        return;
    }
    if (closeHelps()) return;
    // The doors: press whenever the button offers itself (open, then close).
    if (m_doorCooldown == 0 && m_controls.visible("DoorButton")) {
        releasePointer();
        if (m_releasedThisFrame) return;
        m_controls.tapElement("DoorButton");
        m_doorCooldown = 10;
        m_throttle = -1.0f;
        m_command = m_learnt = 0.0f;
        return;
    }
    if (level->inAction || level->State != game::Gamestate::Active) {
        // Each stop ends with the controls handed out afresh: the next uses are logged again.
        m_throttleUsed = m_brakeUsed = ControlKind::None;
        releasePointer();
        m_track.release();
        return;
    }
    drive();
}

bool Autopilot::closeHelps() {
    const game::TrainController* level = game::TrainController::instance;
    // A help that does not pause still holds back the ones after it: it is closed as well.
    const bool helpShown = !m_engine.findObjectsOfType<game::HelpPop>().empty();
    if ((m_engine.time().timeScale() != 0.0f && !helpShown) ||
        level->State != game::Gamestate::Active)
        return false;
    releasePointer();
    if (m_releasedThisFrame || m_helpCooldown > 0) return true;
    // The level builder names each pop-up's button after it: "…Close", and "…Next" on the pages
    // of an introduction.
    for (game::HelpPop* pop : m_engine.findObjectsOfType<game::HelpPop>()) {
        if (m_controls.tapElement(pop->gameObject().name() + "Close")) {
            m_helpCooldown = 5;
            return true;
        }
    }
    for (game::ComboHelp* combo : m_engine.findObjectsOfType<game::ComboHelp>()) {
        const int page = combo->currentPage();
        if (page < 0 || page >= static_cast<int>(combo->AllHelps.size()) || !combo->AllHelps[page])
            continue;
        if (m_controls.tapElement(combo->AllHelps[page]->name() + "Next")) {
            m_helpCooldown = 5;
            return true;
        }
    }
    return true;
}

std::optional<float> Autopilot::distanceToNextStop(tl::GameObject& engineCollider) const {
    const glm::vec3 at = engineCollider.transform().position();
    const glm::vec3 ahead = engineCollider.transform().forward();
    std::optional<float> best;
    for (game::ParkingSpot* spot : m_engine.findObjectsOfType<game::ParkingSpot>()) {
        if (showsNoStop(*spot)) continue;
        const glm::vec3 to = spot->transform().position() - at;
        const float along = glm::dot(to, ahead);
        if (along < 0.0f) continue;
        const float d = glm::length(to);
        if (!best || d < *best) best = d;
    }
    return best;
}

void Autopilot::drive() {
    game::TrainController* level = game::TrainController::instance;
    game::TrainSelfControll* train = game::TrainSelfControll::instance;
    tl::GameObject* loco = m_engine.find(game::objects::kEngineCollider);
    if (!train || !loco) return;
    const float speed = train->CurSpeed;
    // Display units per m/s for this train, from its own reading.
    const SlowingPlan plan = SlowingPlan::forTrain(game::displayUnitFactor(level->selectedTrain()),
                                                   speed, throttleEaseOff(*level));
    const float railHeight = frontRailHeight(*loco);
    float target =
        std::min(static_cast<float>(level->curSpeedLimit), train->MaxSpeed) - kLimitMargin;
    target = std::max(target, SlowingPlan::kCreepSpeed);
    const Stop stop = stopAhead(*loco);
    if (stop.metres != kNoStop)
        target = std::min(target, stop.metres <= 0.0f ? 0.0f
                                                      : plan.speedBefore(SlowingPlan::kCreepSpeed,
                                                                         stop.metres - kCreepRun,
                                                                         railHeight - stop.height));
    m_track.beforeFrame(*loco);
    target = std::min(target, m_track.speedCap(plan, railHeight));
    const float dt = static_cast<float>(m_engine.time().unscaledDeltaTime());

    const bool gentle = speed <= SlowingPlan::kBrakeFrom + kBrakeExcess;
    if (target <= 0.5f && speed > 0.0f)
        m_braking = true;
    else if (speed > target + (gentle ? kBrakeExcess : kEmergencyExcess))
        m_braking = true;
    else if (speed <= target)
        m_braking = false;
    if (m_braking) {
        m_command = 0.0f;
        m_learnt = 0.0f;
        brake();
        return;
    }
    const float error = target - speed;
    // Learnt only near the wanted speed: while the train gathers speed at full throttle it
    // would learn a throttle far above the one that holds it.
    if (std::abs(error) < kLearnWithin)
        m_learnt = std::clamp(m_learnt + kHoldGain * error * dt, 0.0f, kTopThrottle);
    const float wanted = std::clamp(m_learnt + kSpeedGain * error, 0.0f, kTopThrottle);
    const float step = kThrottleRate * dt;
    m_command = std::clamp(wanted, m_command - step, m_command + step);
    setThrottle(level->Breaking ? std::max(m_command, kReleaseThrottle) : m_command);
}

float Autopilot::throttleEaseOff(const game::TrainController& level) const {
    // The cab's lever turns at its own pace, a little each frame; the screen slider at the
    // bot's own rate.
    float rate = kThrottleRate;
    const game::AccelLiver* lever = m_lever ? m_lever->getComponent<game::AccelLiver>() : nullptr;
    const float dt = static_cast<float>(m_engine.time().unscaledDeltaTime());
    if (m_throttleUsed == ControlKind::CabThrottle && lever && lever->max > lever->min && dt > 0.0f)
        rate = lever->speed / (lever->max - lever->min) / dt;
    return rate > 0.0f ? std::max(0.0f, level.Accel) / rate : 0.0f;
}

Autopilot::Stop Autopilot::stopAhead(tl::GameObject& engineCollider) {
    const game::RouteAhead* ahead = game::RouteAhead::instance;
    // Without the display's look along the track (or where it cannot see the stop, beyond a
    // junction not yet set), the straight line to the next spot ahead: never longer than the
    // way there, so the train slows in time.
    auto straight = [&]() -> Stop {
        const std::optional<float> d = distanceToNextStop(engineCollider);
        return {d ? std::max(0.0f, *d) : kNoStop, frontRailHeight(engineCollider)};
    };
    if (!ahead || !ahead->isActiveAndEnabled()) return straight();
    // The spot run into stays the one to stand at until it takes the train, though the display
    // looks on to the next once the front is past its centre.
    game::ParkingSpot* held = m_stopSpot.get();
    const auto& next = ahead->nextStop();
    if (next && next->spot.get() == held) return {next->metres, held->transform().position().y};
    if (held && held->gameObject().activeInHierarchy()) {
        const glm::vec3 at = held->transform().position();
        if (glm::length(at - engineCollider.transform().position()) < kPassedStop)
            return {0.0f, at.y};
    }
    m_stopSpot = next ? next->spot : tl::Ref<game::ParkingSpot>();
    game::ParkingSpot* spot = m_stopSpot.get();
    if (!spot) return straight();
    return {next->metres, spot->transform().position().y};
}

float Autopilot::frontRailHeight(tl::GameObject& engineCollider) const {
    const game::TrainController* level = game::TrainController::instance;
    tl::GameObject* train = level ? level->TrainOnTrack.get() : nullptr;
    const tl::RailTrain* rails = train ? train->getComponent<tl::RailTrain>() : nullptr;
    if (rails && rails->isOnRails() && rails->piece())
        return rails->piece()->positionAt(rails->distance()).y;
    return engineCollider.transform().position().y;
}

// [SECTION] Pressing controls: pointer, throttle, brake

void Autopilot::releasePointer() {
    if (m_hold == Hold::None) return;
    tl::Input& input = m_engine.system<tl::Input>();
    input.pointerUp(input.mouse().position.x, input.mouse().position.y);
    m_hold = Hold::None;
    m_releasedThisFrame = true;
}

bool Autopilot::pressAt(const FoundControl& control) {
    if (m_releasedThisFrame) return false;
    m_engine.system<tl::Input>().pointerDown(control.at.x, control.at.y);
    m_pressHeight = control.at.y;
    m_lever = control.object;
    noteUse(control.kind);
    return true;
}

void Autopilot::noteUse(ControlKind kind) {
    const bool throttle = kind == ControlKind::ScreenThrottle || kind == ControlKind::CabThrottle;
    ControlKind& last = throttle ? m_throttleUsed : m_brakeUsed;
    if (kind == last) return;
    last = kind;
    m_engine.log().info(std::string("autopilot presses the ") + nameOf(kind) + " found on screen");
}

bool Autopilot::throttleLeverHeld() const {
    tl::GameObject* lever = m_lever.get();
    const game::AccelLiver* liver = lever ? lever->getComponent<game::AccelLiver>() : nullptr;
    return liver && liver->dragging;
}

void Autopilot::brake() {
    game::TrainController* level = game::TrainController::instance;
    m_throttle = 0.0f;
    // The cab brake holds only while pressed. A press the lever never took is lifted, to be
    // made again.
    if (m_hold == Hold::Brake) {
        if (!level->Breaking) releasePointer();
        return;
    }
    if (m_hold == Hold::Throttle) {
        releasePointer();
        return;
    }
    const std::optional<FoundControl> control = m_screen.brake();
    if (!control) return;
    if (control->kind == ControlKind::ScreenBrake) {
        if (!level->Breaking && m_brakeCooldown == 0 && pressAt(*control)) {
            m_engine.system<tl::Input>().pointerUp(control->at.x, control->at.y);
            m_brakeCooldown = 10;
        }
        return;
    }
    if (pressAt(*control)) m_hold = Hold::Brake;
}

void Autopilot::setThrottle(float value) {
    if (m_hold == Hold::Brake) {
        releasePointer();
        return;
    }
    if (m_hold == Hold::Throttle) {
        if (!throttleLeverHeld()) {
            releasePointer();
            return;
        }
        if (value <= 0.0f && game::AccelLiver::AccelValue <= 0.02f) {
            releasePointer();
            return;
        }
        // Held beyond the lever's dead zone it moves; held at the press height it stays.
        tl::Input& input = m_engine.system<tl::Input>();
        const float nudge = 0.05f * static_cast<float>(input.screenHeight());
        const float current = game::AccelLiver::AccelValue;
        float y = m_pressHeight;
        if (current < value - 0.02f)
            y += nudge;
        else if (current > value + 0.02f)
            y -= nudge;
        input.pointerMove(input.mouse().position.x, y);
        return;
    }
    const std::optional<FoundControl> control = m_screen.throttle();
    if (!control) return;
    if (control->kind == ControlKind::ScreenThrottle) {
        // The slider found on screen is set as a finger would leave it.
        tl::Slider* slider = control->object->getComponent<tl::Slider>();
        if (slider && slider->interactable() && std::abs(value - m_throttle) > 0.02f) {
            setSliderAsPlayer(m_engine, *slider, value);
            m_throttle = value;
            noteUse(control->kind);
        }
        return;
    }
    if (!game::AccelLiver::enabled) return;
    if (value <= 0.0f && game::AccelLiver::AccelValue <= 0.02f) return;
    if (pressAt(*control)) m_hold = Hold::Throttle;
}

} // namespace tools
