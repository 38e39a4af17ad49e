/*
 * Draws the engine's current scene into a framebuffer of its own, reads the pixels back and can
 * write them as a PNG. A session holds the hidden window, the framebuffer and the engine's earlier
 * sizes, and its destructor puts those sizes back. The one-shot functions open a session, render,
 * read and let it go. GL calls here rely on the window's context being current, so a session's
 * framebuffer has to go before its window.
 */
#include "engine/platform/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/input/Input.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace tl {

// Outside the picture the answer is transparent black, not a fault. Inside, the offset counts
// whole rows first: in a picture 4 wide, the pixel at (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
// The cast makes the product a size_t one before it can outgrow an int.
glm::u8vec4 PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
}

namespace {

constexpr int kPngFilterSub = 1;        // each byte less the one to its left
constexpr int kPngCompressionLevel = 5; // the lowest stb's encoder takes

/// A colour and a depth buffer to draw into, of any size the device allows, whatever the
/// size of the (hidden) window.
class OffscreenTarget {
  public:
    bool create(int width, int height, std::string& error) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
        // Refused before any GL object is made, so the destructor finds zero names and deletes
        // nothing.
        if (width > maxSize || height > maxSize) {
            error = "the device draws at most " + std::to_string(maxSize) + " pixels a side";
            return false;
        }
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(2, m_buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        // Still bound when create returns. OffscreenRenderer::read does not bind it again and
        // takes its pixels from whichever framebuffer is bound then.
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_buffers[1]);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            error =
                "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
        // Both names come from one call, so testing the first answers for the pair.
        if (m_buffers[0]) glDeleteRenderbuffers(2, m_buffers);
    }

  private:
    GLuint m_framebuffer = 0;
    GLuint m_buffers[2] = {0, 0};
};

} // namespace

// What a session holds, built up by open. Its destructor also cleans up after an open that failed
// part way, so each failing return there needs no steps of its own. The engine is borrowed and
// must outlive it.
struct OffscreenRenderer::State {
    Engine* engine = nullptr;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<OffscreenTarget> target;
    int width = 0, height = 0;
    glm::ivec2 oldScreen{0};
    glm::ivec2 oldTarget{0};
    bool attached = false;

    ~State() {
        // True only once the renderer has taken the context. Before that the engine's sizes have
        // not been changed, and the old ones here are not filled in.
        if (attached) {
            Renderer& renderer = engine->system<Renderer>();
            renderer.detachContext();
            renderer.setTargetSize(oldTarget.x, oldTarget.y);
            engine->system<Input>().setScreenSize(oldScreen.x, oldScreen.y);
        }
        target.reset(); // while the context is still there
    }
};

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// Defined here, where State is complete, because the unique_ptr needs the full type to delete it.
OffscreenRenderer::~OffscreenRenderer() = default;

