#include "content/models/CabModels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/TrainTable.h"
#include "content/models/ModelKit.h"
#include "content/models/TrainModels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Index of this file:
// [SECTION] The cab's interior
// [SECTION] The cab view switch and the cab's layout
// [SECTION] Levers, gauges and the driver's camera

namespace content::models {

namespace {

// Desk and panel, measured from the driver's eye forward: the levers stand on the desk, the
// gauge in the slope that rises from the desk to the windscreen's sill.
constexpr float kDeskFront = 0.55f;
constexpr float kLeverAhead = 0.95f;
constexpr float kSlopeFoot = 1.2f;
constexpr float kSlopeTop = 1.38f;
constexpr float kGaugeRadius = 0.115f;
constexpr float kGaugeProud = 0.045f; // the face stands off the slope, towards the eye

// [SECTION] The cab's interior

struct CabColours {
    glm::vec3 wall, trim, desk, deskTop, roof, floor;
};

CabColours coloursOf(const TrainDef& d) {
    if (d.style == "steam") // a wooden cab with brass fittings
        return {rgb(96, 64, 40),   d.bodyColour,    rgb(62, 46, 32),
                rgb(150, 118, 60), rgb(74, 52, 36), rgb(50, 40, 30)};
    return {rgb(168, 170, 166), rgb(44, 46, 50),    rgb(58, 60, 64),
            rgb(84, 87, 92),    rgb(196, 196, 190), rgb(58, 58, 60)};
}

glm::mat4 at(glm::vec3 position, const glm::mat3& frame = glm::mat3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4(frame);
}

// A bar from `from` to `to` in a plane of constant x, `size.x` wide and `size.z` thick.
void bar(MeshPainter& p, glm::vec3 from, glm::vec3 to, glm::vec2 size, glm::vec3 colour) {
    const glm::vec3 d = to - from;
    glm::mat4 t = glm::translate(glm::mat4(1.0f), (from + to) / 2.0f);
    t = glm::rotate(t, std::atan2(d.z, d.y), glm::vec3(1, 0, 0));
    p.add(tl::MeshBuilder::box({size.x, glm::length(d), size.y}), colour, t);
}

// Walls, roof and floor round the driver, a side window each side from the driver's shoulder to
// the windscreen, and the windscreen's frame.
void shell(MeshPainter& p, const CabLayout& c, const CabColours& k) {
    const float w = c.halfWidth, front = c.screenZ, back = c.backZ, top = c.screenZ - c.rake;
    const float thick = 0.06f, height = c.ceiling - c.floor;
    p.box({0, c.floor - 0.02f, (front + back) / 2.0f}, {2 * w, 0.04f, front - back}, k.floor);
    p.box({0, c.ceiling + thick / 2.0f, (top + back) / 2.0f}, {2 * w + 0.1f, thick, top - back},
          k.roof);
    p.box({0, c.floor + height / 2.0f, back - thick / 2.0f}, {2 * w, height, thick}, k.wall);
    const float winBottom = c.sill() + 0.08f, winTop = c.header - 0.06f;
    const float winBack = std::max(back + 0.2f, c.eye.z - 0.4f), winFront = top - 0.1f;
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * (w + thick / 2.0f);
        auto wall = [&](float y0, float y1, float z0, float z1) {
            p.box({x, (y0 + y1) / 2.0f, (z0 + z1) / 2.0f}, {thick, y1 - y0, z1 - z0}, k.wall);
        };
        wall(c.floor, winBottom, back, front);
        wall(winTop, c.ceiling, back, front);
        wall(winBottom, winTop, back, winBack);
        wall(winBottom, winTop, winFront, front);
    }
    // The windscreen: the wall under the sill, the header over it and the pillars along its rake.
    p.box({0, (c.floor + c.sill()) / 2.0f, front + thick / 2.0f},
          {2 * w, c.sill() - c.floor, thick}, k.wall);
    p.box({0, (c.header + c.ceiling) / 2.0f + 0.02f, top},
          {2 * w, c.ceiling - c.header + 0.04f, 0.1f}, k.trim);
    p.box({0, c.sill(), front}, {2 * w, 0.05f, 0.12f}, k.trim);
    std::vector<float> pillars{-w + 0.05f, w - 0.05f};
    if (c.panes == 2) pillars.push_back(0.0f);
    for (float x : pillars)
        bar(p, {x, c.sill(), front}, {x, c.header, top}, {x == 0.0f ? 0.08f : 0.12f, 0.07f},
            k.trim);
    // A wiper resting on the driver's pane.
    p.add(tl::MeshBuilder::box({0.5f, 0.014f, 0.012f}), k.trim,
          glm::rotate(
              glm::translate(glm::mat4(1.0f), {c.eye.x - 0.05f, c.sill() + 0.07f, front - 0.05f}),
              glm::radians(12.0f), glm::vec3(0, 0, 1)));
}

// The desk across the cab, the instrument slope rising from it to the sill, the levers' bases.
void desk(MeshPainter& p, const CabLayout& c, const CabColours& k) {
    const float w = c.halfWidth, deskY = c.deskTop();
    const float z0 = c.eye.z + kDeskFront, zFoot = c.eye.z + kSlopeFoot, zTop = c.eye.z + kSlopeTop;
    p.box({0, (c.floor + deskY) / 2.0f, (z0 + c.screenZ) / 2.0f},
          {2 * w, deskY - c.floor, c.screenZ - z0}, k.desk);
    p.box({0, deskY + 0.01f, (z0 + zFoot) / 2.0f}, {2 * w, 0.02f, zFoot - z0}, k.deskTop);
    bar(p, {0, deskY, zFoot}, {0, c.sill(), zTop}, {2 * w, 0.04f}, k.desk);
    p.box({0, c.sill() - 0.02f, (zTop + c.screenZ) / 2.0f}, {2 * w, 0.04f, c.screenZ - zTop},
          k.desk);
    for (CabControl lever : {CabControl::Throttle, CabControl::Brake}) {
        const glm::vec3 pivot = cabControlAt(c, lever);
        p.box(pivot + glm::vec3(0, 0.015f, 0), {0.12f, 0.03f, 0.18f}, rgb(30, 30, 32));
        p.box(pivot + glm::vec3(0, 0.031f, 0), {0.03f, 0.004f, 0.14f}, rgb(12, 12, 12));
    }
}

// The gauge's face, rim and scale: eleven ticks from the zero at the lower left, clockwise over
// the top to the end at the lower right, as the driver sees it.
void gaugeFace(MeshPainter& p, const CabLayout& c, const CabColours& k) {
    const glm::mat3 frame = gaugeFrame(c);
    const glm::vec3 centre = cabControlAt(c, CabControl::Gauge);
    const glm::mat4 face = at(centre, frame);
    const glm::mat4 alongZ = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    p.add(tl::MeshBuilder::cylinder(kGaugeRadius + 0.012f, 0.05f, 24), k.trim,
          face * glm::translate(glm::mat4(1.0f), {0, 0, -0.03f}) * alongZ);
    p.add(tl::MeshBuilder::cylinder(kGaugeRadius, 0.01f, 24), rgb(16, 18, 22), face * alongZ);
    p.box(centre - frame[2] * (kGaugeProud / 2.0f + 0.02f), {0.16f, 0.16f, kGaugeProud}, k.desk);
    for (int i = 0; i <= 10; ++i) {
        const float angle = glm::radians(-135.0f + kGaugeSweep / 10.0f * static_cast<float>(i));
        const bool major = i % 5 == 0;
        const glm::vec3 dir{-std::sin(angle), std::cos(angle), 0.0f};
        const glm::mat4 tick =
            face * glm::translate(glm::mat4(1.0f), dir * 0.092f + glm::vec3(0, 0, 0.006f)) *
            glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0, 0, 1));
        p.add(tl::MeshBuilder::box({major ? 0.01f : 0.006f, major ? 0.03f : 0.02f, 0.002f}),
              rgb(235, 235, 230), tick);
    }
}

