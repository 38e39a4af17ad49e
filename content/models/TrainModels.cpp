/*
 * Builds the meshes of locomotives, coaches and door leaves from painted boxes, cylinders and
 * lofted bodies, and hangs them on the train's scene objects. The public calls ask the model
 * library for a mesh by key and hand it a maker; for a car, the maker picks a shape from the
 * look's style and number, then passes one MeshPainter through helpers that each add their parts.
 * These helpers share one frame: z runs along the car with the front at +z, x is across, and y is
 * the height above the rail head, so parts meet only because their numbers agree.
 */
#include "content/models/TrainModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/TrainTable.h"
#include "content/models/ModelKit.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Index of this file:
// [SECTION] Liveries and the running gear
// [SECTION] Locomotives: diesel, electric, steam, high-speed
// [SECTION] Coaches and the kept meshes
// [SECTION] Models on the train's objects

namespace content::models {

namespace {

constexpr float kWidth = 2.9f;  // body width
constexpr float kFloor = 1.15f; // body bottom above the rail head
constexpr float kRoof = 4.0f;   // body top
constexpr float kSide = kWidth / 2.0f;

const glm::vec3 kGlass = rgb(30, 38, 48);
const glm::vec3 kDark = rgb(34, 34, 36);
const glm::vec3 kLamp = rgb(255, 244, 210);

// [SECTION] Liveries and the running gear

struct Livery {
    glm::vec3 body, stripe, roof;
};

Livery liveryOf(const TrainDef& d) {
    return {d.bodyColour, d.stripeColour, d.roofColour};
}

// Lets callers name the top as a height above the rail, where a LoftSection holds the section's
// own height: bottom 1.15 and top 4.0 become a height of 2.85.
LoftSection section(float z, float width, float bottom, float top, float round) {
    return {z, width, top - bottom, bottom, round};
}

// Bogies, wheels, the underframe and the couplers: the same on every car.
void running(MeshPainter& p, float length, float bogieInset, float wheelRadius = 0.45f) {
    p.box({0, 0.98f, 0}, {kWidth - 0.3f, 0.34f, length - 1.2f}, kDark);
    for (float end : {-1.0f, 1.0f}) {
        // Bogies are placed inwards from the car's ends. A 20 m car with an inset of 2.5 has them
        // at -7.5 and 7.5, and the axles of the front one at 6.55 and 8.45.
        const float z = end * (length / 2.0f - bogieInset);
        p.box({0, 0.62f, z}, {2.2f, 0.32f, 3.0f}, rgb(44, 44, 46));
        // Each wheel's centre is as high as its radius, so it touches the rail head at y = 0
        // whatever radius is passed.
        for (float axle : {-0.95f, 0.95f})
            for (float side : {-0.75f, 0.75f})
                p.cylinder({side, wheelRadius, z + axle}, wheelRadius, 0.14f, 0, rgb(58, 56, 54),
                           14);
        p.box({0, 0.62f, end * (length / 2.0f + 0.15f)}, {0.3f, 0.22f, 0.5f}, kDark);
    }
}

// A run of windows on both sides between z0 and z1, skipping the doors.
void sideWindows(MeshPainter& p, float z0, float z1, float bottom, float top, float pitch,
                 float pane, const std::function<bool(float)>& skip, float side = kSide) {
    const float y = (bottom + top) / 2.0f, h = top - bottom;
    // Panes are centred in slots of one pitch, and a leftover shorter than a pitch stays blank.
    // The 0.01 keeps rounding from dropping the last pane: the box cab asks for one window in a
    // run of 1.8 with a pitch of 1.8, where both sides of the test are equal on paper. `skip` is
    // given the pane's centre and may be empty.
    for (float s : {-1.0f, 1.0f})
        for (float z = z0 + pitch / 2.0f; z <= z1 - pitch / 2.0f + 0.01f; z += pitch)
            if (!skip || !skip(z)) p.box({s * (side + 0.012f), y, z}, {0.03f, h, pane}, kGlass);
}

// A band along both sides, from z0 to z1, between two heights.
void sideBand(MeshPainter& p, float z0, float z1, float bottom, float top, glm::vec3 colour,
              float side = kSide, float out = 0.008f) {
    // The strip is 0.02 thick, so with the default `out` its inner face sinks 0.002 into the side
    // and its outer face stands 0.018 proud. Where two bands overlap, give the one that should
    // show the larger `out`; equal values would put both faces in one plane and make them flicker.
    for (float s : {-1.0f, 1.0f})
        p.box({s * (side + out), (bottom + top) / 2.0f, (z0 + z1) / 2.0f},
              {0.02f, top - bottom, z1 - z0}, colour);
}

void pantograph(MeshPainter& p, float z, float roof) {
    const glm::vec3 metal = rgb(80, 84, 90), insulator = rgb(170, 70, 50);
    p.box({0, roof + 0.12f, z}, {1.4f, 0.12f, 1.6f}, metal);
    for (float x : {-0.6f, 0.6f})
        p.cylinder({x, roof + 0.02f, z}, 0.07f, 0.22f, 1, insulator, 8);
    // The scissor arms: up and back, then up and forward to the head.
    auto arm = [&](glm::vec3 from, glm::vec3 to) {
        // The box is made upright at its full length, then tipped about x and moved to the
        // midpoint. Turning the y axis by an angle about x gives (0, cos, sin), which is why the
        // angle is atan2 of z over y: the lower arm, 0.75 up and 1.1 back, tips by about -56
        // degrees.
        const glm::vec3 mid = (from + to) / 2.0f, d = to - from;
        glm::mat4 t = glm::translate(glm::mat4(1.0f), mid);
        t = glm::rotate(t, std::atan2(d.z, d.y), glm::vec3(1, 0, 0));
        p.add(tl::MeshBuilder::box({0.06f, glm::length(d), 0.06f}), metal, t);
    };
    const float r = roof + 0.2f;
    for (float x : {-0.35f, 0.35f}) {
        arm({x, r, z + 0.6f}, {x, r + 0.75f, z - 0.5f});
        arm({x, r + 0.75f, z - 0.5f}, {x * 0.3f, r + 1.5f, z + 0.2f});
    }
    // The contact bar rests on the upper arms' ends at r + 1.5. Over a roof at 4.0 it lies 5.72
    // above the rail.
    p.box({0, r + 1.52f, z + 0.2f}, {1.7f, 0.05f, 0.14f}, rgb(200, 200, 196));
}

// A lofted nose from the full body section at z0 to the tip at z1 (either way along z): `at`
// gives the section at t = 0..1 from the body to the tip. Its upper part between glassFrom and
// glassTo is glazed, its lowest part painted in the stripe colour.
void nose(MeshPainter& p, const Livery& l, float z0, float z1,
          const std::function<LoftSection(float)>& at, float glassFrom, float glassTo,
          float glassBottom) {
    std::vector<LoftSection> sections;
    // Fifteen sections, counting both ends. `at(0)` has to match the end section of the body the
    // nose joins, in width, bottom, top and rounding, or a step shows at z0; z0 and z1 must
    // differ, as the painting below divides by their distance.
    const int steps = 14;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        LoftSection s = at(t);
        // The z that `at` returns is overwritten here, which is why callers pass 0.
        s.z = z0 + (z1 - z0) * t;
        sections.push_back(s);
    }
    // Sections are handed to the loft with z rising, as for the car bodies. A nose at the rear end
    // runs towards -z and so has to be turned round first.
    if (z1 < z0) std::reverse(sections.begin(), sections.end());
    tl::Mesh m = loft(sections, 28);
    tl::MeshBuilder::paint(m, glm::vec4(l.body, 1.0f));
    // With the body colour laid on every vertex, this pass repaints the glass and the lower band.
    // Dividing by the signed length makes t run from 0 at the body to 1 at the tip for either
    // direction. The test on the normal limits glass to surfaces that face somewhat upwards, so
    // upright sides stay in the body colour; the stripe colour covers what lies below 1.7.
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 v = m.positions[i];
        const float t = (v.z - z0) / (z1 - z0);
        if (t >= glassFrom && t <= glassTo && v.y > glassBottom && m.normals[i].y > 0.05f)
            m.colors[i] = glm::vec4(kGlass, 1.0f);
        else if (v.y < kFloor + 0.55f)
            m.colors[i] = glm::vec4(l.stripe, 1.0f);
    }
    // Appended directly because the mesh already carries several colours, while `p.add` takes a
    // single one.
    tl::MeshBuilder::append(p.mesh(), m);
}

