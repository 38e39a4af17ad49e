/*
 * Turns interface graphics, particles and world texts into plain triangle lists on the CPU. The
 * builders append to a vector the caller owns and never clear it, so the order of calls is the
 * order of the vertices, and one vector can collect several systems and texts. Images pass through
 * a Placement, which maps fractions of the element to positions, and are cut into a nine-slice
 * grid or a radial fan. Both kinds of text share layoutText and differ in how a glyph's local
 * corners reach their final position. Whatever is fully transparent adds no vertices.
 */
#include "engine/render/QuadGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tl {

namespace {

// [SECTION] Interface images

/// An element's placed rectangle: a point at fractions (u, v) of it, and the sprite
/// coordinates there.
struct Placement {
    glm::vec3 origin, across, up; // bottom-left corner, full width and full height vectors
    glm::vec2 uvMin, uvMax;
    glm::vec4 color;

    // Reads the sprite at the same fraction as the position, so a partly covered element shows
    // part of the picture rather than a squeezed whole.
    QuadVertex at(glm::vec2 f, QuadMode mode) const {
        return at(f, uvMin + f * (uvMax - uvMin), mode);
    }
    // Builds the position from the two edge vectors instead of a width and height, so a rotated
    // element needs no special case.
    QuadVertex at(glm::vec2 f, glm::vec2 uv, QuadMode mode) const {
        return {origin + f.x * across + f.y * up, uv, color, static_cast<float>(mode)};
    }
};

// There is no index buffer: corners a and c, the shared diagonal, are written twice, which makes
// six vertices per quad.
void quad(std::vector<QuadVertex>& out, const QuadVertex& a, const QuadVertex& b,
          const QuadVertex& c, const QuadVertex& d) {
    // a b c d counter-clockwise from the bottom-left.
    out.insert(out.end(), {a, b, c, a, c, d});
}

/// The nine-slice cuts along one axis: positions and texture coordinates at the four cuts.
struct Cuts {
    float at[4];
    float uv[4];
};

// Borders keep their size while the middle stretches. With size 100, borders 10 and 10, a 40 pixel
// sprite and uv 0 to 1, the cuts lie at 0, 0.1, 0.9, 1 and read the texture at 0, 0.25, 0.75, 1.
Cuts slice(float size, float lowBorder, float highBorder, float uvMin, float uvMax,
           float spritePixels) {
    Cuts c{};
    float lo = lowBorder, hi = highBorder;
    // Borders wider than the element shrink together, keeping their proportion.
    if (lo + hi > size && lo + hi > 0.0f) {
        // With size 12 and borders 10 and 10, k is 0.6: both become 6, the inner cuts meet at 0.5
        // and the middle has no width left.
        const float k = size / (lo + hi);
        lo *= k;
        hi *= k;
    }
    // Keeps the divisions below finite for an element of no size.
    const float s = std::max(size, 1e-6f);
    c.at[0] = 0.0f;
    c.at[1] = lo / s;
    c.at[2] = 1.0f - hi / s;
    c.at[3] = 1.0f;
    // Texture coordinate per sprite pixel; the floor of 1 covers a sprite whose pixel size is
    // zero.
    const float duv = (uvMax - uvMin) / std::max(spritePixels, 1.0f);
    c.uv[0] = uvMin;
    c.uv[1] = uvMin + lowBorder * duv;
    c.uv[2] = uvMax - highBorder * duv;
    c.uv[3] = uvMax;
    // A middle drawn shorter than the sprite's takes the sprite's centre at one to one rather
    // than squeezing it all in: squeezed, the texture would be read at a coarse mipmap level
    // that bleeds the surroundings into the edges.
    const float drawnMiddle = size - lo - hi;
    const float spriteMiddle = spritePixels - lowBorder - highBorder;
    if (lowBorder + highBorder > 0.0f && drawnMiddle < spriteMiddle) {
        const float centre = 0.5f * (c.uv[1] + c.uv[2]);
        const float half = 0.5f * std::max(drawnMiddle, 0.0f) * duv;
        c.uv[1] = centre - half;
        c.uv[2] = centre + half;
    }
    return c;
}

/// The sliced grid, clipped to fractions [0, limit] of the element (for horizontal and
/// vertical fills).
void slicedImage(const Placement& p, const Sprite& s, glm::vec2 size, glm::vec2 limit,
                 std::vector<QuadVertex>& out) {
    // The border's x and z are the low and high sides horizontally, its y and w vertically: left,
    // bottom, right, top.
    const Cuts cx = slice(size.x, s.border.x, s.border.z, s.uvMin.x, s.uvMax.x, s.pixelSize.x);
    const Cuts cy = slice(size.y, s.border.y, s.border.w, s.uvMin.y, s.uvMax.y, s.pixelSize.y);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The limit cuts the far edge of a cell but not its near one. With cuts 0, 0.1, 0.9, 1
            // and a limit of 0.5, the middle column ends at 0.5 and the last, starting at 0.9,
            // comes out inverted and is dropped by the test below.
            float x0 = cx.at[i], x1 = std::min(cx.at[i + 1], limit.x);
            float y0 = cy.at[j], y1 = std::min(cy.at[j + 1], limit.y);
            // Also drops the empty cells of zero borders, so a sprite without borders ends up as a
            // single quad.
            if (x1 <= x0 + 1e-6f || y1 <= y0 + 1e-6f) continue;
            auto uvAt = [&](float fx, float fy) {
                // Measured against the whole cell, not the clipped one, so that a fill uncovers
                // the picture without squeezing it as the amount changes.
                const float tx = (fx - cx.at[i]) / std::max(cx.at[i + 1] - cx.at[i], 1e-6f);
                const float ty = (fy - cy.at[j]) / std::max(cy.at[j + 1] - cy.at[j], 1e-6f);
                return glm::vec2(cx.uv[i] + tx * (cx.uv[i + 1] - cx.uv[i]),
                                 cy.uv[j] + ty * (cy.uv[j + 1] - cy.uv[j]));
            };
            quad(out, p.at({x0, y0}, uvAt(x0, y0), QuadMode::Sprite),
                 p.at({x1, y0}, uvAt(x1, y0), QuadMode::Sprite),
                 p.at({x1, y1}, uvAt(x1, y1), QuadMode::Sprite),
                 p.at({x0, y1}, uvAt(x0, y1), QuadMode::Sprite));
        }
}