// What of the locomotive lies ahead of the windscreen and shows through it.
void ahead(MeshPainter& p, const TrainDef& d, const CabLayout& c, float length) {
    const float front = length / 2.0f;
    if (d.style == "diesel" && shapeOf(d) == 1) {
        // The road-switcher's short hood.
        p.box({0, 2.1f, front - 1.5f}, {2.0f, 1.6f, 2.7f}, d.bodyColour);
        p.box({0, 2.92f, front - 1.5f}, {1.9f, 0.04f, 2.6f}, d.roofColour);
        for (float s : {-1.0f, 1.0f})
            p.box({s * 1.45f, 2.2f, front - 1.5f}, {0.04f, 0.04f, 2.7f}, rgb(230, 210, 60));
    } else if (d.style == "steam") {
        // The boiler, its bands, the dome and the chimney.
        const float from = c.screenZ, to = front - 1.4f;
        p.cylinder({0, 2.35f, (from + to) / 2.0f}, 0.86f, to - from, 2, d.bodyColour, 24);
        for (float z = from + 1.0f; z < to; z += 2.6f)
            p.cylinder({0, 2.35f, z}, 0.875f, 0.08f, 2, d.stripeColour, 24);
        p.cylinder({0, 2.35f, front - 0.95f}, 0.9f, 0.9f, 2, rgb(24, 24, 26), 24);
        p.cylinder({0, 3.45f, front - 1.0f}, 0.25f, 0.9f, 1, rgb(24, 24, 26), 14);
        p.add(tl::MeshBuilder::sphere(0.42f, 14, 8), d.stripeColour,
              glm::translate(glm::mat4(1.0f), {0, 3.15f, 0.8f}));
    }
}

