#pragma once
/// One pop-up on the screen at a time.
///
/// An object carrying a `PopUp` joins the engine's `PopUpQueue` when it becomes active in the
/// hierarchy and leaves it when it goes inactive or is destroyed. Only the first pop-up of the
/// queue is seen: the others stay active (their components run and the game's rules see them
/// open) but are neither drawn nor hit by the pointer until every pop-up that asked before
/// them has closed. So pop-ups open one after the other, in the order they were asked for,
/// whatever canvas they are on and whatever scene they belong to, and code that shows and
/// hides panels needs nothing beyond the mark on the panel's root.
///
/// Screens a player opens himself (the quit dialog, the settings page) are not marked: they
/// answer a key or a button of the page and show over whatever is up.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class GameObject;

/// The mark of a pop-up's root object.
class PopUp : public Behaviour<PopUp> {
  public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

class PopUpQueue : public EngineSystem {
  public:
    explicit PopUpQueue(Engine& engine);

    /// The pop-up on the screen (the first of the queue), or null.
    GameObject* shown() const;
    /// Pop-ups open in the game's eyes, the shown one first, then the waiting ones in order.
    std::vector<GameObject*> open() const;
    /// Whether any pop-up waits behind the shown one.
    bool anyWaiting() const;
    /// Whether `object` is a pop-up waiting for its turn (open, not shown).
    bool isWaiting(const GameObject& object) const;
    /// Whether `object` or one of its parents is a waiting pop-up: what the player cannot see
    /// or touch.
    bool hides(const GameObject& object) const;
    /// `hides` through the engine's queue; false when the engine has none.
    static bool hiddenInQueue(Engine& engine, const GameObject& object);

  private:
    friend class PopUp;
    void join(PopUp& popUp);
    void leave(PopUp& popUp);

    Engine& m_engine;
    std::vector<Ref<PopUp>> m_open;
};

} // namespace tl