/// A sector from the top, clockwise, over `fill` of a full turn.
void radialImage(const Placement& p, float fill, std::vector<QuadVertex>& out) {
    const glm::vec2 c(0.5f);
    // Follows a direction from the centre to the element's outline: the larger component is scaled
    // to 0.5. At 45 degrees both components are equal and the point is the top-right corner (1,
    // 1).
    auto edgePoint = [&](float angle) {
        const glm::vec2 d(std::sin(angle), std::cos(angle));
        return c + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
    };
    const float end = fill * glm::two_pi<float>();
    std::vector<float> angles{0.0f};
    // Corners inside the sector become points of the fan, otherwise a triangle would cut straight
    // across them. A fill of 0.25 gives the angles 0, 45 and 90 degrees, so two triangles; a full
    // turn gives five.
    for (int k = 0; k < 4; ++k) {
        const float corner = glm::quarter_pi<float>() + k * glm::half_pi<float>();
        if (corner < end) angles.push_back(corner);
    }
    angles.push_back(end);
    const QuadVertex centre = p.at(c, QuadMode::Sprite);
    for (std::size_t k = 0; k + 1 < angles.size(); ++k) {
        // Leaves out slivers, as when the sector ends almost on a corner.
        if (angles[k + 1] - angles[k] < 1e-6f) continue;
        out.push_back(centre);
        out.push_back(p.at(edgePoint(angles[k]), QuadMode::Sprite));
        out.push_back(p.at(edgePoint(angles[k + 1]), QuadMode::Sprite));
    }
}

