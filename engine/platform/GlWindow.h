#pragma once
/// A window with an OpenGL ES 3.0 context, made current on the calling thread. Shown for the
/// game, or hidden on SDL's offscreen video driver for screenshots and tests (no display
/// server needed: EGL on Mesa's software rasteriser).
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace tl {

struct GlWindowOptions {
    std::string title = "Tracklight";
    /// Window points (the drawable may be larger on high-density screens).
    int width = 1280;
    int height = 800;
    /// Hidden and on the offscreen video driver, unless the video system already runs.
    bool offscreen = false;
    bool resizable = true;
    /// Waits for the display's refresh on each swap, where the device allows it.
    bool vsync = true;
};

class GlWindow {
  public:
    /// Null, with the reason in `error`, when no window or ES 3.0 context can be had.
    static std::unique_ptr<GlWindow> open(const GlWindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// The window in points, and its drawable in pixels.
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    /// Whether swaps wait for the display (false when the device refused vsync).
    bool vsync() const { return m_vsync; }
    void swapBuffers();
    /// Fills the screen at the desktop's resolution, or returns to the window; false when the
    /// device refused.
    bool setFullScreen(bool fullScreen);
    /// Whether the window's context is still the current one (a system that takes contexts
    /// away in the background, as Android may, leaves none).
    bool contextCurrent() const;
    /// Throws the context away and makes a new one on the same window; the renderer must be
    /// detached first and attached again afterwards. False, with the reason, when none can be had.
    bool recreateContext(std::string& error);
    /// The SDL window's id, for matching window events.
    unsigned id() const;

  private:
    GlWindow() = default;
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    bool m_vsync = false;
};

} // namespace tl
