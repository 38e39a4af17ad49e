/*
 * Drives the engine frame by frame, either on a computed clock without a window or in an SDL
 * window on measured time. In the windowed loop each turn reads the window's sizes, drains the
 * event queue, steps the engine, applies the device wishes and swaps. Events pass first through
 * the loop's own handling of quitting, focus and lost contexts, then through the gamepads, and
 * what is left is translated for the engine's input. The renderer has to be attached before the
 * first step and detached while the window's context still exists.
 */
#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/platform/Device.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/WindowFocus.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/time/FrameSteps.h"

namespace tl {

HeadlessRun runHeadless(Engine& engine, double dt, double seconds, const HeadlessHooks& hooks) {
    HeadlessRun run;
    double summedSeconds = 0.0; // the run's clock once frames of other lengths came
    // The small slack keeps a clock that rounding left just under the limit from earning one more
    // frame. With dt 0.25 and seconds 1, frames start at 0, 0.25, 0.5 and 0.75, and the run ends
    // at 1 after four.
    while (run.runSeconds + 1e-9 < seconds && !engine.quitRequested()) {
        double frame = dt;
        if (hooks.beforeFrame) {
            const std::optional<double> asked = hooks.beforeFrame(run.runSeconds);
            if (!asked) break;
            frame = *asked;
        }
        if (Http* http = engine.findSystem<Http>()) http->waitForTransfers();
        engine.step(frame);
        ++run.frames;
        // Frames × dt, as a recorded run counted it, while the frame time stays the same.
        if (frame == dt && summedSeconds == 0.0)
            run.runSeconds = static_cast<double>(run.frames) * dt;
        else
            run.runSeconds = summedSeconds = run.runSeconds + frame;
        if (hooks.afterFrame && hooks.afterFrame(run.runSeconds)) break;
    }
    return run;
}

// Judges by the environment alone and does not start SDL or try to connect. The offscreen driver
// needs no display, so it passes at once. A variable that is set but empty counts as unset, and
// `why` is written only when the answer is false.
bool displayAvailable(std::string& why) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return true;
    why = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
}

namespace {

/// A frame lasts at least this long when the display does not pace the swaps.
constexpr double kUnpacedFrameSeconds = 1.0 / 60.0;

std::optional<Key> keyFor(SDL_Keycode code) {
    // Letters and digits by name: SDL's key codes for them are their ASCII characters.
    if (code >= SDLK_a && code <= SDLK_z) {
        // A one-letter string for keyFromName, ended by the zero. SDLK_c is 2 past SDLK_a, which
        // gives 'C'.
        const char name[2] = {static_cast<char>('A' + (code - SDLK_a)), 0};
        return keyFromName(name);
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        const char name[2] = {static_cast<char>('0' + (code - SDLK_0)), 0};
        return keyFromName(name);
    }
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    // Escape and the back button of a phone share one key, so a game handles both in one place.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftCtrl;
    case SDLK_RCTRL:
        return Key::RightCtrl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return std::nullopt;
    }
}

/// The input meaning of an SDL event, if it has one.
std::optional<WindowInputEvent> translate(const SDL_Event& e) {
    using Kind = WindowInputEvent::Kind;
    // Positions leave here in the units SDL uses: window points for the mouse, fractions from 0 to
    // 1 of the window for fingers. The loop gives windowInput the window's sizes before it applies
    // these events.
    WindowInputEvent out;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::optional<Key> key = keyFor(e.key.keysym.sym);
        if (!key) return std::nullopt;
        out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
        out.key = *key;
        out.repeat = e.key.repeat != 0;
        return out;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
        // SDL can send mouse events of its own making for a touch, beside the finger events. The
        // mark lets the receiver tell them from a real mouse and not count one touch twice.
        out.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
        out.position = glm::vec2(e.button.x, e.button.y);
        return out;
    case SDL_MOUSEMOTION:
        out.kind = Kind::MouseMove;
        out.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
        out.position = glm::vec2(e.motion.x, e.motion.y);
        return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                   : e.type == SDL_FINGERUP ? Kind::FingerUp
                                            : Kind::FingerMove;
        out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        out.position = glm::vec2(e.tfinger.x, e.tfinger.y);
        return out;
    case SDL_WINDOWEVENT:
        // Of the window events only the loss of focus has an input meaning; the loop hands the
        // others it cares about to WindowFocus itself.
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return std::nullopt;
        out.kind = Kind::FocusLost;
        return out;
    default:
        return std::nullopt;
    }
}

} // namespace

int runWindowed(Engine& engine, const std::string& title, std::string& error,
                const std::function<void(double)>& beforeFrame,
                const std::function<double(double)>& frameSeconds) {
    GlWindowOptions options;
    options.title = title;
    std::unique_ptr<GlWindow> window = GlWindow::open(options, error);
    // Stops here because the overload below takes a null window as a request to open a default
    // one, which would mean a second try after a failure.
    if (!window) return 1;
    return runWindowed(engine, std::move(window), error, beforeFrame, frameSeconds);
}

