#pragma once
/// What the renderer did in its last frame.
#include <cstdint>

namespace tl {

struct RenderStats {
    /// Every draw call issued: shadows, sky, scene, particles, texts and the interface.
    int drawCalls = 0;
    /// The share of drawCalls spent on the shadow map.
    int shadowDrawCalls = 0;
    /// The share of drawCalls spent on the screen interface.
    int uiDrawCalls = 0;
    /// Triangles submitted, all passes together (instances counted each).
    std::int64_t triangles = 0;
    /// Mesh renderers inside the view and drawn, and those left out by culling.
    int visibleObjects = 0;
    int culledObjects = 0;
    /// Particles drawn.
    int particles = 0;
    /// Milliseconds of CPU time to prepare and submit the frame, not waiting for the GPU. On a
    /// software rasteriser this includes the vertex work the driver does in the call.
    double cpuMilliseconds = 0.0;
    /// The share of cpuMilliseconds spent before any drawing call: lights, culling, batching,
    /// particle, text and interface geometry.
    double prepareMilliseconds = 0.0;
    /// Frames drawn since the renderer started.
    std::int64_t frame = 0;
};

} // namespace tl
