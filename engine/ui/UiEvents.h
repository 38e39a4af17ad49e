#pragma once
/// The interface's event system: each frame, after the input, it lays out every canvas, finds
/// the element under each pointer (the mouse is pointer -1, each finger its touch id) and
/// sends pointer events to the components of the elements concerned.
///
/// Layout is kept, not redone each frame: elements are laid out again (top-down, as a whole)
/// only in a frame after something that can move them changed (see layoutGeneration), and the
/// drawing order is kept until the hierarchy changes. Hit tests run only for pointers that exist.
///
/// Hit test: the topmost active, enabled Graphic with raycastTarget whose placed rectangle
/// holds the point; canvases by sort order, then within a canvas the last drawn (later
/// siblings, children over parents) first. Events go to the nearest object, from the hit
/// element up to the root, with a component that handles them (Component::pointerHooks):
///   enter / exit  every object entering or leaving the chain under the pointer
///   down          on the press, to the nearest handler of down, up or click (the press target)
///   drag          each frame the held pointer moves, to the nearest drag handler of the press;
///                 when that is not the press target, only once the pointer has travelled the
///                 drag threshold, and the press target then gets its up and loses the click
///   up            on the release, to the press target
///   click         after the up, when the element under the pointer has the same click
///                 handler as the press target and the press was not cancelled
/// A finger exists from its first to its last frame: it enters on touching and exits after
/// lifting. Events are only delivered to components active and enabled at that moment.
#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class Input;
class GameObject;
class Graphic;
class Canvas;
struct PointerEventData;

class UiEvents : public EngineSystem {
  public:
    explicit UiEvents(Engine& engine);

    /// Screen pixels a press must travel before a drag handled by another object than the
    /// press target takes the press over (10 by default); ≥ 0.
    float dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(float pixels);

    /// Whether the pointer was over an interface element when the events were last processed
    /// (this frame's, from `update` on). False for a pointer that does not exist.
    bool isPointerOverUi(int pointerId) const;
    /// The same for the input's primary pointer.
    bool isPointerOverUi() const;

    /// The topmost element that catches the pointer at a screen point (pixels), or null.
    GameObject* raycast(glm::vec2 screen) const;
    /// Every active canvas, in drawing order (sort order, then the order they were found).
    std::vector<Canvas*> canvasesInDrawOrder() const;
    /// Every active, enabled Graphic of the active canvases, back to front.
    std::vector<Graphic*> graphicsInDrawOrder() const;

    /// A number that changes whenever the layout of any element may have changed: the
    /// hierarchy changed (Engine::hierarchyVersion), the screen size changed, or an element's
    /// or canvas's layout setting changed (layoutChanged). Within one generation an element's
    /// rectangle, and the placement the layout gives it, stay the same.
    std::uint64_t layoutGeneration() const;
    /// An element's anchors, pivot or size, or a canvas's scaling or order, changed.
    void layoutChanged() { ++m_layoutGeneration; }

    void beforeUpdate() override;

  private:
    struct PointerState {
        glm::vec2 position{0.0f};
        Ref<GameObject> hovered;
        std::vector<Ref<GameObject>> entered; // the hovered element and its parents, deepest first
        bool pressed = false;
        glm::vec2 pressPosition{0.0f};
        Ref<GameObject> pressedObject;
        Ref<GameObject> pressTarget;
        Ref<GameObject> dragTarget;
        bool eligibleForClick = false;
        bool dragging = false;
    };
    struct PointerInput {
        int id;
        glm::vec2 position;
        bool pressed;
        bool released;
        bool canceled;
    };

    GameObject* raycastIn(const std::vector<Graphic*>& graphics, glm::vec2 screen) const;
    /// Brings the kept canvas and graphic lists up to the current generation.
    void refreshLists() const;
    void layoutCanvases();
    void process(const PointerInput& in, PointerState& state,
                 const std::vector<Graphic*>& graphics);
    void hover(PointerState& state, GameObject* hit, const PointerEventData& data);
    PointerEventData eventData(int id, const PointerState& state, glm::vec2 delta) const;
    void deliver(GameObject* target, unsigned hook, const PointerEventData& data);

    Engine& m_engine;
    Input& m_input;
    float m_dragThreshold = 10.0f;
    std::map<int, PointerState> m_pointers;

    // Layout generations: what was seen of the hierarchy and the screen, and the number.
    mutable std::uint64_t m_layoutGeneration = 1;
    mutable std::uint64_t m_seenHierarchy = ~std::uint64_t{0};
    mutable glm::vec2 m_seenScreen{-1.0f};
    std::uint64_t m_laidOutAt = 0; // the generation of the last whole layout
    // The drawing order as of generation m_listsAt.
    mutable std::uint64_t m_listsAt = 0;
    mutable std::vector<Canvas*> m_canvases;
    mutable std::vector<Graphic*> m_graphics;
};

} // namespace tl