void headlights(MeshPainter& p, float z, float y, float spread) {
    for (float x : {-spread, spread})
        p.box({x, y, z}, {0.28f, 0.16f, 0.06f}, kLamp);
}

// --- locomotives -----------------------------------------------------------------------------

// [SECTION] Locomotives: diesel, electric, steam, high-speed

void dieselLoco(MeshPainter& p, const Livery& l, float L, int variant) {
    const float front = L / 2.0f;
    // Shape 1 is complete in itself and returns early; the railcar and the box cab share the
    // lofted shell further down.
    if (variant == 1) {
        // A road-switcher: cab behind a short hood, a long hood behind, walkways round both.
        p.box({0, 1.27f, 0}, {3.0f, 0.12f, L - 0.4f}, kDark);
        p.box({0, 2.6f, front - 4.2f}, {2.9f, 2.7f, 2.6f}, l.body);
        p.box({0, 4.0f, front - 4.2f}, {3.0f, 0.12f, 2.8f}, l.roof);
        p.box({0, 2.1f, front - 1.5f}, {2.0f, 1.6f, 2.7f}, l.body);
        // The centre stays at -1.6 while the length follows L, so the hood runs from 2.1 ahead of
        // the rear end to front - 5.3. That is 0.2 inside the cab, whose back is at front - 5.5,
        // and it closes the joint at any length.
        p.box({0, 2.45f, -1.6f}, {2.1f, 2.3f, L - 7.4f}, l.body);
        p.box({0, 3.62f, -1.6f}, {1.9f, 0.06f, L - 7.6f}, l.roof);
        sideBand(p, -L / 2 + 0.3f, front - 5.5f, 1.9f, 2.15f, l.stripe, 1.05f);
        sideBand(p, front - 5.5f, front - 2.9f, 1.9f, 2.15f, l.stripe, kSide);
        for (float x : {-0.62f, 0.62f})
            p.box({x, 3.45f, front - 2.88f}, {1.0f, 0.8f, 0.04f}, kGlass);
        sideWindows(p, front - 5.4f, front - 3.0f, 3.0f, 3.7f, 1.2f, 0.9f, {});
        p.cylinder({0.0f, 3.9f, -1.0f}, 0.2f, 0.6f, 1, kDark, 10);
        // Handrails along the walkways beside the two hoods, stopping at the cab's sides.
        const glm::vec3 rail = rgb(230, 210, 60);
        const float cabBack = front - 5.5f, cabFront = front - 2.9f;
        for (float s : {-1.0f, 1.0f})
            for (const auto& [from, to] : {std::pair{-L / 2 + 0.5f, cabBack - 0.05f},
                                           std::pair{cabFront + 0.05f, front - 0.4f}}) {
                p.box({s * 1.4f, 2.35f, (from + to) / 2.0f}, {0.04f, 0.04f, to - from}, rail);
                // The step is at least a sixth of the run, so there are at most six posts however
                // long the locomotive, and at least 0.8, so short runs aren't crowded. The post
                // after the loop closes the far end, which the steps may not reach.
                for (float z = from + 0.02f; z < to; z += std::max(0.8f, (to - from) / 6.0f))
                    p.box({s * 1.4f, 1.84f, z}, {0.03f, 1.0f, 0.03f}, rail);
                p.box({s * 1.4f, 1.84f, to - 0.02f}, {0.03f, 1.0f, 0.03f}, rail);
            }
        headlights(p, front - 0.12f, 2.7f, 0.5f);
        return;
    }
    const float round = variant == 0 ? 0.35f : 0.12f;
    const float noseLength = variant == 0 ? 2.2f : 0.6f;
    p.add(loft({section(-L / 2, kWidth, kFloor, kRoof, round),
                section(front - noseLength, kWidth, kFloor, kRoof, round)},
               24),
          l.body);
    if (variant == 0) {
        // A railcar's raked front.
        nose(
            p, l, front - noseLength, front,
            [&](float t) {
                // At t = 0 this equals the shell's front section; at the tip the width is down to
                // 2.4 and the top to 3.1.
                return section(0, kWidth - 0.5f * t * t, kFloor + 0.05f * t, kRoof - 0.9f * t * t,
                               round + 0.2f * t);
            },
            0.25f, 0.8f, 2.6f);
        sideWindows(p, -L / 2 + 1.0f, front - 3.5f, 2.4f, 3.2f, 1.7f, 1.3f, {});
        sideBand(p, -L / 2, front - noseLength, 1.7f, 1.95f, l.stripe);
        p.box({0, 4.05f, -1.0f}, {1.6f, 0.35f, 3.0f}, l.roof);
        headlights(p, front - 0.02f, 1.7f, 0.8f);
    } else {
        // A box cab: flat ends, two windscreens, a warning panel and roof fans.
        for (float e : {-1.0f, 1.0f}) {
            for (float x : {-0.65f, 0.65f})
                p.box({x, 3.2f, e * (front - 0.59f)}, {1.05f, 0.85f, 0.04f}, kGlass);
            p.box({0, 1.9f, e * (front - 0.585f)}, {2.7f, 0.9f, 0.03f}, l.stripe);
            headlights(p, e * (front - 0.56f), 1.6f, 1.0f);
        }
        for (float y : {1.65f, 2.05f})
            sideBand(p, -L / 2 + 0.8f, front - 0.8f, y, y + 0.14f, l.stripe);
        sideWindows(p, front - 2.6f, front - 0.8f, 2.8f, 3.5f, 1.8f, 1.1f, {});
        sideWindows(p, -front + 0.8f, -front + 2.6f, 2.8f, 3.5f, 1.8f, 1.1f, {});
        for (float z : {-3.0f, 0.0f, 3.0f})
            p.cylinder({0, kRoof + 0.04f, z}, 0.55f, 0.12f, 1, l.roof, 14);
    }
}

