#pragma once
/// Value tweens: move, rotate, scale, punch, path and value tweens of scene objects, advanced by
/// the `Tweens` subsystem once a frame after the components' update, routines and delayed calls.
///
///   tl::tweenMove(obj, target, 0.5f).setDelay(0.2f).setEase(tl::Ease::OutQuad).onComplete([&] {
///   ... }); tl::tweenPath(car, waypoints, 20.0f).setOrientToPath().setEase(tl::Ease::Linear)
///       .setLoop(tl::LoopType::PingPong);
///   tl::tweenValue(fader, 1.0f, 0.0f, 0.8f, [this](float a) { setAlpha(a);
///   }).setEase(tl::Ease::Linear);
///
/// Rules, the same for every kind:
/// - Defaults: duration 1 s (kDefaultTweenDuration), ease out-expo (kDefaultEase), no delay, no
///   loop, game time.
/// - Timing: a tween made during a frame first advances in the next frame, by that frame's
///   time; it starts when its delay has passed and ends at the first frame at or after
///   delay + duration (times the loops). Game-time tweens advance by the scaled frame time and
///   stand still at time scale 0; real-time tweens (setRealTime) by the unscaled frame time.
///   The delay is in the tween's own time and comes once, before the first pass.
/// - "To" tweens (move, rotate, scale, path) take their start from the object when the delay
///   ends, so they start from wherever the object then is. "From" tweens put the object at the
///   "from" value at once, when made, and end at the value the object had then; they hold the
///   object at "from" during their delay.
/// - Kinds and replacement: a new tween on an object first drops every tween of the same kind
///   on that object that has not finished (still in its delay or running); a dropped tween never
///   completes and leaves the object where it is. The kinds:
///     Move   move and move-from, world and local, and path moves
///     Rotate rotate to (Euler degrees or quaternion, world or local) and rotate by an angle
///     Scale  scale to and scale-from
///     Punch  punch rotation
///     Value  value tweens; those of the same object replace each other only when they share
///            a channel name ("value" unless given; colour and alpha tweens use "color")
///   Tweens of different kinds run side by side. An oriented path tween (Move) also writes the
///   rotation; beside a Rotate tween, the one made later wins each frame.
/// - Loops: LoopType::None plays once. Restart plays start to end `count` times; PingPong plays
///   start to end and back `count` times (a round trip each), ending at the start; the way back
///   retraces the eased curve backwards in time. count -1 repeats for ever (and never completes).
/// - Completion: when the last pass ends the object gets its end value, then the completion
///   function runs, then the completion method (by name, through the component's method table;
///   a name the component does not have reaches nothing; a destroyed component is skipped).
///   Completion code may start, replace or cancel tweens freely; tweens it starts first advance
///   next frame.
/// - Lifetime: a tween holds its object by Ref and is dropped silently once the object is
///   destroyed (also with bindTo: once that component is destroyed). Tweens go on while their
///   object is inactive. An exception thrown from a setter or completion call is logged as an
///   error line and drops that tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"

namespace tl {

class Engine;
class GameObject;
class Component;

enum class LoopType { None, Restart, PingPong };
enum class TweenKind { Move, Rotate, Scale, Punch, Value };

using TweenId = std::uint64_t;

inline constexpr float kDefaultTweenDuration = 1.0f;
inline constexpr Ease kDefaultEase = Ease::OutExpo;
inline constexpr std::string_view kValueChannel = "value";
inline constexpr std::string_view kColorChannel = "color";

/// What a tween does to its object; the tween supplies the timing. Custom tweens (a material's
/// colour, a light's intensity) implement this and go through Tweens::start.
class TweenAction {
  public:
    virtual ~TweenAction() = default;
    /// Once, when the delay has passed: read the start values of a "to" tween.
    virtual void begin(GameObject& object) { (void)object; }
    /// Puts the object at linear progress t of the current pass, eased = ease(t). `forward` is
    /// false on the way back of a ping-pong (t then runs from 1 to 0).
    virtual void apply(GameObject& object, float t, float eased, bool forward) = 0;
};

class Tweens;

/// Names one tween for setting it up and cancelling it. Calls on a tween that has ended, been
/// cancelled or replaced do nothing. Set a tween up in the frame that made it; a handle must not
/// outlive its engine.
class TweenHandle {
  public:
    TweenHandle() = default;

    TweenHandle& setDelay(float seconds);
    TweenHandle& setDuration(float seconds);
    TweenHandle& setEase(Ease ease);
    /// count: plays (Restart) or round trips (PingPong); -1 for ever. Ignored for None.
    TweenHandle& setLoop(LoopType type, int count = -1);
    /// Real time: advances by unscaled frame time, also while the game is paused.
    TweenHandle& setRealTime(bool realTime = true);
    /// Path tweens: turn the object's forward (+Z) along the direction of travel.
    TweenHandle& setOrientToPath(bool orient = true);
    /// Path tweens: turn the object's forward along the direction of travel seen from above,
    /// keeping it upright however steeply the path climbs (people walking up a step).
    TweenHandle& setOrientToPathUpright();
    /// Path tweens: Catmull-Rom (default) or straight lines through the points.
    TweenHandle& setPathMode(PathMode mode);
    /// Runs when the tween completes (never for endless loops).
    TweenHandle& onComplete(std::function<void()> fn);
    /// Calls the named method of `target` when the tween completes.
    TweenHandle& onComplete(Component& target, std::string_view method);
    /// Drops the tween once `owner` is destroyed (for setters that reach into a component).
    TweenHandle& bindTo(Component& owner);

    TweenId id() const { return m_id; }
    /// Waiting for its delay or running.
    bool running() const;
    void cancel();

  private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, TweenId id) : m_tweens(tweens), m_id(id) {}
    template <class Fn> TweenHandle& edit(Fn&& fn);