tl::Mesh interiorMesh(const TrainDef& d, const CabLayout& c, float length) {
    MeshPainter p;
    const CabColours k = coloursOf(d);
    shell(p, c, k);
    desk(p, c, k);
    gaugeFace(p, c, k);
    ahead(p, d, c, length);
    return std::move(p.mesh());
}

// [SECTION] The cab view switch and the cab's layout

// Keeps the locomotive's outside out of the cab view and the cab's inside out of the others.
class CabViewSwitch : public tl::Behaviour<CabViewSwitch> {
  public:
    tl::Ref<tl::Camera> driverCam;
    std::vector<tl::Ref<tl::GameObject>> inside, outside;

    void lateUpdate() override {
        tl::Camera* cam = driverCam.get();
        const bool inCab = cam && tl::Camera::current(engine()) == cam;
        if (m_shown && inCab == m_inCab) return;
        m_shown = true;
        m_inCab = inCab;
        for (auto& o : inside)
            if (tl::GameObject* g = o.get()) g->setActive(inCab);
        for (auto& o : outside)
            if (tl::GameObject* g = o.get()) g->setActive(!inCab);
    }
    void remapReferences(const tl::CloneMap& map) override {
        map.remap(driverCam);
        for (auto& o : inside)
            map.remap(o);
        for (auto& o : outside)
            map.remap(o);
    }

  private:
    bool m_shown = false;
    bool m_inCab = false;
};

struct CabShape {
    float eyeX, eyeY, eyeBack; // the eye's distance behind the windscreen
    float screenBack;          // the windscreen's distance behind the body's front
    float rake, header, ceiling, floor, halfWidth, depth;
    int panes;
};

