#pragma once
/// The renderer: draws the scene through the current camera, then the screen interface over
/// it, at the end of every frame while a drawing context is attached. Without one (headless
/// runs, most tests) it does nothing and touches no graphics API.
///
/// Each frame: the sun's shadow map over the area in front of the camera, the sky, opaque
/// meshes (culled against the view, every mesh + material pair one instanced draw), blended
/// meshes far to near, particles and world texts, then the interface canvases back to front.
///
/// The platform layer owns the context: it makes it current, calls attachContext(), keeps
/// the target size up to date, and calls detachContext() before destroying the context. See
/// engine/platform/Screenshot.h for drawing one frame offscreen.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/QuadGeometry.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScenePlan.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class Font;
class SpriteAtlas;
namespace gl {
class GlRenderer;
}

class Renderer : public EngineSystem {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    /// Prepares drawing into the context current on this thread (OpenGL ES 3.0). False, with
    /// the reason, when the context cannot run the renderer; the renderer then stays detached.
    bool attachContext(std::string& error);
    /// Frees everything made in the context; call while it is still current.
    void detachContext();
    bool hasContext() const { return m_gl != nullptr; }

    /// The size of the framebuffer drawn into, pixels (both ≥ 1).
    void setTargetSize(int width, int height);
    glm::ivec2 targetSize() const { return m_target; }

    /// Draws one frame now into the framebuffer bound at the call. Does nothing detached.
    void render();
    /// What the last render() did.
    const RenderStats& stats() const { return m_stats; }

    /// Starts making the interface icons and loading the font on worker threads, so the first
    /// frame finds them made; a program that will draw calls it before building its first
    /// scene. Optional: without it they are made on first use.
    void prepareAhead();

    /// The interface icons (made on first use, or taken from prepareAhead()'s worker).
    const SpriteAtlas& sprites();
    /// The interface font (DejaVu Sans through fontconfig, loaded on first use); null, with an
    /// error line logged once, when it cannot be loaded: texts are then not drawn.
    Font* font();

    void endOfFrame() override;

  private:
    void buildWorldQuads(const glm::mat4& view, const glm::vec3& cameraPosition);

    Engine& m_engine;
    std::unique_ptr<gl::GlRenderer> m_gl;
    struct FontLoad {
        std::unique_ptr<Font> font;
        std::string error;
    };
    std::unique_ptr<SpriteAtlas> m_sprites;
    std::future<std::unique_ptr<SpriteAtlas>> m_spritesAhead;
    std::unique_ptr<Font> m_font;
    std::future<FontLoad> m_fontAhead;
    bool m_fontTried = false;
    bool m_atlasFullReported = false;
    bool m_spritesUploaded = false;
    glm::ivec2 m_target{1280, 800};
    RenderStats m_stats;
    std::int64_t m_frames = 0;
    ScenePlan m_plan;
    std::vector<QuadVertex> m_worldQuads;
    std::vector<QuadVertex> m_interfaceQuads;
    std::vector<QuadTextureRun> m_interfaceTextureRuns; // images with a picture of their own
};

} // namespace tl
