#pragma once
/// Drawing the current scene once, offscreen, into pixels or a PNG file: for
/// `--screenshot`, the render tests and the render benchmark. Needs no display server:
/// it opens a hidden window on SDL's offscreen video driver (EGL) unless the video system
/// is already running, and closes it again before returning.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Engine;
class GlWindow;

/// RGBA pixels, rows from the top of the picture down, alpha always opaque.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at column x, row y counted from the top (0..255 per channel).
    glm::u8vec4 at(int x, int y) const;
};

/// The largest side accepted, in pixels.
inline constexpr int kMaxScreenshotSide = 8192;

/// A hidden drawing context with a width × height target, attached to the engine's renderer
/// for as long as it lives: for drawing many frames offscreen (benchmarks, tools). While it
/// lives the input's screen size is the target's, so the interface is laid out for it; both
/// are put back when it goes. Use it on one thread, and destroy it before the engine.
class OffscreenRenderer {
  public:
    /// Null, with the reason in `error`, when the size is not 1..kMaxScreenshotSide a side,
    /// the renderer is already drawing into a window, or no OpenGL ES 3.0 context can be had.
    static std::unique_ptr<OffscreenRenderer> open(Engine& engine, int width, int height,
                                                   std::string& error);
    /// The same in a hidden window opened before (openOffscreenWindow); null opens one.
    static std::unique_ptr<OffscreenRenderer> open(Engine& engine, int width, int height,
                                                   std::unique_ptr<GlWindow> window,
                                                   std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    /// Draws the current scene once, without stepping the engine or waiting for the GPU.
    void render();
    /// Waits until the GPU has finished what was drawn.
    void finish();
    /// The last frame's pixels; false, with the reason, on a GL fault.
    bool read(PixelImage& out, std::string& error);

  private:
    struct State;
    explicit OffscreenRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

/// Renders the engine's current scene and interface once at width × height pixels (1..8192
/// each) into `out`, without stepping the engine. The interface is laid out for that size
/// (the input's screen size is set to it for the frame and put back afterwards). False, with
/// the reason in `error` and `out` untouched, when the size is bad or no OpenGL ES 3.0 context
/// can be had.
bool renderOffscreen(Engine& engine, int width, int height, PixelImage& out, std::string& error);
/// The same in a hidden window opened before (openOffscreenWindow), which it closes.
bool renderOffscreen(Engine& engine, int width, int height, std::unique_ptr<GlWindow> window,
                     PixelImage& out, std::string& error);

/// The hidden window with its context that the offscreen pictures draw in, for a caller that
/// opens it ahead (the driver's start-up then overlaps other work); null, with the reason, when
/// no OpenGL ES 3.0 context can be had.
std::unique_ptr<GlWindow> openOffscreenWindow(std::string& error);

/// The same, written as a PNG file at `pngPath` (an existing file is replaced only once the
/// picture has been drawn). False, with the reason, on any failure.
bool renderScreenshot(Engine& engine, int width, int height, const std::string& pngPath,
                      std::string& error);

/// Writes `image` as a PNG file; false, with the reason, when it cannot.
bool writePng(const PixelImage& image, const std::string& path, std::string& error);

} // namespace tl
