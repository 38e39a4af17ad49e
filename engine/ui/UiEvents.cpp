/*
 * Turns each frame's mouse and touch input into pointer events for interface elements, and keeps
 * the canvas lists and layout this needs. beforeUpdate() lays out the canvases, gathers the
 * pointers present, drops the state of those gone and runs process() on the rest. That finds the
 * topmost element under the pointer, updates hovering, then handles press, drag and release, with
 * deliver() calling the components. The lists and the layout are each tied to a generation number
 * and are redone only when it has moved on. Handlers may change the hierarchy, so targets are held
 * as references and checked again at delivery.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/RectTransform.h"

// Index of this file:
// [SECTION] Handlers
// [SECTION] Canvases, draw order and ray casts
// [SECTION] Delivering pointer events
// [SECTION] The frame

namespace tl {

namespace {

// [SECTION] Handlers

const char* hookName(unsigned hook) {
    switch (hook) {
    case kHookPointerEnter:
        return "onPointerEnter";
    case kHookPointerExit:
        return "onPointerExit";
    case kHookPointerDown:
        return "onPointerDown";
    case kHookPointerUp:
        return "onPointerUp";
    case kHookPointerClick:
        return "onPointerClick";
    default:
        return "onDrag";
    }
}

// The hooks are bits, so a caller can ask for several at once and a match on one is enough.
bool handles(const Component& c, unsigned hooks) {
    return !c.destroyQueued() && c.isActiveAndEnabled() && (c.pointerHooks() & hooks) != 0;
}

/// The nearest object, from `from` up to the root, with a component handling one of `hooks`.
GameObject* handlerFor(GameObject* from, unsigned hooks) {
    // A press on a label inside a button thus reaches the button when the label itself handles
    // none of the hooks.
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (handles(*c, hooks)) return o;
    return nullptr;
}

// Visits a parent before its children and siblings in their order, which is the order of drawing.
// A skipped child takes everything below it out of the visit.
template <class Visit>
void visitBelowCanvas(GameObject& object, bool includeInactive, Visit&& visit,
                      const PopUpQueue* waiting = nullptr) {
    for (GameObject* child : object.children()) {
        if (!includeInactive && !child->activeSelf()) continue;
        // A canvas further down is a layer of its own, visited on its own turn.
        if (child->getComponent<Canvas>()) continue;
        if (waiting && waiting->isWaiting(*child)) continue;
        visit(*child);
        visitBelowCanvas(*child, includeInactive, visit, waiting);
    }
}

} // namespace

UiEvents::UiEvents(Engine& engine) : m_engine(engine), m_input(engine.system<Input>()) {}

// [SECTION] Canvases, draw order and ray casts

void UiEvents::setDragThreshold(float pixels) {
    if (!std::isfinite(pixels) || pixels < 0.0f)
        throw std::invalid_argument(
            "UiEvents: the drag threshold must be a finite, non-negative number of pixels");
    m_dragThreshold = pixels;
}

// Answers from the hit found when the pointer was last processed, without a new ray cast; the
// active check covers an object hidden since.
bool UiEvents::isPointerOverUi(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return false;
    const GameObject* hovered = it->second.hovered.get();
    return hovered && hovered->activeInHierarchy();
}

bool UiEvents::isPointerOverUi() const {
    return isPointerOverUi(m_input.primaryPointerId());
}

// Hierarchy and screen size are compared on each call, so several changes between two calls
// advance the number only once here.
std::uint64_t UiEvents::layoutGeneration() const {
    const std::uint64_t hierarchy = m_engine.hierarchyVersion();
    const glm::vec2 screen = m_input.screenSize();
    if (hierarchy != m_seenHierarchy || screen != m_seenScreen) {
        m_seenHierarchy = hierarchy;
        m_seenScreen = screen;
        ++m_layoutGeneration;
    }
    return m_layoutGeneration;
}

void UiEvents::refreshLists() const {
    const std::uint64_t generation = layoutGeneration();
    if (m_listsAt == generation) return;
    m_canvases = m_engine.findObjectsOfType<Canvas>();
    std::erase_if(m_canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    // Canvases with equal sort order keep the order in which they were found.
    std::stable_sort(m_canvases.begin(), m_canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    m_graphics.clear();
    // Pop-ups waiting their turn are neither drawn nor hit. The queue changes only as pop-ups
    // are enabled, disabled or destroyed, which are hierarchy changes.
    const PopUpQueue* queue = m_engine.findSystem<PopUpQueue>();
    // With nothing waiting, a null queue spares the test on each object below.
    if (queue && !queue->anyWaiting()) queue = nullptr;
    for (Canvas* canvas : m_canvases) {
        // A canvas nested in a waiting pop-up is visited on its own turn, so skipping the pop-up's
        // subtree does not cover it; hides() checks its parents too.
        if (queue && queue->hides(canvas->gameObject())) continue;
        visitBelowCanvas(
            canvas->gameObject(), false,
            [&](GameObject& o) {
                for (const auto& c : o.components())
                    if (auto* g = componentAs<Graphic>(c.get());
                        g && !g->destroyQueued() && g->isActiveAndEnabled())
                        m_graphics.push_back(g);
            },
            queue);
    }
    m_listsAt = generation;
}

std::vector<Canvas*> UiEvents::canvasesInDrawOrder() const {
    refreshLists();
    return m_canvases;
}

std::vector<Graphic*> UiEvents::graphicsInDrawOrder() const {
    refreshLists();
    return m_graphics;
}

GameObject* UiEvents::raycastIn(const std::vector<Graphic*>& graphics, glm::vec2 screen) const {
    // The last drawn graphic lies on top, so the search runs from the end and the first match
    // wins.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        // The list may be older than handlers that already ran this frame, so the active state is
        // checked again.
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        const RectTransform* rt = g->gameObject().getComponent<RectTransform>();
        if (rt && rt->containsScreenPoint(screen)) return &g->gameObject();
    }
    return nullptr;
}

GameObject* UiEvents::raycast(glm::vec2 screen) const {
    return raycastIn(graphicsInDrawOrder(), screen);
}

void UiEvents::layoutCanvases() {
    refreshLists();
    // A canvas object moved by anyone is put back over the screen (it costs a comparison).
    for (Canvas* canvas : m_canvases)
        canvas->refresh();
    // Read after the refreshes, so that if they advance the generation, the new one is recorded.
    const std::uint64_t generation = layoutGeneration();
    if (m_laidOutAt == generation) return;
    // Inactive objects and waiting pop-ups are laid out as well, unlike in refreshLists(). Parents
    // are visited first, as layout() requires.
    for (Canvas* canvas : m_canvases)
        visitBelowCanvas(canvas->gameObject(), true, [&](GameObject& o) {
            if (const RectTransform* rt = o.getComponent<RectTransform>()) rt->layoutAt(generation);
        });
    m_laidOutAt = generation;
}

// [SECTION] Delivering pointer events

PointerEventData UiEvents::eventData(int id, const PointerState& state, glm::vec2 delta) const {
    // The object pointers are read from the references at this moment, so process() builds the
    // data again after changing the state.
    PointerEventData data;
    data.pointerId = id;
    data.position = state.position;
    data.delta = delta;
    data.pressPosition = state.pressed ? state.pressPosition : state.position;
    data.pressedObject = state.pressed ? state.pressedObject.get() : nullptr;
    data.currentObject = state.hovered.get();
    data.dragging = state.dragging;
    return data;
}

void UiEvents::deliver(GameObject* target, unsigned hook, const PointerEventData& data) {
    // An earlier handler may have destroyed or hidden the target, which then gets no event.
    if (!target || !target->activeInHierarchy()) return;
    const auto& components = target->components();
    // A handler may add components to this object, so the loop reads the size at each step and
    // holds no iterator.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Tested just before the call, since the previous component's handler may have disabled
        // this one.
        if (!handles(c, hook)) continue;
        try {
            switch (hook) {
            case kHookPointerEnter:
                c.onPointerEnter(data);
                break;
            case kHookPointerExit:
                c.onPointerExit(data);
                break;
            case kHookPointerDown:
                c.onPointerDown(data);
                break;
            case kHookPointerUp:
                c.onPointerUp(data);
                break;
            case kHookPointerClick:
                c.onPointerClick(data);
                break;
            case kHookDrag:
                c.onDrag(data);
                break;
            default:
                break;
            }
        } catch (...) {
            // The catch sits inside the loop, so once the engine has taken the report the
            // remaining components still get the event.
            m_engine.reportException(std::string(hookName(hook)) + " on " + target->name(), &c);
        }
    }
}

// An object counts as entered while the pointer is over it or anything below it. Moving from one
// button to another in the same panel sends an exit to the first and an enter to the second, and
// the panel hears nothing.
void UiEvents::hover(PointerState& state, GameObject* hit, const PointerEventData& data) {
    std::vector<GameObject*> chain;
    for (GameObject* o = hit; o; o = o->parent())
        chain.push_back(o);
    const std::vector<Ref<GameObject>> before = std::move(state.entered);
    state.entered.clear();
    for (GameObject* o : chain)
        state.entered.emplace_back(o);

    // Exits go out before enters, both from the innermost object outwards.
    for (const Ref<GameObject>& old : before)
        if (GameObject* o = old.get(); o && std::find(chain.begin(), chain.end(), o) == chain.end())
            deliver(o, kHookPointerExit, data);
    for (GameObject* o : chain)
        if (std::none_of(before.begin(), before.end(),
                         [&](const Ref<GameObject>& r) { return r.get() == o; }))
            deliver(o, kHookPointerEnter, data);
}

void UiEvents::process(const PointerInput& in, PointerState& state,
                       const std::vector<Graphic*>& graphics) {
    // Taken before the stored position is overwritten; a new pointer starts with its own position
    // stored, so its first delta is zero.
    const glm::vec2 delta = in.position - state.position;
    state.position = in.position;
    GameObject* hit = raycastIn(graphics, in.position);
    state.hovered = hit;
    hover(state, hit, eventData(in.id, state, delta));

    // The frame that starts a press does not also drag, even if the pointer moved in it.
    if (in.pressed && !state.pressed) {
        state.pressed = true;
        state.pressPosition = in.position;
        state.pressedObject = hit;
        // Any of the three hooks claims the press: an object that handles clicks alone is still
        // found, and deliver() skips the down event for it.
        state.pressTarget = handlerFor(hit, kHookPointerDown | kHookPointerUp | kHookPointerClick);
        state.dragTarget = handlerFor(hit, kHookDrag);
        state.eligibleForClick = true;
        state.dragging = false;
        deliver(state.pressTarget.get(), kHookPointerDown, eventData(in.id, state, delta));
    } else if (state.pressed && delta != glm::vec2(0.0f) && state.dragTarget) {
        if (!state.dragging) {
            // A drag handled where the press is handled starts at once (a slider, a joystick);
            // one handled elsewhere (a list under a button) waits for a deliberate move.
            const bool sameTarget = !state.pressTarget || state.pressTarget == state.dragTarget;
            // With a threshold of 10 pixels, a press at (100, 100) becomes a drag at (106, 108),
            // where the distance is exactly 10.
            if (sameTarget || glm::length(in.position - state.pressPosition) >= m_dragThreshold) {
                state.dragging = true;
                if (!sameTarget) {
                    // The drag takes the press over: the pressed object gets its up event now, and
                    // clearing the target prevents a second one, and a click, on release.
                    deliver(state.pressTarget.get(), kHookPointerUp,
                            eventData(in.id, state, delta));
                    state.pressTarget = nullptr;
                    state.eligibleForClick = false;
                }
            }
        }
        // The frame that starts the drag already delivers its movement.
        if (state.dragging)
            deliver(state.dragTarget.get(), kHookDrag, eventData(in.id, state, delta));
    }

    // Not an else branch: a press and release reported in the same frame must give down, up and
    // possibly click in one pass.
    if (in.released && state.pressed) {
        // Built before the state is cleared, so the up and click handlers still see the pressed
        // object and whether it was dragged.
        const PointerEventData data = eventData(in.id, state, delta);
        GameObject* target = state.pressTarget.get();
        deliver(target, kHookPointerUp, data);
        // The release must lead to the same handler as the press, not hit the same object:
        // pressing a button's label and releasing over its icon still clicks. A drag handled by
        // the press target itself does not rule out the click.
        if (target && state.eligibleForClick && !in.canceled &&
            handlerFor(hit, kHookPointerClick) == target)
            deliver(target, kHookPointerClick, data);
        state.pressed = false;
        state.dragging = false;
        state.pressedObject = state.pressTarget = state.dragTarget = nullptr;
    }
    // A lifted finger is gone: it leaves whatever it was over.
    if (in.released && in.id != Input::kMousePointerId) {
        const PointerEventData data = eventData(in.id, state, delta);
        for (const Ref<GameObject>& old : std::vector<Ref<GameObject>>(std::move(state.entered)))
            deliver(old.get(), kHookPointerExit, data);
        state.entered.clear();
    }
}

// [SECTION] The frame

void UiEvents::beforeUpdate() {
    ProfileScope phase(m_engine.profile(), FramePhase::Interface);
    layoutCanvases();

    std::vector<PointerInput> inputs;
    const MouseState& mouse = m_input.mouse();
    if (mouse.present)
        inputs.push_back({Input::kMousePointerId, mouse.position, mouse.pressedThisFrame,
                          mouse.releasedThisFrame, false});
    for (int i = 0; i < m_input.touchCount(); ++i) {
        const Touch& t = m_input.getTouch(i);
        // A canceled touch also ends the press, but its separate flag keeps the release from
        // clicking.
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        inputs.push_back({t.id, t.position, t.phase == TouchPhase::Began, ended,
                          t.phase == TouchPhase::Canceled});
    }
    // A lifted finger is still reported in its last frame, so its state is dropped one frame
    // later. This runs before the early return, so states go even when no pointer is left.
    std::erase_if(m_pointers, [&](const auto& entry) {
        return std::none_of(inputs.begin(), inputs.end(),
                            [&](const PointerInput& in) { return in.id == entry.first; });
    });

    if (inputs.empty()) return;
    // A copy: pointer events may change the hierarchy, and with it the kept list.
    const std::vector<Graphic*> graphics = graphicsInDrawOrder();
    for (const PointerInput& in : inputs) {
        auto [it, added] = m_pointers.try_emplace(in.id);
        // A finger id can come back in the frame after it lifted: a new finger, a new state.
        if (added || (in.pressed && in.id != Input::kMousePointerId)) {
            // Storing the position first keeps the first delta from being a jump from the origin.
            // The mouse keeps its state across presses, or the objects it is already over would be
            // entered again.
            it->second = PointerState{};
            it->second.position = in.position;
        }
        process(in, it->second, graphics);
    }
}

} // namespace tl