    Tweens* m_tweens = nullptr;
    TweenId m_id = 0;
};

class Tweens final : public EngineSystem {
  public:
    explicit Tweens(Engine& engine);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Starts a tween of `action` on `object`, first dropping the object's unfinished tweens
    /// of the same kind (and, for Value, the same channel).
    TweenHandle start(GameObject& object, TweenKind kind, std::unique_ptr<TweenAction> action,
                      std::string_view channel = {});

    void cancel(TweenId id);
    /// Every tween of the object, or those of one kind.
    void cancelAll(const GameObject& object);
    void cancelAll(const GameObject& object, TweenKind kind);
    void cancelAll();

    bool isRunning(TweenId id) const;
    bool isTweening(const GameObject& object) const;
    bool isTweening(const GameObject& object, TweenKind kind) const;
    /// Tweens waiting for their delay or running.
    std::size_t count() const;

    void afterUpdate() override;

  private:
    friend class TweenHandle;
    struct Tween;

    Tween* find(TweenId id) const;
    template <class Pred> void drop(Pred&& pred);
    /// Advances one tween by its frame time; true when it has just finished.
    bool advance(Tween& tween);
    void complete(Tween& tween);

    Engine& m_engine;
    std::vector<std::unique_ptr<Tween>> m_active;
    std::vector<std::unique_ptr<Tween>> m_pending; // made since the last pass
    TweenId m_nextId = 1;
};

// ---- Transform tweens -----------------------------------------------------------------------

/// Moves to a world position / a local position.
TweenHandle tweenMove(GameObject& object, const glm::vec3& to,
                      float duration = kDefaultTweenDuration);
TweenHandle tweenMoveLocal(GameObject& object, const glm::vec3& to,
                           float duration = kDefaultTweenDuration);
/// Puts the object at `from` now and moves it back to where it is.
TweenHandle tweenMoveFrom(GameObject& object, const glm::vec3& from,
                          float duration = kDefaultTweenDuration);
TweenHandle tweenMoveLocalFrom(GameObject& object, const glm::vec3& from,
                               float duration = kDefaultTweenDuration);
/// Moves through the points (world / local positions), starting at the first: see TweenPath.
/// With setOrientToPath the object faces along the path.
TweenHandle tweenPath(GameObject& object, std::vector<glm::vec3> points,
                      float duration = kDefaultTweenDuration);
TweenHandle tweenPathLocal(GameObject& object, std::vector<glm::vec3> points,
                           float duration = kDefaultTweenDuration);

/// Turns to a world / local rotation by the shorter way (spherical interpolation).
TweenHandle tweenRotate(GameObject& object, const glm::vec3& eulerDegrees,
                        float duration = kDefaultTweenDuration);
TweenHandle tweenRotate(GameObject& object, const glm::quat& to,
                        float duration = kDefaultTweenDuration);
TweenHandle tweenRotateLocal(GameObject& object, const glm::vec3& eulerDegrees,
                             float duration = kDefaultTweenDuration);
TweenHandle tweenRotateLocal(GameObject& object, const glm::quat& to,
                             float duration = kDefaultTweenDuration);
/// Turns by `degrees` (any size, sign gives the sense) about an axis of the object's own
/// (Space::Self) or of the world's.
TweenHandle tweenRotateBy(GameObject& object, const glm::vec3& axis, float degrees,
                          float duration = kDefaultTweenDuration, Space space = Space::Self);

/// Scales (local scale) to `to` / from `from` back to the present scale.
TweenHandle tweenScale(GameObject& object, const glm::vec3& to,
                       float duration = kDefaultTweenDuration);
TweenHandle tweenScaleFrom(GameObject& object, const glm::vec3& from,
                           float duration = kDefaultTweenDuration);

/// A decaying shake of the local rotation that returns to the start: the offset, in Euler
/// degrees about the local axes, is amount × sin(2π × 10/3 × t) × (1 − eased). The ease sets
/// the decay: the default out-expo gives the classic 2^(−10t) punch, linear a steady fade.
TweenHandle tweenPunchRotation(GameObject& object, const glm::vec3& amountDegrees,
                               float duration = kDefaultTweenDuration);

// ---- Value tweens ---------------------------------------------------------------------------

namespace detail {
template <class V> class ValueAction final : public TweenAction {
  public:
    ValueAction(V from, V to, std::function<void(const V&)> set)
        : m_from(from), m_to(to), m_set(std::move(set)) {}
    void apply(GameObject&, float, float eased, bool) override {
        if (m_set) m_set(m_from * (1.0f - eased) + m_to * eased);
    }

  private:
    V m_from, m_to;
    std::function<void(const V&)> m_set;
};
Tweens& tweensOf(GameObject& object);
} // namespace detail

/// A value from `from` to `to`, handed to `set` every frame (float, glm::vec2/3/4, or any type
/// with + and * by float). Bound to `object`: dropped when it is destroyed.
template <class V>
TweenHandle tweenValue(GameObject& object, const V& from, const V& to, float duration,
                       std::type_identity_t<std::function<void(const V&)>> set,
                       std::string_view channel = kValueChannel) {
    return detail::tweensOf(object)
        .start(object, TweenKind::Value,
               std::make_unique<detail::ValueAction<V>>(from, to, std::move(set)), channel)
        .setDuration(duration);
}

/// A colour (r, g, b, a) / an alpha, on the "color" channel: a fade replaces a running colour
/// tween of the object and the other way round.
TweenHandle tweenColor(GameObject& object, const glm::vec4& from, const glm::vec4& to,
                       float duration, std::function<void(const glm::vec4&)> set);
TweenHandle tweenAlpha(GameObject& object, float from, float to, float duration,
                       std::function<void(float)> set);

} // namespace tl