void electricLoco(MeshPainter& p, const Livery& l, float L, int variant) {
    const float front = L / 2.0f;
    const float round = variant == 0 ? 0.55f : 0.25f;
    const float noseLength = variant == 2 ? 3.2f : variant == 1 ? 1.4f : 0.3f;
    // Only the mixed-traffic shape has a nose at the rear as well, so its shell stops short there
    // to leave room; the others end flat.
    const float rear = variant == 1 ? -front + noseLength : -front;
    p.add(loft({section(rear, kWidth, kFloor, kRoof, round),
                section(front - noseLength, kWidth, kFloor, kRoof, round)},
               24),
          l.body);
    p.box({0, kRoof - 0.02f, 0}, {1.8f, 0.1f, L - 4.0f}, l.roof);
    if (variant == 0) {
        // A multiple unit's flat, rounded front with a wide windscreen; one pantograph.
        nose(
            p, l, front - noseLength, front,
            [&](float t) { return section(0, kWidth - 0.2f * t, kFloor, kRoof - 0.1f * t, round); },
            0.0f, 1.0f, 2.9f);
        p.box({0, 3.3f, front + 0.005f}, {2.3f, 1.0f, 0.03f}, kGlass);
        sideBand(p, -front + 0.4f, front - 2.4f, 2.45f, 3.35f, kGlass);
        sideBand(p, -front + 0.4f, front - 0.4f, 1.75f, 2.15f, l.stripe);
        headlights(p, front + 0.01f, 1.75f, 0.95f);
        pantograph(p, -front + 4.0f, kRoof);
    } else if (variant == 1) {
        // A mixed-traffic locomotive: raked cabs at both ends, grilles, two pantographs.
        for (float e : {1.0f, -1.0f}) {
            // Both noses start at the shell's end and run outwards. For the rear one z1 is less
            // than z0, the case in which `nose` reverses its sections.
            const float z0 = e > 0 ? front - noseLength : -front + noseLength, z1 = e * front;
            const auto at = [&](float t) {
                return section(0, kWidth - 0.3f * t, kFloor, kRoof - 0.75f * t * t, round);
            };
            nose(p, l, z0, z1, at, 0.3f, 1.0f, 2.9f);
            headlights(p, e * (front + 0.005f), 1.75f, 0.9f);
        }
        sideBand(p, -front + noseLength, front - noseLength, 1.7f, 2.0f, l.stripe);
        // The last grille begins before front - 3.4 and is 0.8 long, so it ends before front -
        // 2.6, clear of the nose that starts at front - 1.4.
        for (float z = -front + 3.5f; z < front - 3.4f; z += 1.1f)
            sideBand(p, z, z + 0.8f, 2.5f, 3.5f, rgb(60, 62, 66), kSide, 0.012f);
        pantograph(p, -front + 3.6f, kRoof);
        pantograph(p, front - 3.6f, kRoof);
    } else {
        // An intercity's rounded nose with wrap-round glass and twin stripes.
        nose(
            p, l, front - noseLength, front,
            [&](float t) {
                return section(0, kWidth - 0.9f * t * t * t, kFloor + 0.1f * t,
                               kRoof - 1.4f * t * t, round + 0.3f * t);
            },
            0.2f, 0.75f, 2.7f);
        sideBand(p, -front + 0.5f, front - noseLength - 1.5f, 2.5f, 3.3f, kGlass);
        for (float y : {1.7f, 2.0f})
            sideBand(p, -front, front - noseLength, y, y + 0.12f, l.stripe);
        headlights(p, front - 0.15f, 1.6f, 0.55f);
        pantograph(p, -front + 4.5f, kRoof);
    }
}

