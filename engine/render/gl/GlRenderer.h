#pragma once
// The drawing half of the renderer, on OpenGL ES 3.0. Created while a context is current and
// destroyed while it still is; it holds every GL object the renderer makes. No GL header
// here: handles are plain unsigned integers.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/QuadGeometry.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScenePlan.h"

namespace tl {
class Log;
class Material;
class Mesh;
class Texture;
class Font;
struct SkyMaterial;
} // namespace tl

namespace tl::gl {

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    int width = 1, height = 1;
    glm::vec4 clearColor{0.0f};
    glm::vec4 fog{0.0f}; // mode, density, start, end
    glm::vec3 fogColor{0.0f};
    glm::vec3 ambient{0.0f};
};

struct FrameLights {
    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor{0.0f};
    int extraCount = 0;
    glm::vec3 extraDirection[3]{};
    glm::vec3 extraColor[3]{};
    int localCount = 0;
    glm::vec4 localPosition[8]{};
    glm::vec3 localColor[8]{};
    glm::vec4 localSpot[8]{};
};

struct ShadowView {
    bool enabled = false;
    glm::mat4 viewProjection{1.0f};
    float strength = 0.0f;
    float normalOffset = 0.0f; // metres
    int mapSize = 2048;
};

class Program;
struct GpuMesh;
struct GpuTexture;

class GlRenderer {
  public:
    /// Null, with the reason, when the context cannot run the renderer (no ES 3.0, a shader
    /// that does not compile).
    static std::unique_ptr<GlRenderer> create(Log& log, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// The side of the shadow map the device allows for a wish.
    int shadowMapSizeFor(int wanted) const;

    /// Starts a frame into the framebuffer bound now: viewport, clear.
    void beginFrame(const FrameView& view);
    /// Uploads the frame's instance matrices (before any scene pass).
    void uploadInstances(const std::vector<glm::mat4>& instances);
    void drawShadowMap(const ScenePlan& plan, const ShadowView& shadow, RenderStats& stats);
    void drawSky(const SkyMaterial& sky, const FrameView& view, const FrameLights& lights,
                 RenderStats& stats);
    void drawBatches(const std::vector<DrawBatch>& batches, const FrameView& view,
                     const FrameLights& lights, const ShadowView& shadow, RenderStats& stats);
    /// Quads in the world (depth-tested, not written, fogged) or on the screen (no depth, no
    /// fog: pass `world` false and a pixel projection). The stretches in `textureRuns` (in
    /// vertex order, not overlapping) are drawn with their own picture, the rest with the
    /// sprite atlas.
    void drawQuads(const std::vector<QuadVertex>& vertices, const glm::mat4& viewProjection,
                   const FrameView& view, bool world, RenderStats& stats,
                   const std::vector<QuadTextureRun>* textureRuns = nullptr);
    void setSpriteAtlas(const Texture& atlas);
    void setFontAtlas(const Font& font);
    /// Frees GPU copies of meshes and textures that nothing else uses any more.
    void collectGarbage();

  private:
    GlRenderer(Log& log);
    bool init(std::string& error);
    GpuMesh* gpuMesh(const std::shared_ptr<Mesh>& mesh);
    unsigned gpuTexture(const std::shared_ptr<Texture>& texture);
    void uploadTexture(unsigned handle, const Texture& texture);

    Log& m_log;
    std::unique_ptr<Program> m_mesh, m_shadow, m_sky, m_quad;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> m_meshes;
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> m_textures;
    unsigned m_instanceBuffer = 0;
    std::size_t m_instanceCapacity = 0;
    unsigned m_quadBuffer = 0, m_quadArray = 0;
    std::size_t m_quadCapacity = 0;
    unsigned m_skyBuffer = 0, m_skyArray = 0;
    unsigned m_white = 0;
    unsigned m_spriteTexture = 0;
    unsigned m_fontTexture = 0;
    std::uint64_t m_fontVersion = 0;
    unsigned m_shadowTexture = 0, m_shadowFramebuffer = 0;
    int m_shadowSize = 0;
    int m_maxTextureSize = 2048;
    int m_framebuffer = 0; // the frame's target, restored after the shadow pass
    FrameView m_frame;
    std::int64_t m_frameCounter = 0;
    std::unique_ptr<Material> m_fallback; // for renderers without a material
};

} // namespace tl::gl
