#pragma once
/// What the game asks of the device: keep the screen awake, full-screen mode, the frame rate to
/// aim for. The window loop applies changes after each frame; headless runs only keep them.
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

class Device : public EngineSystem {
  public:
    explicit Device(Engine&) {}
    /// The screen never dims or sleeps while set (a level is running).
    bool neverSleep = false;
    /// The game fills the screen (the desktop's resolution, no window frame) while set.
    bool fullScreen = false;
    /// Frames per second the window loop aims for; 0 leaves it to the display.
    int targetFrameRate = 0;
};

} // namespace tl