void steamLoco(MeshPainter& p, const Livery& l, float L) {
    const float front = L / 2.0f;
    const glm::vec3 black = rgb(24, 24, 26), red = rgb(150, 30, 26);
    p.box({0, 1.22f, 0}, {2.7f, 0.14f, L - 0.6f}, black);      // running board
    p.box({0, 0.95f, front - 0.25f}, {2.9f, 0.5f, 0.3f}, red); // buffer beam
    for (float x : {-0.9f, 0.9f})
        p.cylinder({x, 0.95f, front + 0.05f}, 0.16f, 0.45f, 2, black, 10);
    // The boiler stretches with the locomotive while the parts at either end keep their size. It
    // stops at front - 1.4, just where the smokebox, 0.9 long about front - 0.95, begins.
    const float boilerFrom = -front + 4.6f, boilerTo = front - 1.4f;
    p.cylinder({0, 2.35f, (boilerFrom + boilerTo) / 2.0f}, 0.86f, boilerTo - boilerFrom, 2, l.body,
               24);
    // Boiler bands stand 0.015 proud of the barrel. The number after a cylinder's length is the
    // axis it lies along: 2 for these and the boiler, 1 for the upright chimney, 0 for wheels on
    // their axles.
    for (float z = boilerFrom + 1.2f; z < boilerTo; z += 2.6f)
        p.cylinder({0, 2.35f, z}, 0.875f, 0.08f, 2, l.stripe, 24);
    p.cylinder({0, 2.35f, front - 0.95f}, 0.9f, 0.9f, 2, black, 24); // smokebox
    p.cylinder({0, 3.45f, front - 1.0f}, 0.25f, 0.9f, 1, black, 14); // chimney
    p.cylinder({0, 3.9f, front - 1.0f}, 0.33f, 0.12f, 1, black, 14);
    p.add(tl::MeshBuilder::sphere(0.42f, 14, 8), l.stripe,
          glm::translate(glm::mat4(1.0f), {0, 3.15f, 0.8f}));   // dome
    p.cylinder({0, 3.2f, -1.6f}, 0.18f, 0.5f, 1, l.stripe, 10); // safety valve
    // Cab and coal bunker at the back.
    p.box({0, 2.55f, -front + 3.2f}, {2.8f, 2.5f, 2.6f}, l.body);
    p.box({0, 3.9f, -front + 3.2f}, {3.0f, 0.14f, 3.0f}, l.roof);
    for (float s : {-1.0f, 1.0f})
        p.box({s * 1.415f, 3.1f, -front + 3.0f}, {0.02f, 0.8f, 1.0f}, kGlass);
    p.box({0, 2.2f, -front + 1.0f}, {2.6f, 1.9f, 1.8f}, l.body);
    p.box({0, 3.2f, -front + 1.0f}, {2.3f, 0.2f, 1.6f}, black);
    sideBand(p, -front + 0.1f, -front + 4.5f, 1.55f, 1.65f, l.stripe, 1.4f, 0.02f);
    // Big driving wheels with their rods, cylinders ahead of them.
    for (float s : {-1.0f, 1.0f}) {
        // The wheels keep their places whatever L is: a radius of 0.8 at a spacing of 1.9 leaves
        // 0.3 between neighbours. The rod below is 4.3 long about the middle wheel, so it reaches
        // past both outer axles; move the wheels and the rod together.
        for (float z : {-1.7f, 0.2f, 2.1f}) {
            p.cylinder({s * 1.2f, 0.8f, z}, 0.8f, 0.12f, 0, red, 20);
            p.cylinder({s * 1.27f, 0.8f, z}, 0.18f, 0.06f, 0, black, 10);
        }
        p.box({s * 1.33f, 0.6f, 0.2f}, {0.05f, 0.1f, 4.3f}, rgb(170, 170, 170));
        p.cylinder({s * 1.1f, 1.0f, front - 2.2f}, 0.3f, 1.1f, 2, black, 12);
    }
    // One lamp on the smokebox door, high on its face.
    p.box({0, 3.0f, front - 0.5f + 0.03f}, {0.28f, 0.16f, 0.06f}, kLamp);
}

