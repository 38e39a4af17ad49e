/*
 * Finds where the throttle and the brake can be pressed by probing points of the screen. at()
 * classifies one point, trying the interface first and the cab levers behind it. scan() runs at()
 * over a grid, inside the boxes that candidates() gathers, and reduces the hits to one place for
 * each of the two controls. find() keeps returning a remembered place while it still shows the
 * same control, and otherwise scans again once enough frames have passed since the last scan.
 */
#include "tools/ScreenControls.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvents.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/AccelSlider.h"
#include "game/driving/Break3D.h"
#include "game/driving/CabLevers.h"

namespace tools {

namespace {

// A control smaller than this in either direction can fall between the points and be missed.
constexpr float kGridStep = 20.0f; // pixels between the points looked at
constexpr int kFramesBetweenScans = 15;

// Starts at the object itself and climbs, so the nearest match wins; a null object gives null.
template <class T> T* inParents(tl::GameObject* o) {
    for (; o; o = o->parent())
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
}

// Screen pixels around what is measured, against rounding at the edges.
constexpr float kRegionPad = 2.0f;

// Where on screen a control can show: boxes in pixels, edges included. A point outside all of
// them shows no control, so the search looks only inside them.
struct Regions {
    struct Box {
        glm::vec2 lo, hi;
    };
    std::vector<Box> boxes;

    void add(glm::vec2 lo, glm::vec2 hi) {
        boxes.push_back({lo - glm::vec2(kRegionPad), hi + glm::vec2(kRegionPad)});
    }
    // An element with everything drawn below it: a hit on any of them finds the control.
    void addElement(tl::GameObject& element) {
        for (tl::RectTransform* rt : element.getComponentsInChildren<tl::RectTransform>(false)) {
            const tl::Rect r = rt->screenRect();
            add(r.min, r.max());
        }
    }
    // A cab lever's colliders as seen from the camera; all of the screen when a corner lies
    // behind it.
    void addLever(tl::Engine& engine, tl::GameObject& lever, const tl::Camera* camera,
                  glm::vec2 screen) {
        if (!camera) return; // no ray is cast without a camera
        tl::PhysicsWorld& physics = engine.system<tl::PhysicsWorld>();
        for (tl::Collider* collider : lever.getComponents<tl::Collider>()) {
            glm::vec3 lo, hi;
            // A collider without world bounds adds no box, and the lever's others are still tried.
            if (!physics.worldBounds(*collider, lo, hi)) continue;
            // The ends start inside out, so the first projected corner replaces both.
            glm::vec2 seenLo(1e30f), seenHi(-1e30f);
            for (int corner = 0; corner < 8; ++corner) {
                // The three low bits of the number pick the low or high end on each axis: corner
                // 5, binary 101, takes hi.x, lo.y and hi.z. The eight numbers give the eight
                // corners.
                const glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                                  (corner & 4) ? hi.z : lo.z);
                const std::optional<glm::vec2> seen = tl::worldToScreen(*camera, p, screen);
                if (!seen) {
                    add(glm::vec2(0.0f), screen);
                    // One box already covers the whole screen, so the remaining colliders could
                    // add nothing.
                    return;
                }
                seenLo = glm::min(seenLo, *seen);
                seenHi = glm::max(seenHi, *seen);
            }
            add(seenLo, seenHi);
        }
    }
    bool contain(glm::vec2 p) const {
        for (const Box& b : boxes)
            if (p.x >= b.lo.x && p.y >= b.lo.y && p.x <= b.hi.x && p.y <= b.hi.y) return true;
        return false;
    }
};

// Goes by the sprite on the button's own object; a button without an image there is not the brake.
bool isBrakeButton(const tl::Button& button) {
    const tl::Image* icon = button.gameObject().getComponent<tl::Image>();
    return icon && icon->sprite() == "brake";
}

// Where the controls there are could show.
Regions candidates(tl::Engine& engine) {
    // These boxes must cover each kind of control that at() recognises. A kind added there but not
    // here would be skipped by scan() wherever no other box happens to lie over it.
    Regions regions;
    for (game::AccelSlider* slider : engine.findObjectsOfType<game::AccelSlider>())
        regions.addElement(slider->gameObject());
    for (tl::Button* button : engine.findObjectsOfType<tl::Button>())
        if (isBrakeButton(*button)) regions.addElement(button->gameObject());
    const tl::Camera* camera = tl::Camera::current(engine);
    const glm::vec2 size = engine.system<tl::Input>().screenSize();
    for (game::AccelLiver* lever : engine.findObjectsOfType<game::AccelLiver>())
        regions.addLever(engine, lever->gameObject(), camera, size);
    for (game::Break3D* lever : engine.findObjectsOfType<game::Break3D>())
        regions.addLever(engine, lever->gameObject(), camera, size);
    return regions;
}

// A lever counts as seen only while its model is drawn.
bool drawn(tl::GameObject& lever) {
    for (tl::MeshRenderer* r : lever.getComponentsInChildren<tl::MeshRenderer>(false))
        if (r->isActiveAndEnabled()) return true;
    return false;
}

} // namespace

