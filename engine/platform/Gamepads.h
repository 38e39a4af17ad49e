#pragma once
/// Game controllers through SDL's game-controller interface, plugged in and out while the game
/// runs: opens each controller as it arrives, turns its button and axis events into the
/// engine's Input (one merged pad), and releases what a controller held when it goes.
#include <map>
#include <memory>

union SDL_Event;

namespace tl {

class Input;
class Log;

class Gamepads {
  public:
    /// Starts SDL's game-controller subsystem (and opens the controllers already attached, as
    /// SDL announces them with device-added events). Without it, returns false with a log line
    /// and the game plays on without controllers.
    Gamepads(Input& input, Log& log);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Handles a controller event; false for any other event.
    bool handle(const SDL_Event& event);
    /// Controllers open now.
    int count() const { return static_cast<int>(m_pads.size()); }

  private:
    struct Pad;
    void close(int instanceId);

    Input& m_input;
    Log& m_log;
    bool m_started = false;
    std::map<int, std::unique_ptr<Pad>> m_pads; // by SDL joystick instance id
};

} // namespace tl