CabShape shapeOfCab(const TrainDef& d) {
    const int shape = shapeOf(d);
    if (d.style == "steam")
        return {0.62f, 3.35f, 1.75f, 0.0f, 0.0f, 3.75f, 3.85f, 1.3f, 1.45f, 2.5f, 2};
    if (d.style == "electric") {
        if (shape == 0) return {0.45f, 3.05f, 1.75f, 0.35f, 0.1f, 3.75f, 3.9f, 1.3f, 1.3f, 2.7f, 1};
        if (shape == 1) return {0.45f, 3.0f, 1.8f, 1.0f, 0.5f, 3.55f, 3.75f, 1.3f, 1.3f, 2.8f, 2};
        return {0.45f, 3.0f, 1.9f, 1.2f, 0.6f, 3.5f, 3.7f, 1.3f, 1.3f, 3.0f, 1};
    }
    if (d.style == "highspeed") {
        if (shape % 2 == 0)
            return {0.45f, 2.85f, 1.9f, 4.4f, 1.1f, 3.45f, 3.6f, 1.1f, 1.3f, 2.9f, 1};
        return {0.45f, 2.95f, 2.2f, 5.6f, 1.0f, 3.5f, 3.65f, 1.1f, 1.3f, 3.2f, 1};
    }
    if (shape == 1) return {0.5f, 3.1f, 1.95f, 2.95f, 0.0f, 3.8f, 3.9f, 1.33f, 1.35f, 2.5f, 2};
    if (shape == 2) return {0.45f, 3.05f, 1.75f, 0.65f, 0.0f, 3.65f, 3.85f, 1.3f, 1.3f, 2.55f, 2};
    return {0.45f, 3.0f, 1.8f, 1.2f, 0.45f, 3.55f, 3.75f, 1.3f, 1.3f, 3.0f, 1};
}

} // namespace

CabLayout cabLayoutOf(const TrainDef& def, float length) {
    const CabShape s = shapeOfCab(def);
    const float front = length / 2.0f;
    CabLayout c;
    // The steam engine's cab is at the back, behind the boiler; the others at the front.
    c.screenZ = def.style == "steam" ? -front + 4.45f : front - s.screenBack;
    c.eye = {s.eyeX, s.eyeY, c.screenZ - s.eyeBack};
    c.rake = s.rake;
    c.header = s.header;
    c.ceiling = s.ceiling;
    c.floor = s.floor;
    c.halfWidth = s.halfWidth;
    c.backZ = c.screenZ - s.depth;
    c.panes = s.panes;
    return c;
}

glm::vec3 cabControlAt(const CabLayout& c, CabControl control) {
    const float deskY = c.deskTop(), leverZ = c.eye.z + kLeverAhead;
    switch (control) {
    case CabControl::Throttle:
        return {c.eye.x + 0.32f, deskY, leverZ};
    case CabControl::Brake:
        return {c.eye.x - 0.32f, deskY, leverZ};
    case CabControl::Turn: // right of the throttle, clear of the display's dial and turn slider
        return {std::min(c.eye.x + 0.58f, c.halfWidth - 0.2f), deskY, leverZ};
    case CabControl::Gauge:
        break;
    }
    const glm::vec3 slope{c.eye.x, (deskY + c.sill()) / 2.0f,
                          c.eye.z + (kSlopeFoot + kSlopeTop) / 2.0f};
    return slope + glm::normalize(c.eye - slope) * kGaugeProud;
}

glm::mat3 gaugeFrame(const CabLayout& c) {
    const glm::vec3 centre = cabControlAt(c, CabControl::Gauge);
    // Local +z towards the eye: turns about it read clockwise from the driver's seat.
    const glm::vec3 z = glm::normalize(c.eye - centre);
    const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0, 1, 0), z));
    return glm::mat3(x, glm::cross(z, x), z);
}

tl::GameObject* addCabInterior(tl::Scene& s, tl::GameObject& locomotive, const TrainDef& def,
                               const CabLayout& cab, float length) {
    ModelLibrary& library = ModelLibrary::of(s);
    auto mesh = library.mesh("Cab" + std::to_string(def.number),
                             [&] { return interiorMesh(def, cab, length); });
    tl::GameObject* o = attachMesh(s, &locomotive, "CabInterior", mesh, library.painted(), false);
    o->setActive(false);
    return o;
}

// [SECTION] Levers, gauges and the driver's camera

