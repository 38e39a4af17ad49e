#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/scene/Engine.h"

namespace tl {

long runHeadless(Engine& engine, double dt, const std::function<bool(double)>& stop) {
    long frames = 0;
    while (!engine.quitRequested()) {
        engine.step(dt);
        ++frames;
        if (stop(static_cast<double>(frames) * dt)) break;
    }
    return frames;
}

bool displayAvailable(std::string& why) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return true;
    why = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
}

int runWindowed(Engine& engine, const std::string& title, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("could not start the video system: ") + SDL_GetError();
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("could not open the window: ") + SDL_GetError();
        SDL_Quit();
        return 1;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && !engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.step(static_cast<double>(now - last) / frequency);
        last = now;
        SDL_Delay(1);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace tl
