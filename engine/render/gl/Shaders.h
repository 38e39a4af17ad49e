#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
#include <string>

namespace tl::gl {

/// Lit and unlit meshes, instanced: attributes 0 position, 1 normal, 2 uv, 3 colour,
/// 4..7 the instance's model matrix.
extern const char* const kMeshVertex;
std::string meshFragment();
/// Depth only, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky behind everything, from a full-screen triangle.
extern const char* const kSkyVertex;
std::string skyFragment();
/// Quads: interface, particles, texts (attributes 0 position, 1 uv, 2 colour, 3 mode).
extern const char* const kQuadVertex;
std::string quadFragment();

} // namespace tl::gl
