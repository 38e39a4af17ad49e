/*
 * Draws one frame from the engine's systems: it gathers lights, plans the visible scene and builds
 * quads on the CPU, then hands everything to the GL renderer in a fixed order of passes. A context
 * must be attached first; without one, the end of a frame does nothing. The sprite atlas and font
 * can be prepared on worker threads and are claimed on first use, or made on the spot if nobody
 * prepared them. They outlive a drawing context, while the flag for uploaded sprites is reset with
 * it. The plan and the quad vectors are members refilled on every render.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiEvents.h"

namespace tl {

namespace {

// The glyphs whose distances the font's worker makes before the first frame: printable ASCII,
// which holds nearly every text of the interface.
constexpr std::u32string_view kGlyphsAhead =
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    U"[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

/// How far behind the shadowed area (towards the sun) casters still throw shadows into it.
constexpr float kShadowCasterReach = 300.0f;

// Picks at most one sun, three further directional lights and eight local ones; the rest are left
// out of the frame.
gl::FrameLights gatherLights(const std::vector<Light*>& lights, const glm::vec3& camera,
                             bool& sunCastsShadows) {
    gl::FrameLights out;
    std::vector<const Light*> directional, local;
    for (const Light* l : lights) {
        // Drops lights of zero, negative or NaN intensity before they can take a slot.
        if (!(l->intensity > 0.0f)) continue;
        (l->type == Light::Type::Directional ? directional : local).push_back(l);
    }
    // The main light: the brightest that may cast shadows, else the brightest.
    std::stable_sort(directional.begin(), directional.end(), [](const Light* a, const Light* b) {
        // Shadows outrank brightness: a light of intensity 0.5 that casts them becomes the sun
        // ahead of one of 2.0 that does not. The stable sort leaves equals in list order.
        if (a->shadows != b->shadows) return a->shadows;
        return a->intensity > b->intensity;
    });
    // Stays false when there is no directional light, so render() never builds a shadow view from
    // a missing sun direction.
    sunCastsShadows = false;
    for (std::size_t i = 0; i < directional.size(); ++i) {
        const Light& l = *directional[i];
        const glm::vec3 color = glm::vec3(l.color) * l.intensity;
        if (i == 0) {
            out.hasSun = true;
            out.sunDirection = glm::normalize(l.direction());
            out.sunColor = color;
            sunCastsShadows = l.shadows;
        } else if (out.extraCount < 3) {
            out.extraDirection[out.extraCount] = glm::normalize(l.direction());
            out.extraColor[out.extraCount] = color;
            ++out.extraCount;
        }
    }
    // The local lights whose reach comes nearest the camera.
    auto nearness = [&](const Light* l) {
        // Distance to the edge of the light's reach, negative inside it. A light 20 m away with
        // range 15 scores 5 and goes before one 8 m away with range 1, which scores 7.
        return glm::length(l->transform().position() - camera) - l->range;
    };
    std::stable_sort(local.begin(), local.end(),
                     [&](const Light* a, const Light* b) { return nearness(a) < nearness(b); });
    for (const Light* l : local) {
        if (out.localCount == 8) break;
        // Tested before a slot is taken, so a light without reach does not push out a useful one.
        if (!(l->range > 0.0f)) continue;
        const int i = out.localCount++;
        out.localPosition[i] = glm::vec4(l->transform().position(), l->range);
        out.localColor[i] = glm::vec3(l->color) * l->intensity;
        // The angle is that of the full cone: 60 degrees gives a half angle of 30 and a stored
        // cosine of about 0.866. The clamp keeps the cone from closing entirely or opening flat.
        const float halfAngle = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        // No cosine is as low as -2, so this value tells a light without a cone apart from any
        // spot.
        out.localSpot[i] = l->type == Light::Type::Spot
                               ? glm::vec4(glm::normalize(l->direction()), std::cos(halfAngle))
                               : glm::vec4(0.0f, 0.0f, 0.0f, -2.0f);
    }
    return out;
}

/// An orthographic view along the sun over a square `distance` wide in front of the camera,
/// moved in whole texels so shadow edges do not crawl as the camera moves.
gl::ShadowView shadowView(const RenderSettings& settings, const glm::vec3& sunDirection,
                          const glm::vec3& cameraPosition, const glm::vec3& cameraForward,
                          int mapSize) {
    gl::ShadowView s;
    s.enabled = true;
    s.mapSize = mapSize;
    s.strength = std::clamp(settings.shadowStrength, 0.0f, 1.0f);
    // Half the side of the square: a shadowDistance of 90 gives 45.
    const float radius = std::max(settings.shadowDistance, 1.0f) * 0.5f;
    // Moves the square mostly ahead of the viewer. With radius 45 the centre is 36 m ahead, so
    // along the camera's forward it spans from 9 m behind to 81 m in front.
    const glm::vec3 centre = cameraPosition + cameraForward * (radius * 0.8f);
    // lookAt needs an up vector that is not parallel to the view, which a sun close to vertical
    // would break.
    const glm::vec3 up = std::abs(sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the origin, so this matrix depends on the sun alone. The camera's movement
    // enters through the projection bounds, where it can be snapped to the texel grid.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), sunDirection, up);
    const glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    // With 90 m over 2048 texels a texel is about 0.044 m, and a centre at 1.0 snaps down to about
    // 0.967. Smaller camera movements within a texel leave the map's grid where it was.
    const float cx = std::floor(c.x / texel) * texel, cy = std::floor(c.y / texel) * texel;
    // The view looks along negative z, so the centre's depth is -c.z. The near plane is pulled
    // back by the caster reach so that tall or distant objects towards the sun are still in the
    // map.
    const glm::mat4 projection = glm::ortho(cx - radius, cx + radius, cy - radius, cy + radius,
                                            -c.z - radius - kShadowCasterReach, -c.z + radius);
    s.viewProjection = projection * view;
    // Tied to the texel size, so a coarser map gets a larger offset.
    s.normalOffset = texel * 1.5f;
    return s;
}

// The first component tells the kind of fog, 0 for none; the second is the density and the last
// two are the linear distances.
glm::vec4 fogParameters(const RenderSettings& s) {
    if (!s.fog) return glm::vec4(0.0f);
    switch (s.fogMode) {
    case RenderSettings::FogMode::Linear:
        return glm::vec4(1.0f, 0.0f, s.fogStartDistance, s.fogEndDistance);
    case RenderSettings::FogMode::Exponential:
        // A negative density would make visibility grow with distance, so it counts as no density.
        return glm::vec4(2.0f, std::max(s.fogDensity, 0.0f), 0.0f, 0.0f);
    case RenderSettings::FogMode::ExponentialSquared:
        return glm::vec4(3.0f, std::max(s.fogDensity, 0.0f), 0.0f, 0.0f);
    }
    return glm::vec4(0.0f);
}

} // namespace

Renderer::Renderer(Engine& engine) : m_engine(engine) {}

// Work started ahead and never claimed is waited for here, as the future of std::async blocks when
// destroyed.
Renderer::~Renderer() = default;

bool Renderer::attachContext(std::string& error) {
    // Released before the new one is made; a plain assignment would keep the old renderer alive
    // until its successor exists.
    m_gl.reset();
    m_gl = gl::GlRenderer::create(m_engine.log(), error);
    // The new context holds no sprites yet, so the next render uploads them again.
    m_spritesUploaded = false;
    return m_gl != nullptr;
}

void Renderer::detachContext() {
    m_gl.reset();
    m_spritesUploaded = false;
}

void Renderer::setTargetSize(int width, int height) {
    // Never below 1, because render() divides by the height for the aspect ratio.
    m_target = glm::ivec2(std::max(width, 1), std::max(height, 1));
}

// Can be called repeatedly: nothing starts if the result already exists or is still on its way.
void Renderer::prepareAhead() {
    if (!m_sprites && !m_spritesAhead.valid())
        m_spritesAhead =
            std::async(std::launch::async, [] { return std::make_unique<SpriteAtlas>(); });
    // The worker captures nothing of the renderer and leaves logging to font(), bringing any error
    // back in the FontLoad.
    if (!m_fontTried && !m_fontAhead.valid())
        m_fontAhead = std::async(std::launch::async, [] {
            FontLoad load;
            load.font = Font::loadFamily(Font::kInterfaceFamily, load.error);
            if (load.font) load.font->bakeAhead(kGlyphsAhead);
            return load;
        });
}

const SpriteAtlas& Renderer::sprites() {
    // Waits for the worker if it is still painting. The future gives its result once, after which
    // m_sprites answers.
    if (!m_sprites)
        m_sprites = m_spritesAhead.valid() ? m_spritesAhead.get() : std::make_unique<SpriteAtlas>();
    return *m_sprites;
}

Font* Renderer::font() {
    if (!m_fontTried) {
        // Set before loading, so a failure is logged once and later calls return null without
        // trying again.
        m_fontTried = true;
        FontLoad load;
        if (m_fontAhead.valid())
            load = m_fontAhead.get();
        else
            load.font = Font::loadFamily(Font::kInterfaceFamily, load.error);
        m_font = std::move(load.font);
        if (!m_font) m_engine.log().error("Renderer: texts are not drawn: " + load.error);
    }
    return m_font.get();
}

void Renderer::endOfFrame() {
    if (m_gl) render();
}

void Renderer::buildWorldQuads(const glm::mat4& view, const glm::vec3& cameraPosition) {
    m_worldQuads.clear();
    RenderWorld& world = m_engine.system<RenderWorld>();
    // The camera's right and up in the world, from the view's rows.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    for (const ParticleSystem* ps : world.particleSystems()) {
        // Counts the system's live particles, including those buildParticles leaves out as
        // transparent or end-on.
        m_stats.particles += ps->particleCount();
        buildParticles(*ps, cameraPosition, right, up, m_worldQuads);
    }
    // The font is not requested for a scene without world texts, which spares it the load or the
    // wait.
    if (!world.textMeshes().empty())
        if (Font* f = font())
            for (const TextMesh* t : world.textMeshes())
                buildTextMesh(*t, *f, cameraPosition, m_worldQuads);
}

void Renderer::render() {
    if (!m_gl) return;
    ProfileScope preparing(m_engine.profile(), FramePhase::DrawPreparation);
    const auto started = std::chrono::steady_clock::now();
    m_stats = RenderStats{};
    // The counter lives outside the stats, which were just reset.
    m_stats.frame = ++m_frames;
    gl::GlRenderer& gl = *m_gl;
    RenderSettings& settings = m_engine.system<RenderSettings>();
    RenderWorld& world = m_engine.system<RenderWorld>();

    gl::FrameView view;
    view.width = m_target.x;
    view.height = m_target.y;
    view.fog = fogParameters(settings);
    view.fogColor = glm::vec3(settings.fogColor);
    view.ambient = glm::vec3(settings.ambientLight);
    // May be null. The world is then skipped and the interface is still drawn.
    Camera* camera = Camera::current(m_engine);
    if (camera) {
        view.view = camera->viewMatrix();
        view.projection = camera->projectionMatrix(
            static_cast<float>(m_target.x) / static_cast<float>(m_target.y), settings.drawDistance);
        view.viewProjection = view.projection * view.view;
        view.cameraPosition = camera->transform().position();
        view.clearColor = camera->clearColor;
    }

    if (!m_spritesUploaded) {
        // The icons live on the GPU from here on; a new drawing context paints them again.
        sprites();
        // An earlier upload released the pixels, so they are painted again before the atlas is
        // handed over, and released again after that.
        if (!m_sprites->hasPixels()) m_sprites->repaint();
        gl.setSpriteAtlas(m_sprites->texture());
        m_sprites->releasePixels();
        m_spritesUploaded = true;
    }

    gl::FrameLights lights;
    gl::ShadowView shadow;
    if (camera) {
        bool sunShadows = false;
        lights = gatherLights(world.lights(), view.cameraPosition, sunShadows);
        if (settings.shadows && settings.allowShadows && sunShadows) {
            // The smaller of the scene's wish and the player's cap, then held to 256..4096 and
            // fitted to the device. A wish of 2048 under a cap of 1024 gives 1024.
            const int side = std::min(settings.shadowMapSize, settings.maxShadowMapSize);
            shadow = shadowView(settings, lights.sunDirection, view.cameraPosition,
                                camera->transform().forward(),
                                gl.shadowMapSizeFor(std::clamp(side, 256, 4096)));
        }
        const Frustum frustum(view.viewProjection);
        const Frustum shadowFrustum(shadow.viewProjection);
        // Needs the finished view and shadow matrices. Without shadows a null is passed, so the
        // frustum of the untouched shadow view goes unused.
        planScene(world.meshRenderers(), frustum, view.cameraPosition,
                  shadow.enabled ? &shadowFrustum : nullptr, m_plan);
        m_stats.visibleObjects = m_plan.visibleObjects;
        m_stats.culledObjects = m_plan.culledObjects;
        buildWorldQuads(view.view, view.cameraPosition);
    } else {
        m_plan.clear();
        m_worldQuads.clear();
    }

    m_interfaceQuads.clear();
    m_interfaceTextureRuns.clear();
    // The interface is measured in the input system's screen size when there is one, so drawing
    // and pointer share the same units even if the target's size differs.
    glm::vec2 screen(m_target);
    if (UiEvents* ui = m_engine.findSystem<UiEvents>()) {
        if (Input* input = m_engine.findSystem<Input>()) screen = input->screenSize();
        const std::vector<Graphic*> graphics = ui->graphicsInDrawOrder();
        if (!graphics.empty())
            buildInterface(graphics, sprites(), font(), m_interfaceQuads, &m_interfaceTextureRuns);
    }
    // Reads the member rather than font(), so that a frame without text does not trigger a load.
    // It comes after both the world and interface texts are laid out, and passes the font on as
    // they left it.
    if (m_font) {
        if (m_font->atlasFull() && !m_atlasFullReported) {
            m_atlasFullReported = true;
            m_engine.log().error(
                "Renderer: the glyph atlas is full; further new characters are not drawn");
        }
        gl.setFontAtlas(*m_font);
    }

    // Overrides the camera's own clear colour set earlier.
    if (camera && settings.skybox) view.clearColor = settings.skybox->horizonColor;
    m_stats.prepareMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    ProfileScope submitting(m_engine.profile(), FramePhase::GlSubmission);
    gl.beginFrame(view);
    if (camera) {
        // Instances go up before the passes that draw the plan, and the shadow map is drawn before
        // the batches that receive it.
        gl.uploadInstances(m_plan.instances);
        gl.drawShadowMap(m_plan, shadow, m_stats);
        if (settings.skybox) gl.drawSky(*settings.skybox, view, lights, m_stats);
        gl.drawBatches(m_plan.opaque, view, lights, shadow, m_stats);
        // Transparent batches follow the opaque ones so that they blend over what stands behind
        // them.
        gl.drawBatches(m_plan.transparent, view, lights, shadow, m_stats);
        gl.drawQuads(m_worldQuads, view.viewProjection, view, true, m_stats);
    }
    // Origin at the bottom-left with y upwards, matching the element corners. On a 1920 by 1080
    // screen the vertex (960, 540) lands in the centre. Drawn last, it covers the world.
    gl.drawQuads(m_interfaceQuads, glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), view,
                 false, m_stats, &m_interfaceTextureRuns);

    m_stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
}

} // namespace tl
