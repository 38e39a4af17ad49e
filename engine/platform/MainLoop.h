#pragma once
/// The main loops: headless (a fixed frame time, no window, no sound device, no graphics;
/// reproducible) and windowed (SDL with an OpenGL ES 3.0 context; real frame times).
#include <functional>
#include <string>

namespace tl {

class Engine;

/// Steps the engine by `dt` seconds a frame until `stop` returns true (asked after each frame,
/// with the run's own clock in seconds: frames × dt) or the game quits. Returns the frames run.
long runHeadless(Engine& engine, double dt, const std::function<bool(double runSeconds)>& stop);

/// Whether a display is there to open a window on.
bool displayAvailable(std::string& why);

/// Opens the game window (1280 × 800 points, resizable, high-density drawable, vsync) and runs
/// until it is closed or the game quits: window events feed the engine's Input (keys, the
/// mouse as the primary pointer, touches), the renderer draws every frame, sound goes to the
/// system's output (silent, with an error line, when there is none), and game time stands
/// still while the window is minimised. Returns 0, or 1 with a message in `error` when
/// no window or OpenGL ES 3.0 context could be had.
/// `beforeFrame`, when given, runs before each frame with the run's clock in seconds (scripted
/// input and the autopilot in a window). `frameSeconds`, when given, turns the measured frame
/// time into the one to step by, and the window's own input (keys, mouse, touches, pads) is
/// then left out: a replay plays only what it recorded.
int runWindowed(Engine& engine, const std::string& title, std::string& error,
                const std::function<void(double runSeconds)>& beforeFrame = {},
                const std::function<double(double measured)>& frameSeconds = {});

} // namespace tl