tl::GameObject* addLeverModel(tl::Scene& s, tl::GameObject& lever, CabControl kind) {
    ModelLibrary& library = ModelLibrary::of(s);
    const int key = static_cast<int>(kind);
    auto mesh = library.mesh("CabLever" + std::to_string(key), [&] {
        MeshPainter p;
        const glm::vec3 metal = rgb(150, 152, 156);
        const float reach = kind == CabControl::Turn ? 0.19f : 0.25f;
        p.cylinder({0, reach / 2.0f, 0}, 0.012f, reach, 1, metal, 10);
        switch (kind) {
        case CabControl::Throttle: // a cross grip, green: push it away to drive
            p.cylinder({0, reach, 0}, 0.026f, 0.13f, 0, rgb(40, 170, 70), 14);
            break;
        case CabControl::Brake: // a red knob: pull it towards you and hold
            p.add(tl::MeshBuilder::sphere(0.042f, 14, 10), rgb(205, 40, 30),
                  glm::translate(glm::mat4(1.0f), {0, reach, 0}));
            break;
        default: // the turn lever, amber, on a ball joint: lean it left or right
            p.add(tl::MeshBuilder::sphere(0.036f, 14, 10), rgb(235, 170, 30),
                  glm::translate(glm::mat4(1.0f), {0, reach, 0}));
            p.add(tl::MeshBuilder::sphere(0.03f, 10, 8), rgb(30, 30, 32), glm::mat4(1.0f));
            break;
        }
        return std::move(p.mesh());
    });
    tl::GameObject* o = attachMesh(s, &lever, "Handle", mesh, library.painted(), false);
    o->setActive(false);
    return o;
}

tl::GameObject* addGaugeNeedle(tl::Scene& s, tl::GameObject& locomotive, const CabLayout& cab) {
    tl::GameObject* needle = s.createObject("SpeedNeedle", &locomotive);
    const glm::mat3 frame = gaugeFrame(cab);
    needle->transform().setLocalPosition(cabControlAt(cab, CabControl::Gauge) + frame[2] * 0.012f);
    // At rest the blade (its local +y) points at the scale's zero, the lower left.
    needle->transform().setLocalRotation(glm::quat_cast(frame) *
                                         glm::angleAxis(glm::radians(-135.0f), glm::vec3(0, 0, 1)));
    ModelLibrary& library = ModelLibrary::of(s);
    auto mesh = library.mesh("CabNeedle", [] {
        MeshPainter p;
        p.box({0, 0.034f, 0}, {0.007f, 0.1f, 0.003f}, rgb(255, 80, 50)); // pivot near one end
        p.cylinder({0, 0, 0.002f}, 0.012f, 0.006f, 2, rgb(60, 60, 64), 12);
        return std::move(p.mesh());
    });
    tl::GameObject* blade = attachMesh(s, needle, "Blade", mesh, library.painted(), false);
    (void)blade;
    return needle;
}

tl::GameObject* addGaugeReadout(tl::Scene& s, tl::GameObject& locomotive, const CabLayout& cab) {
    tl::GameObject* o = s.createObject("CabSpeedText", &locomotive);
    const glm::mat3 frame = gaugeFrame(cab);
    o->transform().setLocalPosition(cabControlAt(cab, CabControl::Gauge) - frame[1] * 0.06f +
                                    frame[2] * 0.008f);
    // Text reads looking along its object's +z: away from the driver.
    o->transform().setLocalRotation(glm::quat_cast(glm::mat3(-frame[0], frame[1], -frame[2])));
    return o;
}

void showCabThroughDriverCam(tl::GameObject& locomotive, tl::Camera& driverCam) {
    std::vector<tl::Ref<tl::GameObject>> inside, outside;
    for (tl::GameObject* child : locomotive.children()) {
        const std::string& name = child->name();
        if (name == "LocoModel") outside.emplace_back(child);
        if (name == "CabInterior") inside.emplace_back(child);
        for (tl::GameObject* part : child->children())
            if (part->name() == "Handle") inside.emplace_back(part);
    }
    locomotive.addComponent<CabViewSwitch>([&](CabViewSwitch& v) {
        v.driverCam = &driverCam;
        v.inside = std::move(inside);
        v.outside = std::move(outside);
    });
}

} // namespace content::models