void image(const Image& img, const RectTransform& rt, const SpriteAtlas& sprites,
           std::vector<QuadVertex>& out, bool ownTexture) {
    const glm::vec4 color = img.color();
    // Adding nothing here also keeps buildInterface from recording a texture run for the image.
    if (color.a <= 0.0f) return;
    // Must come before rt.rect() is read below, because this call brings the placement up to date.
    const auto corners = rt.worldCorners(); // bottom-left, top-left, top-right, bottom-right
    Sprite whole;
    if (ownTexture) {
        // The picture is treated as a sprite that spans its entire texture; the other fields keep
        // Sprite's defaults.
        whole.uvMax = glm::vec2(1.0f);
        whole.pixelSize = glm::vec2(img.texture()->width(), img.texture()->height());
    }
    const Sprite* found = ownTexture ? &whole : sprites.find(img.sprite());
    // An unknown sprite name falls back to the white sprite, which shows as a plain rectangle in
    // the image's colour.
    const Sprite& s = found ? *found : sprites.white();
    Placement p{corners[0], corners[3] - corners[0], corners[1] - corners[0], s.uvMin, s.uvMax,
                color};
    const float fill = img.fillAmount();
    switch (img.fillMethod()) {
    // The radial fill stretches the sprite evenly and ignores its borders, unlike the other
    // methods.
    case Image::FillMethod::Radial:
        if (fill > 0.0f) radialImage(p, fill, out);
        return;
    case Image::FillMethod::Horizontal:
        // The fill is passed as a clip limit, so borders keep their size and the far border
        // appears last.
        if (fill > 0.0f) slicedImage(p, s, rt.rect().size, {fill, 1.0f}, out);
        break;
    case Image::FillMethod::Vertical:
        if (fill > 0.0f) slicedImage(p, s, rt.rect().size, {1.0f, fill}, out);
        break;
    case Image::FillMethod::None:
        slicedImage(p, s, rt.rect().size, {1.0f, 1.0f}, out);
        break;
    }
}

// [SECTION] Interface texts

glm::vec2 alignmentFractions(int alignment) {
    // Alignments are listed upper, middle, lower rows of left, centre, right.
    const int column = alignment % 3, row = alignment / 3;
    return glm::vec2(0.5f * column, 1.0f - 0.5f * row);
}

void text(const Text& t, const RectTransform& rt, Font& font, std::vector<QuadVertex>& out) {
    const glm::vec4 color = t.color();
    if (color.a <= 0.0f || t.text().empty()) return;
    rt.worldCorners(); // brings the element's placement up to date
    const Rect r = rt.rect();
    TextBox box;
    box.min = r.min;
    box.size = r.size;
    box.align = alignmentFractions(static_cast<int>(t.alignment()));
    // Lines wrap at the element's own width.
    box.wrapWidth = r.size.x;
    const TextBlock block = layoutText(font, t.text(), static_cast<float>(t.fontSize()), box);
    const Transform& tf = rt.transform();
    for (const LaidGlyph& g : block.glyphs) {
        auto v = [&](glm::vec2 local, glm::vec2 uv) {
            // Glyphs are laid out in the element's local space and transformed corner by corner,
            // so letters follow its rotation and scale.
            return QuadVertex{tf.transformPoint(glm::vec3(local, 0.0f)), uv, color,
                              static_cast<float>(QuadMode::Text)};
        };
        quad(out, v(g.min, g.uvMin), v({g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}),
             v(g.max, g.uvMax), v({g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}));
    }
}

} // namespace

void buildInterface(const std::vector<Graphic*>& graphics, const SpriteAtlas& sprites, Font* font,
                    std::vector<QuadVertex>& out, std::vector<QuadTextureRun>* textureRuns) {
    for (Graphic* g : graphics) {
        const RectTransform* rt = g->gameObject().getComponent<RectTransform>();
        // A graphic without a RectTransform has no place on the screen and is skipped.
        if (!rt) continue;
        if (const auto* img = dynamic_cast<const Image*>(g)) {
            const bool ownTexture = textureRuns && img->texture();
            // Runs count from the start of the vector, including vertices that were there before
            // this call. A single quad added after 12 vertices is recorded as first 12, count 6.
            const std::size_t first = out.size();
            image(*img, *rt, sprites, out, ownTexture);
            if (ownTexture && out.size() > first)
                textureRuns->push_back({first, out.size() - first, img->texture()});
        } else if (const auto* label = dynamic_cast<const Text*>(g); label && font)
            text(*label, *rt, *font, out);
    }
}

// [SECTION] Particles