std::unique_ptr<GlWindow> openOffscreenWindow(std::string& error) {
    GlWindowOptions options;
    options.title = "Tracklight (offscreen)";
    // The size hardly matters: the picture is drawn into the session's own framebuffer, not into
    // the window.
    options.width = 16;
    options.height = 16;
    options.offscreen = true;
    options.resizable = false;
    options.vsync = false;
    return GlWindow::open(options, error);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::open(Engine& engine, int width, int height,
                                                           std::string& error) {
    return open(engine, width, height, nullptr, error);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::open(Engine& engine, int width, int height,
                                                           std::unique_ptr<GlWindow> window,
                                                           std::string& error) {
    // A window passed in is owned by this call from the start, so it is closed on a refusal too,
    // here and below.
    if (width < 1 || height < 1 || width > kMaxScreenshotSide || height > kMaxScreenshotSide) {
        error = "the picture size must be 1.." + std::to_string(kMaxScreenshotSide) +
                " pixels a side, not " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    Renderer& renderer = engine.system<Renderer>();
    if (renderer.hasContext()) {
        error = "the renderer is drawing into a window; an offscreen picture needs it free";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->engine = &engine;
    state->width = width;
    state->height = height;
    state->window = window ? std::move(window) : openOffscreenWindow(error);
    if (!state->window) return nullptr;
    state->target = std::make_unique<OffscreenTarget>();
    if (!state->target->create(width, height, error)) return nullptr;
    if (!renderer.attachContext(error)) return nullptr;
    state->attached = true;
    Input& input = engine.system<Input>();
    // Both sizes are saved before either is overwritten; the destructor restores from these.
    state->oldScreen = glm::ivec2(input.screenWidth(), input.screenHeight());
    state->oldTarget = renderer.targetSize();
    input.setScreenSize(width, height);
    renderer.setTargetSize(width, height);
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(state)));
}

void OffscreenRenderer::render() {
    m_state->engine->system<Renderer>().render();
}

void OffscreenRenderer::finish() {
    glFinish();
}

// Works on a local picture and moves it out at the end, so `out` stays as it was when GL reports a
// fault.
bool OffscreenRenderer::read(PixelImage& out, std::string& error) {
    const int width = m_state->width, height = m_state->height;
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Rows must follow one another without padding, as the buffer's size and the stride below
    // assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL keeps an error until it is asked for, so a fault from the drawing before the read can
    // surface here as well.
    if (const GLenum fault = glGetError(); fault != GL_NO_ERROR) {
        error = "drawing the picture failed with GL error " + std::to_string(fault);
        return false;
    }
    // GL reads from the bottom row up; pictures run from the top down. Turned over in place,
    // so a picture is held once.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Each row in the upper half changes places with its mirror. With 5 rows, 0 swaps with 4 and 1
    // with 3, while row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(&image.rgba[y * stride], &image.rgba[y * stride] + stride,
                         &image.rgba[(height - 1 - y) * stride]);
    // Byte 3 of each pixel is its alpha. Drawing may leave other values there, and PixelImage
    // promises an opaque picture.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    out = std::move(image);
    return true;
}

bool renderOffscreen(Engine& engine, int width, int height, PixelImage& out, std::string& error) {
    return renderOffscreen(engine, width, height, nullptr, out, error);
}

bool renderOffscreen(Engine& engine, int width, int height, std::unique_ptr<GlWindow> window,
                     PixelImage& out, std::string& error) {
    std::unique_ptr<OffscreenRenderer> session =
        OffscreenRenderer::open(engine, width, height, std::move(window), error);
    if (!session) return false;
    // No finish is needed between the two: glReadPixels into memory waits for the drawing by
    // itself. The session ends on return, which restores the sizes and closes the window.
    session->render();
    return session->read(out, error);
}

bool writePng(const PixelImage& image, const std::string& path, std::string& error) {
    // The encoder trusts the sizes it is given, so a buffer that does not match them would be read
    // past its end.
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a
    // file where a good one was.
    const std::string temporary = path + ".part";
    // One filter for every row and the encoder's lightest search: half the time of its
    // defaults (each row tried with five filters), and for these pictures smaller files too.
    stbi_write_force_png_filter = kPngFilterSub;
    // Both settings are globals of stb, so they stay in force for later PNG writes in the process.
    stbi_write_png_compression_level = kPngCompressionLevel;
    if (!stbi_write_png(temporary.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        std::remove(temporary.c_str());
        error = "cannot write the picture to " + path;
        return false;
    }
    std::error_code ec;
    // The error_code form reports a failure instead of throwing. The temporary file lies in the
    // same directory, so this is a rename and not a copy between file systems.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        error = "cannot write the picture to " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool renderScreenshot(Engine& engine, int width, int height, const std::string& pngPath,
                      std::string& error) {
    PixelImage image;
    // The file is touched only when the drawing succeeded, since && skips writePng otherwise.
    return renderOffscreen(engine, width, height, image, error) && writePng(image, pngPath, error);
}

} // namespace tl
