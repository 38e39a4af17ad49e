/*
 * Paints the interface icons in code and packs them into one texture, with a rectangle for each
 * name. Shapes are functions giving a signed distance, combined by taking minima and maxima; a
 * Painter turns them into the pixels of one cell, with y growing towards the icon's top. The
 * constructor calls repaint(), which draws the icons on several threads, copies each into its own
 * padded cell, records the sprites and then moves the finished pixels into the texture. Pixels can
 * be released and painted again, while the sprite rectangles stay as they were.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "engine/base/SideBySide.h"

namespace tl {

namespace {

// [SECTION] Shapes as signed distances (pixels, negative inside)

using Field = std::function<float(glm::vec2)>;

Field circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

// `half` includes the rounded corner. With half 10 and radius 3, a point 10 to the right of the
// centre gives q = (3, -7), and 3 + 0 - 3 = 0 puts it right on the edge.
Field roundedBox(glm::vec2 c, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
               radius;
    };
}

// Clamping t to the ends gives the line round caps, which reach halfWidth beyond a and b. The two
// points must differ, or the division is 0 / 0.
Field segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) - halfWidth;
    };
}

// The distance is to the nearest edge, and its sign comes from counting the edges crossed by a ray
// towards larger x: odd means inside. Either winding and concave outlines work, and the last point
// joins the first. Neighbouring points must differ.
Field polygon(std::vector<glm::vec2> pts) {
    return [pts = std::move(pts)](glm::vec2 p) {
        float d = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const glm::vec2 a = pts[j], b = pts[i], ab = b - a;
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            d = std::min(d, glm::length(p - (a + t * ab)));
            // The first test also protects the division: it is false for a horizontal edge, so b.y
            // - a.y is not zero when the second half runs.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// The line is centred on the shape's edge, so it is 2 * halfWidth thick and reaches halfWidth
// outside the shape.
Field outline(Field f, float halfWidth) {
    return [=](glm::vec2 p) { return std::abs(f(p)) - halfWidth; };
}
// The operands are captured by copy, so a combined field owns its parts and may outlive the calls
// that built it. This holds for the other combinations too.
Field unite(Field a, Field b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Field subtract(Field a, Field b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Field intersect(Field a, Field b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
/// Points whose direction from `c` lies within `halfAngle` radians of `direction` radians.
Field wedge(glm::vec2 c, float direction, float halfAngle) {
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - c;
        float a = std::atan2(d.y, d.x) - direction;
        // Brings the angle into -pi to pi, so a wedge may straddle the direction where atan2
        // jumps. For a wedge facing 180 degrees, a point at -170 gives -350, which becomes 10.
        a = std::remainder(a, glm::two_pi<float>());
        // Distance to the wedge's edge, approximately, in pixels at this radius.
        return (std::abs(a) - halfAngle) * std::max(glm::length(d), 1.0f);
    };
}

// Ten corners 36 degrees apart alternate between the two radii, starting with an outer one
// straight up.
Field star(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::half_pi<float>() + i * glm::pi<float>() / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return polygon(std::move(pts));
}

// [SECTION] A painter for one icon

constexpr int kCell = 128;
constexpr int kPad = 8; // wide enough for the mipmaps an icon is drawn small from
// 128 + 2 * 8 = 144 pixels from one cell to the next, which makes the atlas 1152 by 720 with its 8
// columns and 5 rows.
constexpr int kStride = kCell + 2 * kPad;
constexpr int kColumns = 8;
constexpr int kRows = 5; // room for every icon and the white cell; the constructor checks it

const glm::vec4 kWhite(1.0f);

class Painter {
  public:
    Painter() : m_pixels(kCell * kCell, glm::vec4(0.0f)) {}

    /// Paints `color` over what is there, with the shape's edge anti-aliased over a pixel.
    void fill(const Field& f, const std::function<glm::vec4(glm::vec2)>& shade) {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // Sampling at pixel centres keeps shapes placed about (64, 64) symmetric in the
                // 128 pixel cell.
                const glm::vec2 p(x + 0.5f, y + 0.5f);
                // A distance of -0.5 or less gives full coverage, 0 gives half and 0.5 or more
                // gives none, so the distances must be in pixels for the edge to come out one
                // pixel wide.
                const float coverage = std::clamp(0.5f - f(p), 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                const glm::vec4 c = shade(p);
                const float a = c.a * coverage;
                glm::vec4& dst = m_pixels[y * kCell + x]; // premultiplied
                dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
            }
    }
    void fill(const Field& f, glm::vec4 color) {
        fill(f, [color](glm::vec2) { return color; });
    }
    // Divides the alpha back out, because the atlas stores straight colour. A half covered white
    // pixel is held as (0.5, 0.5, 0.5, 0.5) and returned as (1, 1, 1, 0.5); the test for zero
    // alpha avoids dividing by it.
    glm::vec4 at(int x, int y) const {
        const glm::vec4 p = m_pixels[y * kCell + x];
        return p.a > 0.0f ? glm::vec4(glm::vec3(p) / p.a, p.a) : glm::vec4(0.0f);
    }

  private:
    std::vector<glm::vec4> m_pixels;
};

// [SECTION] The icons

struct Icon {
    const char* name;
    // Called from several threads at once, each with its own Painter, so a drawing function must
    // not change anything shared.
    std::function<void(Painter&)> draw;
    glm::vec4 region{0, 0, kCell, kCell}; // x, y, width, height within the cell
    glm::vec4 border{0.0f};
};

void trainFront(Painter& p) {
    p.fill(outline(roundedBox({64, 62}, {36, 46}, 14), 4.5f), kWhite);
    p.fill(roundedBox({64, 80}, {24, 14}, 4), kWhite);
    p.fill(circle({46, 34}, 7), kWhite);
    p.fill(circle({82, 34}, 7), kWhite);
}

void cabin(Painter& p) {
    p.fill(outline(polygon({{18, 44}, {110, 44}, {96, 104}, {32, 104}}), 4.5f), kWhite);
    p.fill(segment({64, 44}, {64, 104}, 2.5f), kWhite);
    p.fill(roundedBox({64, 24}, {46, 6}, 3), kWhite);
}

// The rails close in with height: 72 pixels apart at y = 14 (x 28 and 100), 20 apart at y = 106 (x
// 54 and 74). The crossbars thin out likewise, from a half width of 3.5 at the lowest to 1.85 at
// the highest.
void trackside(Painter& p) {
    auto leftX = [](float y) { return 28.0f + 26.0f * (y - 14.0f) / 92.0f; };
    auto rightX = [](float y) { return 100.0f - 26.0f * (y - 14.0f) / 92.0f; };
    p.fill(segment({leftX(14), 14}, {leftX(106), 106}, 4.5f), kWhite);
    p.fill(segment({rightX(14), 14}, {rightX(106), 106}, 4.5f), kWhite);
    for (float y : {24.0f, 48.0f, 70.0f, 90.0f}) {
        const float w = 3.5f - (y - 24.0f) / 40.0f;
        p.fill(segment({leftX(y) - 8, y}, {rightX(y) + 8, y}, w), kWhite);
    }
}

void driver(Painter& p) {
    p.fill(circle({64, 84}, 18), kWhite);
    // A bare lambda serves as a half plane: 16 - y is negative above y = 16, so the intersection
    // cuts off the part of the circle below that.
    p.fill(intersect(circle({64, 14}, 44), [](glm::vec2 q) { return 16.0f - q.y; }), kWhite);
    p.fill(segment({20, 54}, {108, 54}, 3.0f), kWhite);
}

void orbit(Painter& p) {
    const glm::vec2 c(64, 64);
    // A ring open at the upper right, an arrowhead where it opens.
    p.fill(subtract(outline(circle(c, 44), 5), wedge(c, glm::radians(45.0f), glm::radians(28.0f))),
           kWhite);
    const float a = glm::radians(45.0f + 28.0f);
    // `tip` is the middle of the arrowhead's base, at the 73 degree end of the ring. The point
    // itself lies 20 pixels further clockwise, in the gap, which is about 43 pixels long along the
    // ring.
    const glm::vec2 tip = c + 44.0f * glm::vec2(std::cos(a), std::sin(a));
    const glm::vec2 along(-std::sin(a), std::cos(a)), out(std::cos(a), std::sin(a));
    p.fill(polygon({tip - along * 20.0f, tip + out * 14.0f, tip - out * 14.0f}), kWhite);
    p.fill(circle(c, 13), kWhite);
}

void horn(Painter& p) {
    p.fill(polygon({{14, 52}, {40, 52}, {78, 26}, {78, 102}, {40, 76}, {14, 76}}), kWhite);
    for (float r : {22.0f, 38.0f})
        p.fill(
            intersect(outline(circle({78, 64}, r), 4), wedge({78, 64}, 0.0f, glm::radians(40.0f))),
            kWhite);
}

void brake(Painter& p) {
    const glm::vec2 c(64, 64);
    p.fill(outline(circle(c, 40), 6), kWhite);
    p.fill(roundedBox({64, 74}, {6, 20}, 3), kWhite);
    p.fill(circle({64, 42}, 7), kWhite);
    for (float side : {0.0f, glm::pi<float>()})
        p.fill(intersect(outline(circle(c, 56), 4.5f), wedge(c, side, glm::radians(38.0f))),
               kWhite);
}

// The arrows differ only in where they point. Opening puts their points at x = 4 and 124, away
// from the frame; closing puts them at 36 and 92, two pixels short of the frame's outer edge at 38
// and 90.
void doors(Painter& p, bool opening) {
    p.fill(outline(roundedBox({64, 64}, {22, 48}, 3), 4), kWhite);
    p.fill(segment({64, 18}, {64, 110}, 2.5f), kWhite);
    if (opening) {
        p.fill(polygon({{4, 64}, {26, 82}, {26, 46}}), kWhite);
        p.fill(polygon({{124, 64}, {102, 46}, {102, 82}}), kWhite);
    } else {
        p.fill(polygon({{36, 64}, {14, 46}, {14, 82}}), kWhite);
        p.fill(polygon({{92, 64}, {114, 82}, {114, 46}}), kWhite);
    }
}

void lock(Painter& p) {
    // The half ring of radius 25 about x = 64 ends at x = 39 and 89, where the two straight legs
    // take over. They run down to y = 58, below the body's top at 66, so no gap shows between
    // them.
    const Field shackle =
        unite(intersect(outline(circle({64, 76}, 25), 5), [](glm::vec2 q) { return 76.0f - q.y; }),
              unite(segment({39, 76}, {39, 58}, 5), segment({89, 76}, {89, 58}, 5)));
    p.fill(shackle, kWhite);
    const Field keyhole = unite(circle({64, 48}, 8), roundedBox({64, 34}, {3.5f, 10}, 2));
    // The keyhole is cut out of the body rather than painted over it, so it stays transparent. It
    // has to be part of this one fill, as painting can only add cover.
    p.fill(subtract(roundedBox({64, 38}, {38, 28}, 7), keyhole), kWhite);
}

// The front end's buttons (sound on and off, achievements, the leaderboard) and a soft glow.
std::vector<Icon> frontEndIcons() {
    // The icons that use this helper capture it by copy, because they are drawn after this
    // function has returned.
    auto speaker = [](Painter& p) {
        p.fill(polygon({{14, 50}, {38, 50}, {66, 26}, {66, 102}, {38, 78}, {14, 78}}), kWhite);
    };
    auto trophy = [](Painter& p) {
        const Field bowl =
            unite(roundedBox({64, 100}, {34, 8}, 3),
                  intersect(circle({64, 96}, 34), [](glm::vec2 q) { return q.y - 96.0f; }));
        p.fill(bowl, kWhite);
        for (float x : {30.0f, 98.0f})
            p.fill(outline(circle({x, 88}, 12), 4), kWhite);
        p.fill(roundedBox({64, 48}, {6, 16}, 2), kWhite);
        p.fill(roundedBox({64, 24}, {28, 8}, 3), kWhite);
    };
    auto podium = [](Painter& p) {
        // The three blocks share a base line at y = 16 (42 - 26, 56 - 40 and 34 - 18) and differ
        // only in their tops, at 68, 96 and 52.
        p.fill(roundedBox({28, 42}, {17, 26}, 3), kWhite);
        p.fill(roundedBox({64, 56}, {17, 40}, 3), kWhite);
        p.fill(roundedBox({100, 34}, {17, 18}, 3), kWhite);
        p.fill(star({64, 112}, 12, 5), kWhite);
    };
    return {
        {"sound_on",
         [speaker](Painter& p) {
             speaker(p);
             for (float r : {22.0f, 40.0f})
                 p.fill(intersect(outline(circle({70, 64}, r), 4.5f),
                                  wedge({70, 64}, 0.0f, glm::radians(42.0f))),
                        kWhite);
         }},
        {"sound_off",
         [speaker](Painter& p) {
             speaker(p);
             p.fill(unite(segment({84, 46}, {116, 82}, 6), segment({84, 82}, {116, 46}, 6)),
                    kWhite);
         }},
        {"trophy", trophy},
        {"podium", podium},
        {"glow",
         [](Painter& p) {
             // A soft disc, brightest in the middle, for suns and flares.
             p.fill(circle({64, 64}, 63), [](glm::vec2 q) {
                 // Falls from 1 at the centre to 0 at the disc's edge, and squaring it makes the
                 // fade soft: halfway out t is 0.5 and the alpha 0.25. The colour stays white
                 // throughout.
                 const float t =
                     std::clamp(1.0f - glm::length(q - glm::vec2(64.0f)) / 63.0f, 0.0f, 1.0f);
                 return glm::vec4(1.0f, 1.0f, 1.0f, t * t);
             });
         }},
    };
}

// The position in this list decides the cell an icon is painted into, while lookups go by name, so
// the order may change freely. Names must be unique: a second icon of the same name would fill a
// cell that find() cannot reach.
std::vector<Icon> icons() {
    // The panel's box starts 2 pixels in with a corner radius of 24, the button's with 26, so
    // their curves end 26 and 28 pixels from the edge. A border of 28 holds both; a larger radius
    // needs a larger border.
    const glm::vec4 border(28.0f);
    const glm::vec4 red(0.86f, 0.1f, 0.1f, 1.0f);
    const glm::vec4 gold(1.0f, 0.8f, 0.16f, 1.0f);
    std::vector<Icon> list = {
        {"panel",
         [](Painter& p) {
             p.fill(roundedBox({64, 64}, {62, 62}, 24), kWhite);
         },
         {0, 0, kCell, kCell},
         border},
        {"button",
         [](Painter& p) {
             p.fill(roundedBox({64, 64}, {62, 62}, 26), [](glm::vec2 q) {
                 // Lighter at the top, as if lit from above.
                 const float t = 0.8f + 0.2f * std::clamp(q.y / kCell, 0.0f, 1.0f);
                 return glm::vec4(t, t, t, 1.0f);
             });
         },
         {0, 0, kCell, kCell},
         border},
        {"limit_sign",
         [red](Painter& p) {
             // Each disc covers the middle of the one before, so the order matters: what remains
             // is a dark rim 3 pixels wide, a red ring of 14 and the white centre.
             p.fill(circle({64, 64}, 62), glm::vec4(0.15f, 0.15f, 0.15f, 1.0f));
             p.fill(circle({64, 64}, 59), red);
             p.fill(circle({64, 64}, 45), kWhite);
         }},
        {"dial",
         [](Painter& p) {
             // A speedometer face: dark disc, a rim and ticks round the lower three quarters.
             const glm::vec2 c{64, 64};
             p.fill(circle(c, 62), glm::vec4(0.08f, 0.09f, 0.11f, 0.9f));
             p.fill(outline(circle(c, 58), 2.5f), kWhite);
             for (int i = 0; i <= 10; ++i) {
                 // With the sine negated, tick 0 (-225 degrees) is at the lower left, tick 5 (-90)
                 // at the top and tick 10 (45) at the lower right, leaving the bottom quarter
                 // open. Ticks 0, 5 and 10 are longer and thicker.
                 const float a = glm::radians(-225.0f + 27.0f * static_cast<float>(i));
                 const glm::vec2 dir{std::cos(a), -std::sin(a)};
                 p.fill(segment(c + dir * (i % 5 == 0 ? 42.0f : 47.0f), c + dir * 54.0f,
                                i % 5 == 0 ? 2.5f : 1.5f),
                        kWhite);
             }
         }},
        {"pause",
         [](Painter& p) {
             p.fill(roundedBox({44, 64}, {12, 40}, 4), kWhite);
             p.fill(roundedBox({84, 64}, {12, 40}, 4), kWhite);
         }},
        {"cam_view_0", trainFront},
        {"cam_view_1", cabin},
        {"cam_view_2", trackside},
        {"cam_view_3", driver},
        {"cam_view_4", orbit},
        {"horn", horn},
        {"brake", brake},
        {"door_open", [](Painter& p) { doors(p, true); }},
        {"door_close", [](Painter& p) { doors(p, false); }},
        {"slider_track",
         [](Painter& p) {
             // A radius equal to the half height makes the ends half circles. The shape spans y 42
             // to 86, so the region from 40 to 88 trims the empty cell around it, and the border
             // of 24 just takes in the round ends.
             p.fill(roundedBox({64, 64}, {62, 22}, 22), kWhite);
         },
         {0, 40, kCell, 48},
         glm::vec4(24.0f)},
        {"slider_fill",
         [](Painter& p) {
             p.fill(roundedBox({64, 64}, {62, 22}, 22), kWhite);
         },
         {0, 40, kCell, 48},
         glm::vec4(24.0f)},
        {"slider_handle",
         [](Painter& p) {
             p.fill(circle({64, 64}, 60), glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
             p.fill(circle({64, 64}, 54), kWhite);
             for (float x : {50.0f, 64.0f, 78.0f})
                 p.fill(segment({x, 46}, {x, 82}, 3), glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
         }},
        {"arrow_left",
         [](Painter& p) {
             // The two strokes share an end point, and their round caps make the joint smooth.
             p.fill(unite(segment({84, 18}, {40, 64}, 11), segment({40, 64}, {84, 110}, 11)),
                    kWhite);
         }},
        {"arrow_right",
         [](Painter& p) {
             p.fill(unite(segment({44, 18}, {88, 64}, 11), segment({88, 64}, {44, 110}, 11)),
                    kWhite);
         }},
        {"star",
         [gold](Painter& p) {
             p.fill(star({64, 60}, 62, 26), glm::vec4(0.75f, 0.5f, 0.05f, 1.0f));
             p.fill(star({64, 60}, 55, 22), gold);
         }},
        {"star_empty",
         [](Painter& p) {
             // Uses the same two outlines as "star" in other colours, so one can replace the other
             // without a shift.
             p.fill(star({64, 60}, 62, 26), glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
             p.fill(star({64, 60}, 55, 22), glm::vec4(0.55f, 0.55f, 0.55f, 1.0f));
         }},
        {"lock", lock},
        {"coin",
         [gold](Painter& p) {
             p.fill(circle({64, 64}, 60), glm::vec4(0.78f, 0.52f, 0.08f, 1.0f));
             p.fill(circle({64, 64}, 54), gold);
             p.fill(outline(circle({64, 64}, 40), 3.5f), glm::vec4(0.8f, 0.55f, 0.1f, 1.0f));
             p.fill(roundedBox({64, 64}, {8, 22}, 3), glm::vec4(0.85f, 0.6f, 0.12f, 1.0f));
         }},
        {"close",
         [](Painter& p) {
             p.fill(unite(segment({30, 30}, {98, 98}, 11), segment({30, 98}, {98, 30}, 11)),
                    kWhite);
         }},
    };
    for (Icon& icon : frontEndIcons())
        list.push_back(std::move(icon));
    return list;
}

} // namespace

SpriteAtlas::SpriteAtlas()
    // A one-pixel stand-in until the painted pixels move in: the atlas is then held once, not
    // twice, while it is painted.
    : m_texture(1, 1, std::vector<std::uint8_t>(4, 0)) {
    repaint();
}

bool SpriteAtlas::hasPixels() const {
    return m_texture.width() > 1;
}

// The sprites and the white patch keep their rectangles, which are fractions of the full atlas.
// Until repaint() runs again, pixel() returns zeros.
void SpriteAtlas::releasePixels() {
    m_texture.setPixels(1, 1, std::vector<std::uint8_t>(4, 0));
}

void SpriteAtlas::repaint() {
    const int width = kColumns * kStride, height = kRows * kStride;
    // Starts transparent, and cells that no icon uses stay so. The buffer must not be resized
    // later, since the painting threads write straight into it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    // Example: "slider_track" is cell 14, so column 6 and row 1. Its origin is x = 8 + 6 * 144 =
    // 872 and y = 8 + 144 + 40 = 192, which gives uvMin (872 / 1152, 192 / 720).
    auto spriteFor = [&](int cell, glm::vec4 region, glm::vec4 border) {
        const glm::vec2 origin(kPad + (cell % kColumns) * kStride + region.x,
                               kPad + (cell / kColumns) * kStride + region.y);
        Sprite s;
        s.pixelSize = glm::vec2(region.z, region.w);
        s.uvMin = origin / glm::vec2(width, height);
        s.uvMax = (origin + s.pixelSize) / glm::vec2(width, height);
        s.border = border;
        return s;
    };
    auto store = [&](int cell, const Painter& p) {
        const int ox = kPad + (cell % kColumns) * kStride, oy = kPad + (cell / kColumns) * kStride;
        // The padding repeats the icon's edge pixels, so filtering never reaches a neighbour.
        for (int y = -kPad; y < kCell + kPad; ++y)
            for (int x = -kPad; x < kCell + kPad; ++x) {
                const glm::vec4 c = p.at(std::clamp(x, 0, kCell - 1), std::clamp(y, 0, kCell - 1));
                std::uint8_t* dst = &rgba[(static_cast<std::size_t>(oy + y) * width + ox + x) * 4];
                // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 127.5 + 0.5 =
                // 128.
                for (int k = 0; k < 4; ++k)
                    dst[k] =
                        static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    };
    const std::vector<Icon> all = icons();
    // The extra one is the white cell. This must come before any painting, because store() does
    // not check that its cell lies within the buffer.
    if (static_cast<int>(all.size()) + 1 > kColumns * kRows)
        throw std::logic_error("the sprite atlas has too few cells for its icons");
    // Painting is most of the atlas's cost and each icon owns its cell (padding included), so
    // the icons are painted side by side: the same pixels in a fraction of the time.
    doSideBySide(all.size(), [&](std::size_t i) {
        // A painter per icon keeps the threads apart; they share only the buffer, and write to
        // separate cells of it.
        Painter p;
        all[i].draw(p);
        store(static_cast<int>(i), p);
    });
    int cell = 0;
    for (const Icon& icon : all) {
        // The count must follow the list order used for painting, or names would point at other
        // icons. On a later repaint emplace leaves the existing entry alone.
        m_sprites.emplace(icon.name, spriteFor(cell, icon.region, icon.border)); // once
        ++cell;
    }
    Painter white;
    // A distance of -1 everywhere means full coverage, so the whole cell turns white, corners
    // included. By now `cell` is the first one after the icons.
    white.fill([](glm::vec2) { return -1.0f; }, kWhite);
    store(cell, white);
    // The middle of the white cell: far from any edge, so no filtering brings in other colours.
    m_white = spriteFor(cell, glm::vec4(kCell / 2 - 4, kCell / 2 - 4, 8, 8), glm::vec4(0.0f));
    m_texture.setPixels(width, height, std::move(rgba));
    m_texture.wrap = Texture::Wrap::Clamp;
    m_texture.name = "sprites";
}

// Gives null for an empty or unknown name. The sprite belongs to the atlas, so the pointer must
// not outlive it.
const Sprite* SpriteAtlas::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto it = m_sprites.find(std::string(name));
    return it == m_sprites.end() ? nullptr : &it->second;
}

// Sorted, so the result does not depend on the container's order. The white patch has no name and
// is not listed.
std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : m_sprites)
        out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// x and y count from the sprite's own corner and are clamped to it, so a position outside reads
// the nearest edge pixel.
glm::u8vec4 SpriteAtlas::pixel(const Sprite& s, int x, int y) const {
    if (!hasPixels()) return glm::u8vec4(0);
    const int w = m_texture.width();
    // Undoes the division made when the sprite was recorded. Rounding matters: 872 / 1152 * 1152
    // may come out just under 872, and cutting off the fraction would read the column before.
    const int px = static_cast<int>(std::lround(s.uvMin.x * w)) +
                   std::clamp(x, 0, static_cast<int>(s.pixelSize.x) - 1);
    const int py = static_cast<int>(std::lround(s.uvMin.y * m_texture.height())) +
                   std::clamp(y, 0, static_cast<int>(s.pixelSize.y) - 1);
    const std::uint8_t* p = &m_texture.pixels()[(static_cast<std::size_t>(py) * w + px) * 4];
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
}

} // namespace tl
