#pragma once
/// The main loops: headless (a fixed frame time, no window, no sound device; reproducible)
/// and windowed (SDL; real frame times).
#include <functional>
#include <string>

namespace tl {

class Engine;

/// Steps the engine by `dt` seconds a frame until `stop` returns true (asked after each frame,
/// with the run's own clock in seconds: frames × dt) or the game quits. Returns the frames run.
long runHeadless(Engine& engine, double dt, const std::function<bool(double runSeconds)>& stop);

/// Whether a display is there to open a window on.
bool displayAvailable(std::string& why);

/// Opens the game window and runs until it is closed or the game quits. Returns 0, or 1 with
/// a message in `error` when no window could be opened.
int runWindowed(Engine& engine, const std::string& title, std::string& error);

} // namespace tl
