/*
 * Translates SDL controller events into calls on one Input shared by all controllers. handle()
 * opens a Pad when a device arrives and finds it again by joystick instance id for the events that
 * follow. Each Pad remembers which buttons it holds, so repeated events are dropped and close()
 * can release what is still down. Axis values are passed on without being remembered.
 */
#include "engine/platform/Gamepads.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace tl {

namespace {

// Buttons without a counterpart in PadButton give no value, and handle() then ignores the event.
std::optional<PadButton> buttonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

std::optional<PadAxis> axisFor(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return PadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

} // namespace

// Owns the open controller: erasing a Pad from the map closes it. The held array is indexed by
// PadButton.
struct Gamepads::Pad {
    SDL_GameController* controller = nullptr;
    std::array<bool, kPadButtonCount> held{};
    ~Pad() {
        if (controller) SDL_GameControllerClose(controller);
    }
};

Gamepads::Gamepads(Input& input, Log& log) : m_input(input), m_log(log) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        m_log.error(std::string("No game controllers: ") + SDL_GetError());
        return;
    }
    // Stays false when SDL refused, so the destructor does not quit a subsystem that was never
    // started here.
    m_started = true;
}

Gamepads::~Gamepads() {
    // The pads are closed by hand because the map would otherwise be destroyed after this body,
    // when the subsystem has already been shut down.
    while (!m_pads.empty())
        close(m_pads.begin()->first);
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::close(int instanceId) {
    const auto it = m_pads.find(instanceId);
    if (it == m_pads.end()) return;
    // SDL may send no button-up events for a controller that is gone, so a held button would
    // otherwise stay pressed in Input. An id that is not open has already returned above.
    for (std::size_t i = 0; i < kPadButtonCount; ++i)
        if (it->second->held[i]) m_input.releasePadButton(static_cast<PadButton>(i));
    m_pads.erase(it);
    m_input.padAttached(false);
    m_log.info("Game controller removed");
}

bool Gamepads::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, which is a device index; for a removed one it is the instance id.
        // That is why the id is asked from the opened controller before it is used as the key.
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) {
            m_log.error(std::string("A game controller could not be opened: ") + SDL_GetError());
            return true;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (m_pads.count(id)) {
            SDL_GameControllerClose(controller); // opened twice: SDL counts the references
            return true;
        }
        auto pad = std::make_unique<Pad>();
        pad->controller = controller;
        m_pads[id] = std::move(pad);
        m_input.padAttached(true);
        const char* name = SDL_GameControllerName(controller);
        m_log.info(std::string("Game controller attached: ") + (name ? name : "unnamed"));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        close(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto it = m_pads.find(e.cbutton.which);
        const std::optional<PadButton> button = buttonFor(e.cbutton.button);
        if (it == m_pads.end() || !button) return true;
        // A reference into the pad, so the assignment below updates what close() will release.
        // Input hears only real changes, one release for each press of this pad.
        bool& held = it->second->held[static_cast<std::size_t>(*button)];
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (held == down) return true;
        held = down;
        if (down)
            m_input.pressPadButton(*button);
        else
            m_input.releasePadButton(*button);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const std::optional<PadAxis> axis = axisFor(e.caxis.axis);
        if (!axis || !m_pads.count(e.caxis.which)) return true;
        // SDL's axes run from -32768 to 32767; triggers from 0.
        const float value = e.caxis.value >= 0 ? static_cast<float>(e.caxis.value) / 32767.0f
                                               : static_cast<float>(e.caxis.value) / 32768.0f;
        // Each side is divided by its own limit, so both ends reach exactly -1 and 1: -16384 gives
        // -0.5.
        m_input.setPadAxis(*axis, value);
        return true;
    }
    default:
        // Tells the caller that the event was not for controllers; controller events return true
        // even when they were ignored.
        return false;
    }
}

} // namespace tl
