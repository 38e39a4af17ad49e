#pragma once
// A world with one canvas on a screen of a chosen size, and helpers to place elements and
// drive the mouse and fingers a frame at a time.
#include <string>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace testing_support {

class UiWorld : public World {
  public:
    explicit UiWorld(int width = 1280, int height = 800) {
        input().setScreenSize(width, height);
        canvasObject = object("Canvas");
        canvas = canvasObject->addComponent<tl::Canvas>();
    }
    tl::Input& input() { return engine.system<tl::Input>(); }
    tl::UiEvents& ui() { return engine.system<tl::UiEvents>(); }

    /// An element pinned at `anchor` of its parent (pivot there too), `size` canvas units.
    tl::GameObject* element(const std::string& name, tl::GameObject* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, bool withImage = true) {
        tl::GameObject* o = object(name, parent ? parent : canvasObject);
        o->addComponent<tl::RectTransform>(
            [&](tl::RectTransform& r) { r.place(anchor, position, size); });
        if (withImage) o->addComponent<tl::Image>();
        return o;
    }
    /// A centred element, `size` canvas units, `position` from the parent's centre.
    tl::GameObject* box(const std::string& name, glm::vec2 position, glm::vec2 size,
                        tl::GameObject* parent = nullptr) {
        return element(name, parent, glm::vec2(0.5f), position, size);
    }

    void move(float x, float y) {
        input().pointerMove(x, y);
        frames(1);
    }
    void press(float x, float y) {
        input().pointerDown(x, y);
        frames(1);
    }
    void release(float x, float y) {
        input().pointerUp(x, y);
        frames(1);
    }
    void click(float x, float y) {
        press(x, y);
        release(x, y);
    }

    tl::GameObject* canvasObject = nullptr;
    tl::Canvas* canvas = nullptr;
};

/// Writes every pointer event it gets as "label:event".
class PointerRecorder : public tl::Behaviour<PointerRecorder> {
  public:
    Journal* journal = nullptr;
    std::string label;
    void onPointerEnter(const tl::PointerEventData&) override { note("enter"); }
    void onPointerExit(const tl::PointerEventData&) override { note("exit"); }
    void onPointerDown(const tl::PointerEventData&) override { note("down"); }
    void onPointerUp(const tl::PointerEventData&) override { note("up"); }
    void onPointerClick(const tl::PointerEventData&) override { note("click"); }
    void onDrag(const tl::PointerEventData&) override { note("drag"); }

  private:
    void note(const char* what) { journal->push_back(label + ":" + what); }
};

inline PointerRecorder* recordPointer(tl::GameObject* o, Journal& j, std::string label) {
    return o->addComponent<PointerRecorder>([&](PointerRecorder& r) {
        r.journal = &j;
        r.label = std::move(label);
    });
}

} // namespace testing_support