void highspeedLoco(MeshPainter& p, const Livery& l, float L, int variant) {
    const float front = L / 2.0f;
    const float noseLength = variant == 0 ? 6.5f : 9.0f;
    const float round = 0.55f;
    p.add(loft({section(-front, kWidth, 0.95f, kRoof, round),
                section(front - noseLength, kWidth, 0.95f, kRoof, round)},
               28),
          l.body);
    if (variant == 0) {
        // A wedge: a straight rake to a low, sharp tip.
        nose(
            p, l, front - noseLength, front,
            [&](float t) {
                // The top falls in a straight line, 4.0 - 2.6t. It is 3.35 where the glass may
                // begin and 2.57 at t = 0.55, so the 2.6 height limit closes the windscreen at
                // about the same place as `glassTo`.
                return section(0, kWidth - 1.5f * t * t, 0.95f + 0.05f * t, kRoof - 2.6f * t,
                               round + 0.1f * t);
            },
            0.25f, 0.55f, 2.6f);
        sideBand(p, -front, front - noseLength, 1.45f, 1.75f, l.stripe);
    } else {
        // A long duckbill, curving down all the way to the coupler cover.
        nose(
            p, l, front - noseLength, front,
            [&](float t) {
                return section(0, kWidth * (1.0f - 0.5f * std::pow(t, 2.2f)), 0.95f + 0.1f * t,
                               kRoof - 2.4f * std::pow(t, 1.5f), round + 0.35f * t);
            },
            0.15f, 0.45f, 2.7f);
        sideBand(p, -front, front - noseLength, 2.3f, 3.3f, l.stripe);
        // Two-tone: the lower body in the stripe colour, and a faired roof the full length.
        sideBand(p, -front, front - noseLength, 0.95f, 1.9f, l.stripe, kSide, 0.012f);
        // The fairing tapers 2 m out over the nose and dives into it. There t is 2/9 and the
        // nose's top is about 3.75, while the fairing's is 3.7, so its blunt end is hidden. A
        // change to the nose's curve needs this checked again.
        p.add(loft({section(-front + 0.5f, 2.0f, kRoof - 0.2f, kRoof + 0.35f, 0.8f),
                    section(front - noseLength - 1.0f, 2.0f, kRoof - 0.2f, kRoof + 0.35f, 0.8f),
                    section(front - noseLength + 2.0f, 0.6f, kRoof - 0.6f, kRoof - 0.3f, 0.8f)},
                   16),
              l.roof);
    }
    // A larger `out` than the stripes' puts the glass in front. On the duckbill it covers 2.5 to
    // 3.2 of the stripe from 2.3 to 3.3, leaving a coloured edge above and below.
    sideBand(p, -front + 1.0f, front - noseLength - 1.0f, 2.5f, 3.2f, kGlass, kSide, 0.014f);
    // Reaches from 0.45 up to 0.95, exactly the bottom of the high-speed body.
    p.box({0, 0.7f, 0}, {kWidth - 0.1f, 0.5f, L - 1.0f}, l.roof); // skirt
    headlights(p, front - 0.25f, 1.3f, 0.35f);
    pantograph(p, -front + 4.0f, kRoof - 0.1f);
    p.box({0, kRoof, -front + 2.0f}, {1.6f, 0.2f, 5.0f}, l.roof);
}