const char* nameOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::ScreenThrottle:
        return "screen throttle";
    case ControlKind::ScreenBrake:
        return "screen brake";
    case ControlKind::CabThrottle:
        return "cab throttle";
    case ControlKind::CabBrake:
        return "cab brake";
    case ControlKind::None:
        break;
    }
    return "nothing";
}

FoundControl ScreenControls::at(glm::vec2 screen) const {
    FoundControl found;
    found.at = screen;
    if (tl::UiEvents* ui = m_engine.findSystem<tl::UiEvents>()) {
        if (tl::GameObject* hit = ui->raycast(screen)) {
            // The hit may be a child such as a handle, so the search climbs to the slider. That
            // slider's own object must carry the AccelSlider. Returning the slider's object and
            // not the child makes points on different parts compare as one control.
            if (tl::Slider* slider = inParents<tl::Slider>(hit);
                slider && slider->gameObject().getComponent<game::AccelSlider>()) {
                found.kind = ControlKind::ScreenThrottle;
                found.object = &slider->gameObject();
            } else if (tl::Button* button = inParents<tl::Button>(hit)) {
                if (isBrakeButton(*button)) {
                    found.kind = ControlKind::ScreenBrake;
                    found.object = &button->gameObject();
                }
            }
            // Returned even with kind None: any element hit here, such as another button, hides
            // the lever behind it.
            return found; // the interface is on top of the world
        }
    }
    tl::GameObject* touched =
        game::cabControlUnderPointer(m_engine, tl::Camera::current(m_engine), screen);
    // Without this test a lever whose colliders remain while its model is not drawn would count as
    // visible.
    if (!touched || !drawn(*touched)) return found;
    if (touched->getComponent<game::AccelLiver>()) found.kind = ControlKind::CabThrottle;
    if (touched->getComponent<game::Break3D>()) found.kind = ControlKind::CabBrake;
    // The object is set only together with a kind, so a result of None carries a null object.
    if (found.kind != ControlKind::None) found.object = touched;
    return found;
}

void ScreenControls::scan() {
    // Stamped whether or not the scan finds anything, so a fruitless search also holds off the
    // next one.
    m_scannedFrame = m_engine.time().frameCount();
    const glm::vec2 size = m_engine.system<tl::Input>().screenSize();
    const Regions regions = candidates(m_engine);
    glm::vec2 sum[2]{};
    int count[2]{};
    FoundControl first[2];
    // Points sit in the middle of the grid's cells: on a 1280 by 800 screen x runs 10, 30, up to
    // 1270 and y up to 790, at most 2560 points. The box test comes before at() because at() casts
    // rays.
    for (float y = kGridStep / 2; y < size.y; y += kGridStep)
        for (float x = kGridStep / 2; x < size.x; x += kGridStep) {
            if (!regions.contain({x, y})) continue;
            const FoundControl f = at({x, y});
            const bool throttle =
                f.kind == ControlKind::ScreenThrottle || f.kind == ControlKind::CabThrottle;
            const bool brake =
                f.kind == ControlKind::ScreenBrake || f.kind == ControlKind::CabBrake;
            if (!throttle && !brake) continue;
            const int i = throttle ? 0 : 1;
            if (count[i] == 0) first[i] = f;
            // The first object found speaks for its group, and points showing another object of
            // that group are left out. Mixing two objects would put the average somewhere between
            // them.
            if (f.object != first[i].object) continue;
            sum[i] += f.at;
            ++count[i];
        }
    auto result = [&](int i) -> std::optional<FoundControl> {
        if (count[i] == 0) return std::nullopt;
        // The middle of the points that show it, if it shows there too (a round knob, a lever).
        FoundControl middle = at(sum[i] / static_cast<float>(count[i]));
        // Hits at x 110, 130 and 150 on one row average to 130. If something covers that point, or
        // the shape is hollow there, the first hit is returned, which is known to show the
        // control.
        return middle.object == first[i].object ? middle : first[i];
    };
    m_throttle = result(0);
    m_brake = result(1);
}

std::optional<FoundControl> ScreenControls::find(bool throttle) {
    // A reference to the member, so the reset below clears the stored place and the last line
    // returns what scan() has just written.
    std::optional<FoundControl>& last = throttle ? m_throttle : m_brake;
    if (last) {
        const FoundControl now = at(last->at);
        // Kind and object must both match; the stored object is compared, not used.
        if (now.kind == last->kind && now.object == last->object) return now;
        last.reset();
    }
    // After a scan at frame 100, a control lost at frame 110 is reported as absent until frame
    // 115. Throttle and brake share the stamp, since one scan refreshes both. Its start value of
    // -1000 lets the very first call scan.
    if (m_engine.time().frameCount() - m_scannedFrame >= kFramesBetweenScans) scan();
    return last;
}

} // namespace tools
