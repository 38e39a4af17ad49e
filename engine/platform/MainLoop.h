#pragma once
/// The main loops: headless (a fixed frame time, no window, no sound device, no graphics;
/// reproducible) and windowed (SDL with an OpenGL ES 3.0 context; real frame times).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tl {

class Engine;
class GlWindow;

/// What a headless run does around its frames; each hook may be left empty.
struct HeadlessHooks {
    /// Before each frame, with the run's clock in seconds: the frame's length in seconds, or
    /// nothing to end the run before it (a replay out of frames, a picture's moment reached).
    /// Empty, or a hook that gives `dt` back: every frame lasts `dt`.
    std::function<std::optional<double>(double runSeconds)> beforeFrame;
    /// After each frame, with the run's clock: true ends the run.
    std::function<bool(double runSeconds)> afterFrame;
};

struct HeadlessRun {
    long frames = 0;
    /// The run's own clock: frames × dt while every frame lasted `dt`, else the frames' sum.
    double runSeconds = 0.0;
};

/// Steps the engine until `seconds` of the run's own clock have passed, the game quits or a
/// hook ends the run. The network answers at once: each frame first waits for the transfers
/// under way, so a reply comes in the frame after its request whatever the machine's speed,
/// and a run is the same from one to the next.
HeadlessRun runHeadless(Engine& engine, double dt, double seconds, const HeadlessHooks& hooks = {});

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

/// The same in a window opened before (GlWindow::open), so that a game can open it while it
/// builds its first scene's inputs; null opens one titled "Tracklight".
int runWindowed(Engine& engine, std::unique_ptr<GlWindow> window, std::string& error,
                const std::function<void(double runSeconds)>& beforeFrame = {},
                const std::function<double(double measured)>& frameSeconds = {});

} // namespace tl
