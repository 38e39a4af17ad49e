/*
 * Holds the GLSL text of the renderer's programs. Vertex sources and the shadow fragment source
 * are complete constants, while the mesh, sky and quad fragments are joined on request from a
 * version and precision header, the shared fog code and a body. The bodies use u_fogColor and
 * visibility() without declaring them, so they compile only after that joining. Attribute
 * locations are fixed in the text, and the vertex set-up has to match them.
 */
#include "engine/render/gl/Shaders.h"

#include <string>

namespace tl::gl {

namespace {

// Fog shared by every program drawn in the world: u_fog = (mode, density, start, end) with
// mode 0 off, 1 linear, 2 exponential, 3 exponential squared.
const char* const kFog = R"(
uniform vec4 u_fog;
uniform vec3 u_fogColor;
float visibility(float d) {
    if (u_fog.x < 0.5) return 1.0;
    if (u_fog.x < 1.5) return clamp((u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
    float k = u_fog.y * d;
    return u_fog.x < 2.5 ? exp(-k) : exp(-k * k);
}
)";

// The order is fixed by GLSL: #version must come first, default precisions before the fog's float
// uniforms, and visibility() before the body that calls it. In linear mode with start 10 and end
// 110, a distance of 60 gives (110 - 60) / 100 = 0.5; the 1e-4 floor keeps equal start and end
// from dividing by zero.
std::string withFog(const char* header, const char* body) {
    return std::string(header) + kFog + body;
}

} // namespace

// A mat4 attribute takes four locations, so a_model fills 4 to 7. With a scale of 2 along x, a
// normal's x is divided by 4 and multiplied by 2, ending at half, as the inverse transpose would
// give. The result is not unit length; the fragment shader normalizes it.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform; // scale xy, offset zw
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    // For a rotation times a scale, dividing by the squared scale per axis gives the
    // inverse transpose without inverting a matrix per vertex.
    mat3 m = mat3(a_model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(s2, vec3(1e-12)));
    v_world = world.xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Light sums ambient, sun, extra and local lights; emission is added after it and fog is mixed
// last, so fog covers emission too. u_shadowMatrix must already map into 0..1, and points outside
// the map count as lit. With two of four shadow taps lit and strength 0.8, the sun keeps mix(1,
// 0.5, 0.8) = 0.6. A local light of range 10 at distance 5 fades to 0.75 squared, about 0.56. The
// array sizes 3 and 8 match FrameLights.
const char* const kMeshFragmentBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_unlit;
uniform float u_transparent;
uniform vec3 u_cameraPosition;
uniform vec3 u_ambient;
// The main light: direction it travels, colour × intensity.
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
// Shadows: world to shadow-map coordinates; (on, strength, normal offset metres, texel).
uniform mat4 u_shadowMatrix;
uniform vec4 u_shadow;
uniform float u_receiveShadows;
uniform int u_extraDirectionalCount;
uniform vec3 u_extraDirection[3];
uniform vec3 u_extraColor[3];
uniform int u_localCount;
uniform vec4 u_localPosition[8];  // xyz, range
uniform vec3 u_localColor[8];
uniform vec4 u_localSpot[8];      // direction xyz, cos of the half-angle (−2 for point lights)
out vec4 o_color;

float sunVisibility(vec3 n) {
    if (u_shadow.x < 0.5 || u_receiveShadows < 0.5) return 1.0;
    vec4 s = u_shadowMatrix * vec4(v_world + n * u_shadow.z, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = u_shadow.w;
    float lit = texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z))
              + texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z))
              + texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z))
              + texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
    return mix(1.0, lit * 0.25, u_shadow.y);
}

void main() {
    vec4 base = u_color * v_color * texture(u_texture, v_uv);
    vec3 rgb = base.rgb;
    if (u_unlit < 0.5) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        // A little more ambient from above than from below reads as sky light.
        vec3 light = u_ambient * (0.85 + 0.15 * n.y);
        light += u_sunColor * max(dot(n, -u_sunDirection), 0.0) * sunVisibility(n);
        for (int i = 0; i < 3; ++i) {
            if (i >= u_extraDirectionalCount) break;
            light += u_extraColor[i] * max(dot(n, -u_extraDirection[i]), 0.0);
        }
        for (int i = 0; i < 8; ++i) {
            if (i >= u_localCount) break;
            vec3 toLight = u_localPosition[i].xyz - v_world;
            float d = length(toLight);
            vec3 l = toLight / max(d, 1e-4);
            float fade = clamp(1.0 - (d * d) / (u_localPosition[i].w * u_localPosition[i].w), 0.0, 1.0);
            float cone = 1.0;
            if (u_localSpot[i].w > -1.5)
                cone = smoothstep(u_localSpot[i].w, mix(u_localSpot[i].w, 1.0, 0.2), dot(-l, u_localSpot[i].xyz));
            light += u_localColor[i] * max(dot(n, l), 0.0) * fade * fade * cone;
        }
        rgb *= light;
    }
    rgb += u_emission;
    rgb = mix(u_fogColor, rgb, visibility(length(v_world - u_cameraPosition)));
    o_color = vec4(rgb, u_transparent > 0.5 ? base.a : 1.0);
}
)";