// Takes ownership of the window, which outlives the loop, so the renderer can let go of its
// context before the window destroys it.
int runWindowed(Engine& engine, std::unique_ptr<GlWindow> window, std::string& error,
                const std::function<void(double)>& beforeFrame,
                const std::function<double(double)>& frameSeconds) {
    if (!window) window = GlWindow::open(GlWindowOptions{}, error);
    if (!window) return 1;
    Renderer& renderer = engine.system<Renderer>();
    if (!renderer.attachContext(error)) return 1;
    Input& input = engine.system<Input>();
    WindowInput windowInput;
    Gamepads pads(input, engine.log());
    // A game without sound still plays: the failure is logged and the mix stays silent.
    Audio& audio = engine.system<Audio>();
    std::string soundError;
    if (!audio.openSoundDevice(soundError)) engine.log().error("No sound: " + soundError);

    Device& device = engine.system<Device>();
    bool fullScreen = false, neverSleep = false;
    // The device follows the game's wishes once a frame, and only when they change.
    auto applyDeviceWishes = [&] {
        if (device.fullScreen != fullScreen) {
            // Remembered before the attempt, so a refusal is logged once for each change of the
            // wish and not on every frame.
            fullScreen = device.fullScreen;
            if (!window->setFullScreen(fullScreen))
                engine.log().error(std::string("No full screen: ") + SDL_GetError());
        }
        if (device.neverSleep != neverSleep) {
            neverSleep = device.neverSleep;
            if (neverSleep)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }
    };

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameSteps steps;
    bool running = true;
    WindowFocus focus(engine);
    while (running && !engine.quitRequested()) {
        // Read anew each turn, so a resize needs no event of its own. One that arrives among this
        // turn's events counts from the next turn.
        const glm::ivec2 points = window->windowSize(), pixels = window->drawableSize();
        windowInput.setSizes(points, pixels);
        SDL_Event e;
        // A window the player is away from sleeps on its events rather than spinning.
        const bool haveEvent =
            focus.away() ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
        // Whichever call ran has already taken one event off the queue, so the body handles it
        // before polling for more. While away, the wait gives up after 100 ms, which lets the loop
        // look at quitRequested again even when no event comes.
        if (haveEvent) {
            do {
                // This only marks the loop as done. The remaining events are still handled and,
                // unless the player is away, this turn's frame still runs before the condition is
                // tested.
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT) {
                    switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        focus.minimised();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        focus.restored();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focus.focusLost();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focus.focusGained();
                        break;
                    default:
                        break;
                    }
                }
                if (e.type == SDL_APP_WILLENTERBACKGROUND) focus.minimised();
                if (e.type == SDL_APP_DIDENTERFOREGROUND) focus.restored();
                // Back from the background without its context, or told the device was reset:
                // the renderer makes every mesh, texture and shader again on a new context.
                if ((e.type == SDL_APP_DIDENTERFOREGROUND && !window->contextCurrent()) ||
                    e.type == SDL_RENDER_DEVICE_RESET) {
                    // Detached first, since the renderer's GL objects belong to the context that
                    // recreateContext deletes.
                    renderer.detachContext();
                    std::string contextError;
                    if (!window->recreateContext(contextError) ||
                        !renderer.attachContext(contextError)) {
                        error = "the drawing context was lost and no new one could be had: " +
                                contextError;
                        // The sound device is open by now, so this early return has to close it
                        // just as the normal end does.
                        audio.closeSoundDevice();
                        return 1;
                    }
                    engine.log().info("Drawing context made again");
                }
                // A replay plays only its recorded input.
                if (frameSeconds) continue;
                // In a do-while, continue goes to the condition and so fetches the next event.
                // What the pads take is not translated as well, while quitting, focus and context
                // loss above have been dealt with in either case.
                if (pads.handle(e)) continue;
                if (const std::optional<WindowInputEvent> ie = translate(e))
                    windowInput.apply(*ie, input);
            } while (SDL_PollEvent(&e));
        }
        if (focus.away()) {
            // Game time stands still while the player is away: the time away is not handed to
            // the next frame.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        // A window can report an empty drawable, for instance while minimised; the last usable
        // sizes then stay in force.
        if (pixels.x > 0 && pixels.y > 0) {
            // A replay keeps the screen size it recorded, so its touches land where they did.
            if (!frameSeconds) input.setScreenSize(pixels.x, pixels.y);
            renderer.setTargetSize(pixels.x, pixels.y);
        }
        // Taken before the hook and the step and stored in `last` afterwards, so the time this
        // frame spends working is part of what the next one measures.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (beforeFrame) beforeFrame(engine.time().realtimeSinceStartup());
        // The hook may have asked to quit; the engine is then not stepped again.
        if (engine.quitRequested()) break;
        const double measured = static_cast<double>(now - last) / frequency;
        engine.step(frameSeconds ? frameSeconds(measured) : steps.next(measured));
        last = now;
        // After the step, so a wish the game made in this frame takes effect before its swap.
        applyDeviceWishes();
        window->swapBuffers();
        if (!window->vsync()) {
            // Counted from the start of the frame, so the hook, the step and the swap all use up
            // the allowance. After 6 ms of work about 10.67 ms remain, which the cast cuts to a
            // delay of 10 ms. A frame that took longer than a sixtieth of a second is not delayed.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < kUnpacedFrameSeconds)
                SDL_Delay(static_cast<Uint32>((kUnpacedFrameSeconds - spent) * 1000.0));
        }
    }
    audio.closeSoundDevice();
    // Must come before the return, while the window and its context still exist.
    renderer.detachContext();
    return 0;
}

} // namespace tl