void buildParticles(const ParticleSystem& ps, const glm::vec3& cameraPosition,
                    const glm::vec3& right, const glm::vec3& up, std::vector<QuadVertex>& out) {
    const float half = 0.5f * ps.startSize;
    for (const Particle& p : ps.particles()) {
        // Share of the life already spent: age 1 of a lifetime of 4 gives 0.25, a quarter of the
        // way from the start to the end colour.
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const glm::vec4 color = glm::mix(ps.startColor, ps.endColor, t);
        if (color.a <= 0.0f) continue;
        const glm::vec3 at = ps.worldPosition(p);
        if (ps.renderMode == ParticleSystem::RenderMode::Streak) {
            const glm::vec3 velocity = ps.worldVelocity(p);
            const float speed = glm::length(velocity);
            // A particle almost at rest has no direction to stretch along, and dividing by its
            // speed would blow up.
            if (speed < 1e-4f) continue;
            // Half the streak as a vector, never shorter overall than the particle's size. With
            // streakTime 0.05 and startSize 0.1, speed 10 gives a length of 0.5, while speed 1
            // gives 0.05 and is raised to 0.1.
            const glm::vec3 along =
                velocity / speed * (0.5f * std::max(speed * ps.streakTime, ps.startSize));
            // Perpendicular to both the motion and the line to the camera, which turns the
            // ribbon's flat side to the viewer while it stays on its path.
            glm::vec3 side = glm::cross(along, cameraPosition - at);
            const float sideLength = glm::length(side);
            if (sideLength < 1e-6f) continue; // seen end-on: nothing to see
            side *= half / sideLength;
            const float mode = static_cast<float>(QuadMode::Streak);
            // The uv y runs from 0 at the tail to 1 at the head, and x runs across the width.
            const QuadVertex a{at - along - side, {0, 0}, color, mode};
            const QuadVertex b{at - along + side, {1, 0}, color, mode};
            const QuadVertex c{at + along + side, {1, 1}, color, mode};
            const QuadVertex d{at + along - side, {0, 1}, color, mode};
            quad(out, a, b, c, d);
        } else {
            // Flakes share the camera's own axes, so they lie parallel to the picture instead of
            // each turning towards the eye.
            const glm::vec3 r = right * half, u = up * half;
            const float mode = static_cast<float>(QuadMode::Flake);
            quad(out, {at - r - u, {0, 0}, color, mode}, {at + r - u, {1, 0}, color, mode},
                 {at + r + u, {1, 1}, color, mode}, {at - r + u, {0, 1}, color, mode});
        }
    }
}

// [SECTION] Texts in the world

Bounds buildTextMesh(const TextMesh& tm, Font& font, const glm::vec3& cameraPosition,
                     std::vector<QuadVertex>& out) {
    Bounds bounds;
    // Written as a negated comparison so that a NaN line height is refused too. The caller then
    // gets the bounds as constructed, with no point added.
    if (tm.text.empty() || tm.color.a <= 0.0f || !(tm.lineHeight > 0.0f)) return bounds;
    TextBox box;
    // The box keeps its default position, size and wrapping; the anchor alone decides how the text
    // sits around the object's origin.
    box.align = alignmentFractions(static_cast<int>(tm.anchor));
    const TextBlock block = layoutText(font, tm.text, tm.lineHeight, box);
    glm::mat4 m = tm.transform().localToWorldMatrix();
    if (tm.faceCamera) {
        // Readable means looking along the text's +z, so +z points away from the camera.
        const glm::vec3 at(m[3]);
        glm::vec3 forward = at - cameraPosition;
        // With the camera exactly on the text there is no direction to face, so the object's own
        // rotation stays.
        if (glm::length(forward) > 1e-6f) {
            forward = glm::normalize(forward);
            glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
            // Seen from straight above or below, the cross product with the world's up vanishes,
            // and a fixed axis stands in before normalising.
            if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
            right = glm::normalize(right);
            const glm::vec3 up = glm::cross(forward, right);
            const glm::vec3 scale = tm.transform().lossyScale();
            // Replaces the rotation alone: position and world scale are carried over from the
            // object.
            m = glm::mat4(glm::vec4(right * scale.x, 0), glm::vec4(up * scale.y, 0),
                          glm::vec4(forward * scale.z, 0), glm::vec4(at, 1));
        }
    }
    for (const LaidGlyph& g : block.glyphs) {
        auto v = [&](glm::vec2 local, glm::vec2 uv) {
            const glm::vec3 w(m * glm::vec4(local, 0.0f, 1.0f));
            // The bounds grow as a side effect of making a vertex, so they enclose exactly the
            // corners that are drawn.
            bounds.add(w);
            return QuadVertex{w, uv, tm.color, static_cast<float>(QuadMode::Text)};
        };
        quad(out, v(g.min, g.uvMin), v({g.max.x, g.min.y}, {g.uvMax.x, g.uvMin.y}),
             v(g.max, g.uvMax), v({g.min.x, g.max.y}, {g.uvMin.x, g.uvMax.y}));
    }
    return bounds;
}

} // namespace tl
