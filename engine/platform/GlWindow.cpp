/*
 * Opens an SDL window with an OpenGL ES 3.0 context and releases both, together with a hold on
 * SDL's video system, when the object goes. Opening fills one record of handles step by step, so a
 * failure half way leaves the destructor to undo just the steps that were reached. The remaining
 * methods hand the stored handles to SDL and expect an object that was opened successfully. The
 * context can be replaced on the same window, and the vsync answer found at opening is then
 * applied to the new one.
 */
#include "engine/platform/GlWindow.h"

#include <SDL.h>

namespace tl {

struct GlWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
};

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowOptions& o, std::string& error) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    w->m_handles = std::make_unique<Handles>();
    Handles& h = *w->m_handles;
    // SDL reads the driver hint only when the video system starts. If it already runs, an
    // offscreen request takes the other branch, which adds to SDL's start count, and gets a hidden
    // window on the running driver.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && o.offscreen) {
        // Only for this start of the video system; the hint is put back afterwards so a
        // later window in the same process is not forced offscreen.
        const char* previous = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        // Copied, because setting the hint below may free the string that SDL returned.
        const std::string saved = previous ? previous : "";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, previous ? saved.c_str() : nullptr);
        if (started != 0) {
            error = std::string("could not start the offscreen video driver: ") + SDL_GetError();
            return nullptr;
        }
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("could not start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // From here the destructor owes a matching SDL_QuitSubSystem. The failures above return with
    // this still false, so a start that never happened is not undone.
    h.videoStarted = true;
    // These attributes are global to SDL and must be set before the window is created. The reset
    // drops whatever an earlier window asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    h.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
    if (!h.window) {
        error = std::string("could not open the window: ") + SDL_GetError();
        return nullptr;
    }
    h.context = SDL_GL_CreateContext(h.window);
    if (!h.context) {
        error = std::string("could not create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(h.window, h.context) != 0) {
        error = std::string("could not make the OpenGL ES context current: ") + SDL_GetError();
        return nullptr;
    }
    // The interval applies to the current context, so this has to follow SDL_GL_MakeCurrent. When
    // vsync is not wanted or is refused, the next line asks for swaps that do not wait.
    w->m_vsync = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->m_vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

// Released in the reverse order of creation: the context needs its window, and both need the video
// system.
GlWindow::~GlWindow() {
    if (!m_handles) return;
    if (m_handles->context) SDL_GL_DeleteContext(m_handles->context);
    if (m_handles->window) SDL_DestroyWindow(m_handles->window);
    if (m_handles->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_handles->window, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_handles->window, &w, &h);
    return {w, h};
}

void GlWindow::swapBuffers() {
    SDL_GL_SwapWindow(m_handles->window);
}

bool GlWindow::setFullScreen(bool fullScreen) {
    return SDL_SetWindowFullscreen(m_handles->window,
                                   fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool GlWindow::contextCurrent() const {
    // The null test matters: with no context at all SDL also returns null, and the comparison
    // alone would call that current.
    return m_handles->context && SDL_GL_GetCurrentContext() == m_handles->context;
}

bool GlWindow::recreateContext(std::string& error) {
    if (m_handles->context) SDL_GL_DeleteContext(m_handles->context);
    // On failure the stored context is null, so contextCurrent answers false and the destructor
    // has nothing to delete twice.
    m_handles->context = SDL_GL_CreateContext(m_handles->window);
    if (!m_handles->context) {
        error = std::string("could not create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(m_handles->window, m_handles->context) != 0) {
        error = std::string("could not make the OpenGL ES context current: ") + SDL_GetError();
        return false;
    }
    if (m_vsync) SDL_GL_SetSwapInterval(1);
    return true;
}

unsigned GlWindow::id() const {
    return SDL_GetWindowID(m_handles->window);
}

} // namespace tl