// --- coaches ---------------------------------------------------------------------------------

// [SECTION] Coaches and the kept meshes

tl::Mesh coachMesh(const TrainDef& d, float L, float doorZ) {
    MeshPainter p;
    const Livery l = liveryOf(d);
    const float end = L / 2.0f;
    const bool heritage = d.style == "steam", sleek = d.style == "highspeed";
    // Taking the absolute value of z folds the doors at -doorZ and doorZ into one test. With doorZ
    // = 5.6 a pane centred at -6.2 is 0.6 away and left out, while one at 4.3 is 1.3 away and
    // stays.
    const auto nearDoor = [&](float z) { return std::abs(std::abs(z) - doorZ) < 1.2f; };
    const float bottom = sleek ? 0.95f : kFloor;
    p.add(loft({section(-end, kWidth, bottom, kRoof - (heritage ? 0.35f : 0.0f),
                        sleek      ? 0.55f
                        : heritage ? 0.15f
                                   : 0.3f),
                section(end, kWidth, bottom, kRoof - (heritage ? 0.35f : 0.0f),
                        sleek      ? 0.55f
                        : heritage ? 0.15f
                                   : 0.3f)},
               24),
          l.body);
    // The heritage body was lofted 0.35 lower, to 3.65, to make room for this roof: the slab lies
    // on it from 3.65 to 3.75 and the raised middle goes up to 4.175.
    if (heritage) {
        // Clerestory roof, separate droplight windows, lining.
        p.box({0, kRoof - 0.3f, 0}, {kWidth - 0.2f, 0.1f, L}, l.roof);
        p.box({0, kRoof - 0.05f, 0}, {1.4f, 0.45f, L - 1.5f}, l.roof);
        sideWindows(p, -end + 0.4f, end - 0.4f, 2.3f, 3.1f, 1.3f, 0.85f, nearDoor);
        sideBand(p, -end, end, 2.05f, 2.12f, l.stripe);
        sideBand(p, -end, end, 3.25f, 3.3f, l.stripe);
    } else if (sleek) {
        sideBand(p, -end + 0.5f, end - 0.5f, 2.5f, 3.2f, kGlass, kSide, 0.014f);
        sideBand(p, -end, end, 1.45f, 1.75f, l.stripe);
        p.box({0, 0.7f, 0}, {kWidth - 0.1f, 0.5f, L - 1.0f}, l.roof);
        p.box({0, kRoof - 0.02f, 0}, {1.9f, 0.1f, L - 1.0f}, l.roof);
    } else {
        p.box({0, kRoof - 0.02f, 0}, {1.9f, 0.1f, L - 0.6f}, l.roof);
        // Electric coaches get one unbroken ribbon of glass, which needs no `nearDoor`: the door
        // boxes added below stand 0.03 proud of the side, the ribbon 0.024, so the doors cover it.
        if (d.style == "electric")
            sideBand(p, -end + 0.5f, end - 0.5f, 2.45f, 3.35f, kGlass, kSide, 0.014f);
        else
            sideWindows(p, -end + 0.5f, end - 0.5f, 2.4f, 3.3f, 1.9f, 1.5f, nearDoor);
        sideBand(p, -end, end, 1.75f, 2.1f, l.stripe);
    }
    // Doorways: dark openings the sliding leaves cover; on the far side, closed doors.
    for (float z : {-doorZ, doorZ}) {
        // The side at -x is the one that opens. The door leaves are modelled to match, with their
        // glass on the -x face, so the two have to change together.
        p.box({-(kSide + 0.02f), 2.1f, z}, {0.02f, 2.0f, 1.15f}, rgb(20, 20, 22));
        p.box({kSide + 0.02f, 2.1f, z}, {0.02f, 2.0f, 1.15f}, l.stripe);
        p.box({kSide + 0.035f, 2.45f, z}, {0.02f, 0.7f, 0.6f}, kGlass);
    }
    for (float e : {-1.0f, 1.0f})
        p.box({0, 2.55f, e * (end + 0.3f)}, {1.3f, 2.4f, 0.6f}, kDark); // gangways
    running(p, L, 2.5f);
    // `mesh()` refers to the painter's own mesh, so it is moved out instead of copied; the painter
    // is finished with after this.
    return std::move(p.mesh());
}

