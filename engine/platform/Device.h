#pragma once
/// What the game asks of the device: keep the screen awake, the frame rate to aim for.
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

class Device : public EngineSystem {
public:
    explicit Device(Engine&) {}
    /// The screen never dims or sleeps while set (a level is running).
    bool neverSleep = false;
    /// Frames per second the window loop aims for; 0 leaves it to the display.
    int targetFrameRate = 0;
};

} // namespace tl
