#include "game/level/DriverInput.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/PlayerInput.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/Break3D.h"
#include "game/driving/CabLevers.h"
#include "game/frontend/SettingsPage.h"
#include "game/level/TrainController.h"
#include "game/track/TurnSlider.h"

namespace game {

namespace {

bool shown(const tl::Ref<tl::GameObject>& o) {
    return o && o->activeInHierarchy();
}

/// A button under `root` by name, if it is on screen and takes presses.
tl::Button* buttonOnScreen(tl::GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) {
        tl::Button* b = root->getComponent<tl::Button>();
        return b && b->isActiveAndEnabled() && b->interactable() ? b : nullptr;
    }
    for (tl::GameObject* child : root->children())
        if (tl::Button* b = buttonOnScreen(child, name)) return b;
    return nullptr;
}

} // namespace

void DriverInput::start() {
    onEnable(); // in case the controller came after it
}

void DriverInput::onEnable() {
    if (TrainController* level = gameObject().getComponent<TrainController>())
        level->joinDriveTurns(DriveControl::KeysAndPad, *this);
}

void DriverInput::driveTurn() {
    TrainController* level = gameObject().getComponent<TrainController>();
    if (!level) return;
    const PlayerInput& in = engine().system<PlayerInput>();
    // The settings page over the pause panel owns the keys: its back key closes it, not the pause.
    if ((in.pressed(ControlAction::Pause) || in.pressed(ControlAction::Back)) &&
        !SettingsPage::anyOpen())
        togglePause(*level);
    // Letting go always works; the rest waits while the game is paused.
    horn(*level);
    brake(*level);
    if (level->State == Gamestate::Paused) return;
    throttle(*level);
    camera(*level);
    turn(*level);
}

void DriverInput::onDisable() {
    TrainController* level = gameObject().getComponent<TrainController>();
    if (level) level->leaveDriveTurns(*this);
    if (m_horn && level) level->HornAction(false);
    m_horn = false;
    if (Break3D* lever = m_heldBrake.get()) lever->release();
    m_heldBrake = nullptr;
    m_buttonBrake = false;
    if (m_turn != 0 && level) level->resetTurns();
    m_turn = 0;
}

void DriverInput::togglePause(TrainController& level) {
    if (level.State == Gamestate::Paused)
        level.PauseGame(false);
    else if (level.State == Gamestate::Active)
        level.PauseGame(true);
}

bool DriverInput::screenControls(const TrainController& level) const {
    return shown(level.UIControlles);
}

AccelLiver* DriverInput::cabThrottle(const TrainController& level) const {
    if (level.CurCamView != CamView::DriveView || level.inAction || !AccelLiver::enabled)
        return nullptr;
    tl::GameObject* train = level.TrainOnTrack.get();
    return train ? train->getComponentInChildren<AccelLiver>() : nullptr;
}

Break3D* DriverInput::cabBrake(const TrainController& level) const {
    if (level.CurCamView != CamView::DriveView || level.inAction) return nullptr;
    tl::GameObject* train = level.TrainOnTrack.get();
    return train ? train->getComponentInChildren<Break3D>() : nullptr;
}

void DriverInput::throttle(TrainController& level) {
    const PlayerInput& in = engine().system<PlayerInput>();
    const int direction = (in.held(ControlAction::ThrottleUp) ? 1 : 0) -
                          (in.held(ControlAction::ThrottleDown) ? 1 : 0);
    const std::optional<float> trigger = in.throttleTrigger();
    tl::Slider* slider = level.AccelSlider.get();
    if ((direction == 0 && !trigger) || !slider) return;
    AccelLiver* lever = screenControls(level) ? nullptr : cabThrottle(level);
    if (!screenControls(level) && !lever) return;
    const float change =
        static_cast<float>(direction) * engine().time().deltaTime() / kThrottleSweepSeconds;
    // The keys move the throttle on from where the control on screen has it.
    const float from = lever ? AccelLiver::AccelValue : slider->value();
    const float value = trigger ? *trigger : std::clamp(from + change, 0.0f, 1.0f);
    // The slider is what the level copies into the throttle while it is on screen; it keeps
    // the value for the views after the cab too.
    slider->setValue(value);
    if (!lever) return;
    // As a lever dragged up does, a rising throttle takes the brake off.
    if (value > 0.0f && (direction > 0 || trigger))
        level.requestBrake(DriveControl::KeysAndPad, false);
    lever->followThrottle(value);
    // In the cab view the lever's throttle is the level's.
    level.requestThrottle(DriveControl::KeysAndPad, value);
}

void DriverInput::brake(TrainController& level) {
    const PlayerInput& in = engine().system<PlayerInput>();
    if (in.released(ControlAction::Brake) ||
        (!in.held(ControlAction::Brake) && (m_heldBrake || m_buttonBrake))) {
        if (Break3D* lever = m_heldBrake.get()) lever->release();
        m_heldBrake = nullptr;
        // The brake button's brake would hold until the throttle rises; the key's lets go with
        // the key, so a driver doses it by holding it longer or shorter and coasts between.
        // A station stop's brake is the stop's, not the key's.
        if (m_buttonBrake && level.Breaking && !level.inAction)
            level.requestBrake(DriveControl::KeysAndPad, false);
        m_buttonBrake = false;
    }
    if (!in.pressed(ControlAction::Brake) || level.State == Gamestate::Paused) return;
    if (tl::Button* button = buttonOnScreen(level.UIControlles.get(), "BrakeButton")) {
        button->click();
        m_buttonBrake = true;
        return;
    }
    if (Break3D* lever = cabBrake(level)) {
        if (tl::Slider* slider = level.AccelSlider.get()) slider->setValue(0.0f);
        lever->press();
        m_heldBrake = lever;
    }
}

void DriverInput::horn(TrainController& level) {
    const PlayerInput& in = engine().system<PlayerInput>();
    if (m_horn && !in.held(ControlAction::Horn)) {
        level.HornAction(false);
        m_horn = false;
    }
    if (in.pressed(ControlAction::Horn) && level.State != Gamestate::Paused && shown(level.HUD)) {
        level.HornSound();
        level.HornAction(true);
        m_horn = true;
    }
}

void DriverInput::camera(TrainController& level) {
    if (!engine().system<PlayerInput>().pressed(ControlAction::Camera)) return;
    if (tl::Button* button =
            buttonOnScreen(level.CamButton.get(), level.CamButton ? level.CamButton->name() : ""))
        button->click();
}

void DriverInput::turn(TrainController& level) {
    const PlayerInput& in = engine().system<PlayerInput>();
    const bool left = in.held(ControlAction::TurnLeft), right = in.held(ControlAction::TurnRight);
    const int side = left == right ? 0 : left ? -1 : 1;
    if (side == m_turn) return;
    m_turn = side;
    if (side == 0) {
        level.resetTurns();
        return;
    }
    dismissTurnTutorial(engine());
    level.turnLeft(side < 0);
}

} // namespace game