// A style that isn't named here gets a diesel. Steam has a single shape and ignores `shapeOf`, and
// high-speed has two, so shape 2 folds back to 0.
tl::Mesh locoMesh(const TrainDef& d, float L) {
    MeshPainter p;
    const Livery l = liveryOf(d);
    if (d.style == "steam")
        steamLoco(p, l, L);
    else if (d.style == "electric")
        electricLoco(p, l, L, shapeOf(d));
    else if (d.style == "highspeed")
        highspeedLoco(p, l, L, shapeOf(d) % 2);
    else
        dieselLoco(p, l, L, shapeOf(d));
    // The steam locomotive brings its own wheels, so it skips `running` and its bogies and takes
    // just couplers of the same size and a frame. It has no gangway either.
    if (d.style != "steam") {
        running(p, L, L * 0.2f + 1.2f);
        p.box({0, 2.55f, -(L / 2.0f + 0.3f)}, {1.3f, 2.4f, 0.6f},
              kDark); // gangway to the first coach
    } else {
        for (float end : {-1.0f, 1.0f})
            p.box({0, 0.62f, end * (L / 2.0f + 0.15f)}, {0.3f, 0.22f, 0.5f}, kDark);
        p.box({0, 0.95f, 0}, {1.6f, 0.3f, L - 1.0f}, kDark);
    }
    return std::move(p.mesh());
}

