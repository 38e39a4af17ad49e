#include "tools/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/NoStopBoards.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Slider.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/ComboHelp.h"
#include "game/level/HelpPop.h"
#include "game/level/StationStops.h"
#include "game/level/TrainController.h"

namespace tools {

namespace {
// Braking plan: the speed allowed at a distance d before the stop point follows
// v = sqrt(2 a (d - margin)), with a gentle deceleration so the drag has time to build.
constexpr float kPlanDeceleration = 0.55f; // m/s²
constexpr float kStopMargin = 2.0f;        // metres short of the spot's centre
constexpr float kCreepSpeed = 6.0f;        // display units for the last metres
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
    if (closeHelps()) return;
    // The doors: press whenever the button offers itself (open, then close).
    if (m_doorCooldown == 0 && m_controls.visible("DoorButton")) {
        releasePointer();
        if (m_releasedThisFrame) return;
        m_controls.tapElement("DoorButton");
        m_doorCooldown = 10;
        m_throttle = -1.0f;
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

float Autopilot::distanceToNextStop(tl::GameObject& engineCollider) const {
    const glm::vec3 at = engineCollider.transform().position();
    const glm::vec3 ahead = engineCollider.transform().forward();
    float best = -1.0f;
    for (game::ParkingSpot* spot : m_engine.findObjectsOfType<game::ParkingSpot>()) {
        if (showsNoStop(*spot)) continue;
        const glm::vec3 to = spot->transform().position() - at;
        const float along = glm::dot(to, ahead);
        if (along < -5.0f) continue;
        const float d = glm::length(to) * (along < 0.0f ? -1.0f : 1.0f);
        if (best < 0.0f || d < best) best = d;
    }
    return best;
}

void Autopilot::drive() {
    game::TrainController* level = game::TrainController::instance;
    game::TrainSelfControll* train = game::TrainSelfControll::instance;
    tl::GameObject* loco = m_engine.find("EngineCollider");
    if (!train || !loco) return;
    const float limit =
        std::min(static_cast<float>(level->curSpeedLimit), train->MaxSpeed) - kLimitMargin;
    float target = std::max(limit, kCreepSpeed);
    const float d = distanceToNextStop(*loco);
    (void)level;
    // Display units per m/s for this train, from its own reading.
    const float unitsPerMetre = level->selectedTrain() < 3 ? 4.5f : 5.0f;
    if (d >= 0.0f) {
        const float allowed =
            std::sqrt(std::max(0.0f, 2.0f * kPlanDeceleration * (d - kStopMargin))) * unitsPerMetre;
        target = std::min(target, std::max(allowed, d > kStopMargin + 1.0f ? kCreepSpeed : 0.0f));
    }
    m_track.beforeFrame(*loco);
    target = std::min(target, m_track.speedCap(*loco, unitsPerMetre, kPlanDeceleration));
    const float speed = train->CurSpeed;
    if (target <= 0.5f || speed > target + 2.0f) {
        brake();
        return;
    }
    // Proportional throttle toward the target, full when far below it.
    setThrottle(speed > target ? 0.0f : std::clamp((target - speed) / 8.0f + 0.15f, 0.0f, 1.0f));
}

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
            slider->setValue(value);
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