// Position and model matrix keep the locations they have in kMeshVertex, so the same vertex set-up
// can feed both programs.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";

// The empty main is enough: the rasterizer supplies the depth, and no colour output is declared.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Positions are already clip coordinates. Depth 0 is not the far plane, so drawing order and depth
// state must keep the sky behind the scene.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
out vec2 v_ndc;
void main() {
    v_ndc = a_position;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Without the view's translation, the unprojected far point is itself the ray direction. With
// exponent 2, a height of 0.25 gives pow(0.25, 0.5) = 0.5, halfway from horizon to top; below, the
// bottom colour is reached at height -1/3. The clamp before acos matters because rounding can push
// the dot product past 1.
const char* const kSkyFragmentBody = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection; // of the view without its translation
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
uniform vec3 u_sunDirection;
uniform vec4 u_sun; // rgb, angular radius in radians (0: no disc)
out vec4 o_color;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    vec3 rgb;
    if (dir.y >= 0.0)
        rgb = mix(u_horizon, u_top, pow(dir.y, 1.0 / max(u_exponent, 0.01)));
    else
        rgb = mix(u_horizon, u_bottom, sqrt(min(-dir.y * 3.0, 1.0)));
    if (u_sun.w > 0.0) {
        float angle = acos(clamp(dot(dir, -u_sunDirection), -1.0, 1.0));
        float disc = 1.0 - smoothstep(u_sun.w * 0.85, u_sun.w, angle);
        float glow = (1.0 - smoothstep(u_sun.w, u_sun.w * 4.0, angle)) * 0.35;
        rgb = mix(rgb, u_sun.rgb, clamp(disc + glow * (1.0 - disc), 0.0, 1.0));
    }
    // Fog thickens the sky near the horizon, so fogged hills melt into it.
    float haze = (1.0 - visibility(1500.0)) * (1.0 - smoothstep(0.0, 0.3, abs(dir.y)));
    rgb = mix(rgb, u_fogColor, haze);
    o_color = vec4(rgb, 1.0);
}
)";

// a_mode is interpolated like the other outputs, so all corners of a quad must carry the same mode
// for the fragment shader to pick one branch.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out float v_mode;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_mode = a_mode;
    v_world = a_position;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Mode 0 samples the sprites, 1 reads the font as a distance field with its edge at 0.5, 2 draws a
// soft round spot and 3 a soft streak. In mode 1, fwidth keeps the edge about as wide on screen at
// any text size. Fog changes colour but not alpha; fog mode 0 leaves the colour as it is.
const char* const kQuadFragmentBody = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_mode;
in vec3 v_world;
uniform sampler2D u_sprites;
uniform sampler2D u_font;
uniform vec3 u_cameraPosition;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (v_mode < 0.5) {
        c *= texture(u_sprites, v_uv);
    } else if (v_mode < 1.5) {
        float d = texture(u_font, v_uv).r;
        float w = max(fwidth(d) * 0.7, 1e-3);
        c.a *= smoothstep(0.5 - w, 0.5 + w, d);
    } else if (v_mode < 2.5) {
        float r = length(v_uv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
    } else {
        float across = 1.0 - abs(v_uv.x * 2.0 - 1.0);
        float along = 1.0 - abs(v_uv.y * 2.0 - 1.0);
        c.a *= smoothstep(0.0, 0.6, across) * smoothstep(0.0, 0.5, along);
    }
    if (c.a <= 0.002) discard;
    c.rgb = mix(u_fogColor, c.rgb, visibility(length(v_world - u_cameraPosition)));
    o_color = c;
}
)";

// sampler2DShadow has no default precision in GLSL ES 3.00, so this header must name one, unlike
// the two below.
std::string meshFragment() {
    return withFog("#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n",
                   kMeshFragmentBody);
}
std::string skyFragment() {
    return withFog("#version 300 es\nprecision highp float;\n", kSkyFragmentBody);
}
std::string quadFragment() {
    return withFog("#version 300 es\nprecision highp float;\n", kQuadFragmentBody);
}

} // namespace tl::gl