// Cars with equal keys are meant to share a mesh, so whatever shapes it should follow from the
// number and the length. Looks with the same number must agree in style and colours, and coaches
// with the same number and length in `doorZ`. The length counts in whole tenths, cut off: number 4
// at 19.58 m ends in "4_195".
std::string keyOf(const char* what, const TrainDef& d, float length) {
    return std::string(what) + std::to_string(d.number) + "_" +
           std::to_string(static_cast<int>(length * 10.0f));
}

} // namespace

// Numbers 1, 2 and 3 give shapes 0, 1 and 2, and 4 starts again at 0. Adding a multiple of three
// keeps the shape, which the AI trains' numbers rely on.
int shapeOf(const TrainDef& d) {
    return (d.number + 2) % 3;
}

tl::GameObject* addLocomotiveModel(tl::Scene& s, tl::GameObject& locomotive, const TrainDef& def,
                                   float length) {
    ModelLibrary& library = ModelLibrary::of(s);
    auto mesh = library.mesh(keyOf("Loco", def, length), [&] { return locoMesh(def, length); });
    return attachMesh(s, &locomotive, "LocoModel", mesh, library.painted());
}

tl::GameObject* addCoachModel(tl::Scene& s, tl::GameObject& coach, const TrainDef& def,
                              float length, float doorZ) {
    ModelLibrary& library = ModelLibrary::of(s);
    auto mesh =
        library.mesh(keyOf("Coach", def, length), [&] { return coachMesh(def, length, doorZ); });
    tl::GameObject* model = attachMesh(s, &coach, "CoachModel", mesh, library.painted());
    // Door panels are looked for two levels down and must exist before this call to get a leaf; a
    // coach without them gets just its body. Each leaf is attached under its panel, so neither of
    // the child lists being walked here grows.
    for (tl::GameObject* child : coach.children())
        for (tl::GameObject* part : child->children())
            if (part->name() == "Panel") addDoorPanelModel(s, *part, def);
    return model;
}

// [SECTION] Models on the train's objects

tl::GameObject* addDoorPanelModel(tl::Scene& s, tl::GameObject& panel, const TrainDef& def) {
    ModelLibrary& library = ModelLibrary::of(s);
    // The number is enough for the key, since a leaf's size is fixed and only its stripe colour
    // varies. The leaf is 1.12 wide before an opening of 1.15, and its glass stands slightly
    // further out towards -x so that it shows.
    auto mesh = library.mesh("DoorLeaf" + std::to_string(def.number), [&] {
        MeshPainter p;
        p.box({-0.03f, 0.5f, 0.0f}, {0.05f, 2.0f, 1.12f}, def.stripeColour);
        p.box({-0.058f, 0.85f, 0.0f}, {0.01f, 0.7f, 0.6f}, kGlass);
        return std::move(p.mesh());
    });
    return attachMesh(s, &panel, "Leaf", mesh, library.painted());
}

} // namespace content::models
