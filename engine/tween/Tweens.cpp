/*
 * Runs timed changes on game objects. A tween pairs timing settings with a TweenAction; once a
 * frame afterUpdate() advances each one and passes the eased progress to its action. New tweens
 * wait in m_pending until the next pass, and cancelling only marks a tween dead, so m_active stays
 * unchanged while completion code runs. A TweenHandle keeps an id and looks its tween up for each
 * edit, so it does nothing once the tween has ended. The move, rotate, scale and punch functions
 * choose an action and go through startOn().
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

// Index of this file:
// [SECTION] Actions: move, scale, rotate, punch, path
// [SECTION] Tweens
// [SECTION] TweenHandle
// [SECTION] Free functions

namespace tl {

// [SECTION] Actions: move, scale, rotate, punch, path

namespace {

// Frame times are floats summed into a double; this keeps a tween that is due "now" from
// slipping a frame on rounding.
constexpr double kTimeEpsilon = 1e-5;
// Full swings over a whole punch, so one swing takes 0.3 of the duration.
constexpr float kPunchCycles = 10.0f / 3.0f;

// Does not clamp e, so overshooting curves carry through: from 0 to 10 at e = 1.1 gives 11.
template <class V> V mixEnds(const V& from, const V& to, float e) {
    return from * (1.0f - e) + to * e; // exact at both ends
}

// Moves in a straight line in local or world space. Without a given start, begin() reads it from
// the object once the delay is over, so movement during the delay is taken into account.
class MoveAction final : public TweenAction {
  public:
    MoveAction(bool local, glm::vec3 to) : m_local(local), m_to(to) {}
    MoveAction(bool local, glm::vec3 from, glm::vec3 to)
        : m_local(local), m_from(from), m_to(to), m_fixedFrom(true) {}
    void begin(GameObject& o) override {
        if (!m_fixedFrom)
            m_from = m_local ? o.transform().localPosition() : o.transform().position();
    }
    void apply(GameObject& o, float, float e, bool) override {
        const glm::vec3 p = mixEnds(m_from, m_to, e);
        if (m_local)
            o.transform().setLocalPosition(p);
        else
            o.transform().setPosition(p);
    }

  private:
    bool m_local;
    glm::vec3 m_from{0.0f}, m_to;
    bool m_fixedFrom = false;
};

// Chooses its start in the same two ways as MoveAction, but works on the local scale only.
class ScaleAction final : public TweenAction {
  public:
    explicit ScaleAction(glm::vec3 to) : m_to(to) {}
    ScaleAction(glm::vec3 from, glm::vec3 to) : m_from(from), m_to(to), m_fixedFrom(true) {}
    void begin(GameObject& o) override {
        if (!m_fixedFrom) m_from = o.transform().localScale();
    }
    void apply(GameObject& o, float, float e, bool) override {
        o.transform().setLocalScale(mixEnds(m_from, m_to, e));
    }

  private:
    glm::vec3 m_from{1.0f}, m_to;
    bool m_fixedFrom = false;
};

// Turns towards a fixed orientation. The target is normalised on the way in because slerp expects
// unit quaternions.
class RotateToAction final : public TweenAction {
  public:
    RotateToAction(bool local, glm::quat to) : m_local(local), m_to(glm::normalize(to)) {}
    void begin(GameObject& o) override {
        m_from = m_local ? o.transform().localRotation() : o.transform().rotation();
    }
    void apply(GameObject& o, float, float e, bool) override {
        // Unlike mixEnds(), this holds at the ends: an e of 1.1 gives m_to, so overshooting curves
        // do not turn past the target.
        glm::quat q = e >= 1.0f ? m_to : e <= 0.0f ? m_from : glm::slerp(m_from, m_to, e);
        if (m_local)
            o.transform().setLocalRotation(q);
        else
            o.transform().setRotation(q);
    }

  private:
    bool m_local;
    glm::quat m_from{1.0f, 0.0f, 0.0f, 0.0f}, m_to;
};

// Turns by an angle instead of towards an orientation, so 720 degrees makes two full turns and an
// overshooting curve turns past the end.
class RotateByAction final : public TweenAction {
  public:
    // An axis of zero length cannot be normalised without yielding NaN, so the y axis stands in
    // for it.
    RotateByAction(glm::vec3 axis, float degrees, Space space)
        : m_axis(glm::dot(axis, axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0, 1, 0)),
          m_degrees(degrees), m_space(space) {}
    void begin(GameObject& o) override {
        m_start = m_space == Space::Self ? o.transform().localRotation() : o.transform().rotation();
    }
    void apply(GameObject& o, float, float e, bool) override {
        // The turn is rebuilt from m_start each frame, so rounding does not build up: 90 degrees
        // at e = 0.5 is a 45 degree turn from the start.
        const glm::quat turn = glm::angleAxis(glm::radians(m_degrees * e), m_axis);
        // Multiplied on the right, the turn is about the object's own axis; on the left, it is
        // about a world axis.
        if (m_space == Space::Self)
            o.transform().setLocalRotation(m_start * turn);
        else
            o.transform().setRotation(turn * m_start);
    }

  private:
    glm::vec3 m_axis;
    float m_degrees;
    Space m_space;
    glm::quat m_start{1.0f, 0.0f, 0.0f, 0.0f};
};

class PunchRotationAction final : public TweenAction {
  public:
    explicit PunchRotationAction(glm::vec3 amount) : m_amount(amount) {}
    void begin(GameObject& o) override { m_start = o.transform().localRotation(); }
    void apply(GameObject& o, float t, float e, bool) override {
        // Linear progress t drives the swing and eased progress e the fade, so the ease changes
        // how fast the punch dies away but not its rhythm. With a linear ease and an amount of 20
        // degrees, the first peak, at t = 0.075, is 20 * 0.925 = 18.5 degrees.
        const float s = std::sin(2.0f * 3.14159265f * kPunchCycles * t) * (1.0f - e);
        // From e = 1 on the start rotation itself is restored, which also stops an overshooting
        // curve from swinging the other way.
        o.transform().setLocalRotation(
            e >= 1.0f ? m_start : m_start * Transform::quatFromEuler(m_amount * s));
    }

  private:
    glm::vec3 m_amount;
    glm::quat m_start{1.0f, 0.0f, 0.0f, 0.0f};
};

class PathAction final : public TweenAction {
  public:
    PathAction(bool local, std::vector<glm::vec3> points)
        : m_local(local), m_points(std::move(points)) {}
    void setOrient(bool orient, bool upright) {
        m_orient = orient;
        m_upright = upright;
    }
    void setMode(PathMode mode) { m_mode = mode; }
    // The curve is built here and not in the constructor, so a mode set on the handle after the
    // start call still counts. Once the tween has begun, a new mode changes nothing, whereas the
    // orient flags are read every frame.
    void begin(GameObject&) override { m_path = TweenPath(m_points, m_mode); }
    void apply(GameObject& o, float, float e, bool forward) override {
        Transform& tr = o.transform();
        // pointAt() clamps, so with an overshooting curve the object waits at the end of the path
        // instead of leaving it.
        const glm::vec3 p = m_path.pointAt(e);
        if (m_local)
            tr.setLocalPosition(p);
        else
            tr.setPosition(p);
        if (!m_orient) return;
        // On the way back of a ping-pong the tangent is reversed, so the object faces where it is
        // going.
        glm::vec3 dir = m_path.tangentAt(e) * (forward ? 1.0f : -1.0f);
        if (glm::dot(dir, dir) <= 0.0f) return;
        // lookAt() below is given a world position, while a local path's direction is in the
        // parent's frame. The w of 0 keeps the parent's translation out of it.
        if (m_local)
            if (const Transform* parent = tr.parent())
                dir = glm::vec3(parent->localToWorldMatrix() * glm::vec4(dir, 0.0f));
        if (m_upright) {
            // Up a step the heading holds: only the direction seen from above turns the object.
            dir.y = 0.0f;
            if (glm::dot(dir, dir) <= 1e-8f) return;
        }
        tr.lookAt(tr.position() + dir);
    }

  private:
    bool m_local;
    std::vector<glm::vec3> m_points;
    PathMode m_mode = PathMode::CatmullRom;
    bool m_orient = false;
    bool m_upright = false;
    TweenPath m_path;
};

} // namespace

// State of one tween. Handles change the settings at any time and advance() reads them afresh each
// frame, so an edit takes effect on the next step.
struct Tweens::Tween {
    TweenId id = 0;
    TweenKind kind = TweenKind::Value;
    std::string channel;
    Ref<GameObject> object;
    Ref<Component> owner;
    // Tells a tween that was never bound from one whose owner is gone, since owner is empty in
    // both cases.
    bool owned = false;
    std::unique_ptr<TweenAction> action;

    float delay = 0.0f;
    float duration = kDefaultTweenDuration;
    Ease ease = kDefaultEase;
    LoopType loop = LoopType::None;
    // A negative count loops without end; it matters only when loop is not None.
    int loops = -1;
    bool realTime = false;

    std::function<void()> onComplete;
    Ref<Component> completeTarget;
    std::optional<MethodId> completeMethod;

    // afterUpdate() skips a tween during the frame that made it, so that frame's time is not
    // counted.
    std::int64_t madeInFrame = 0;
    // Seconds since the first step, delay included.
    double elapsed = 0.0;
    bool begun = false;
    // Set by drop() and by the pass itself; the tween is freed at the end of a pass.
    bool dead = false;

    // Also turns false when the object or a bound owner goes away, without anyone cancelling.
    bool alive() const { return !dead && object && (!owned || owner); }
};

// [SECTION] Tweens

Tweens::Tweens(Engine& engine) : m_engine(engine) {}
// Defined here because destroying the lists of unique_ptr needs the complete Tween type.
Tweens::~Tweens() = default;

// A new tween replaces a live one with the same object, kind and channel. Only Value tweens have a
// channel, so two moves on one object cannot run together, while two values on different channels
// can.
TweenHandle Tweens::start(GameObject& object, TweenKind kind, std::unique_ptr<TweenAction> action,
                          std::string_view channel) {
    const std::string key =
        kind == TweenKind::Value ? std::string(channel.empty() ? kValueChannel : channel) : "";
    drop([&](const Tween& t) {
        return t.object.get() == &object && t.kind == kind && t.channel == key;
    });
    auto tween = std::make_unique<Tween>();
    tween->id = m_nextId++;
    tween->kind = kind;
    tween->channel = key;
    tween->object = Ref<GameObject>(&object);
    tween->action = std::move(action);
    tween->madeInFrame = m_engine.time().frameCount();
    m_pending.push_back(std::move(tween));
    return TweenHandle(this, m_pending.back()->id);
}

// Marks instead of erasing, because completion code may call this while afterUpdate() is walking
// m_active and the tween being completed must stay allocated.
template <class Pred> void Tweens::drop(Pred&& pred) {
    for (auto* list : {&m_active, &m_pending})
        for (auto& t : *list)
            if (!t->dead && pred(*t)) t->dead = true;
}

// The object stays as the last step left it, and completion code does not run. An unknown id does
// nothing.
void Tweens::cancel(TweenId id) {
    drop([&](const Tween& t) { return t.id == id; });
}
void Tweens::cancelAll(const GameObject& object) {
    drop([&](const Tween& t) { return t.object.get() == &object; });
}
void Tweens::cancelAll(const GameObject& object, TweenKind kind) {
    drop([&](const Tween& t) { return t.object.get() == &object && t.kind == kind; });
}
void Tweens::cancelAll() {
    drop([](const Tween&) { return true; });
}

// Searches from the newest tween back, which suits setters chained right after a start call. Ids
// are unique, so the first match settles it: null if that tween is no longer alive.
Tweens::Tween* Tweens::find(TweenId id) const {
    for (auto* list : {&m_pending, &m_active})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if ((*it)->id == id) return (*it)->alive() ? it->get() : nullptr;
    return nullptr;
}

bool Tweens::isRunning(TweenId id) const {
    return find(id) != nullptr;
}

bool Tweens::isTweening(const GameObject& object) const {
    for (auto* list : {&m_active, &m_pending})
        for (auto& t : *list)
            if (t->alive() && t->object.get() == &object) return true;
    return false;
}

bool Tweens::isTweening(const GameObject& object, TweenKind kind) const {
    for (auto* list : {&m_active, &m_pending})
        for (auto& t : *list)
            if (t->alive() && t->object.get() == &object && t->kind == kind) return true;
    return false;
}

// Dead tweens still waiting to be erased are left out.
std::size_t Tweens::count() const {
    std::size_t n = 0;
    for (auto* list : {&m_active, &m_pending})
        for (auto& t : *list)
            n += t->alive() ? 1 : 0;
    return n;
}

// One pass per frame: take in the pending tweens, advance the live ones, then erase the dead.
// Tweens started during the pass stay in m_pending until the next one.
void Tweens::afterUpdate() {
    const std::int64_t frame = m_engine.time().frameCount();
    for (auto& t : m_pending)
        m_active.push_back(std::move(t));
    m_pending.clear();
    // Completion code may add tweens (to m_pending) or mark tweens dead; m_active itself does
    // not change during the pass, so indices and pointers stay valid.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        Tween& t = *m_active[i];
        if (!t.alive()) {
            // A tween whose object or owner has gone is removed without running its completion
            // code.
            t.dead = true;
            continue;
        }
        if (t.madeInFrame >= frame) continue;
        try {
            if (advance(t)) {
                // Marked before complete() runs, so the handle already reports it as not running
                // there, and starting a successor does not find it as a tween to replace.
                t.dead = true;
                complete(t);
            }
        } catch (...) {
            // An exception from an action or from completion code ends this tween only; the loop
            // goes on with the next.
            t.dead = true;
            m_engine.exceptions().reportCurrent(m_engine.log(), "tween", nullptr, "tween");
        }
    }
    std::erase_if(m_active, [](const std::unique_ptr<Tween>& t) { return t->dead; });
}

// Moves the tween on by one frame and returns true once it has applied its final state. The caller
// then marks it dead and completes it.
bool Tweens::advance(Tween& t) {
    const Time& time = m_engine.time();
    // At time scale 0 deltaTime() is 0 and the tween stands still, while a real-time one runs on.
    t.elapsed += t.realTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (t.elapsed + kTimeEpsilon < t.delay) return false;

    GameObject& object = *t.object;
    // Runs once, on the first step after the delay, so actions read their start values then and
    // not when the tween was made.
    if (!t.begun) {
        t.begun = true;
        t.action->begin(object);
    }
    // The tolerance above can let a tween through just before its delay is over, which would make
    // this slightly negative.
    const double run = std::max(0.0, t.elapsed - t.delay);
    const double duration = t.duration;
    const bool pingPong = t.loop == LoopType::PingPong;
    const bool endless = t.loop != LoopType::None && t.loops < 0;
    // A pass is one trip in one direction: 3 ping-pong loops are 6 passes, and a count of 0 is
    // treated as 1.
    const double passes = t.loop == LoopType::None
                              ? 1.0
                              : static_cast<double>(std::max(1, t.loops)) * (pingPong ? 2.0 : 1.0);

    // The end state is applied exactly, however far the frame ran past it. A ping-pong finishes
    // its way back at progress 0, anything else at 1. Returning here for a zero duration also
    // keeps the division below valid.
    if (duration <= 0.0 || (!endless && run >= passes * duration - kTimeEpsilon)) {
        // A zero-length tween cannot loop: it simply ends.
        if (pingPong && duration > 0.0)
            t.action->apply(object, 0.0f, 0.0f, false);
        else
            t.action->apply(object, 1.0f, 1.0f, true);
        return true;
    }
    // With a duration of 2 and a run of 3.5, cycles is 1.75: pass 1, frac 0.75. In a ping-pong the
    // odd pass goes backwards, so progress is 0.25; a restarting loop would use 0.75.
    const double cycles = run / duration;
    const double pass = std::floor(cycles);
    const float frac = static_cast<float>(cycles - pass);
    const bool forward = !pingPong || std::fmod(pass, 2.0) < 0.5;
    const float progress = forward ? frac : 1.0f - frac;
    // The ease is applied to the mirrored progress, so the way back retraces the same curve.
    t.action->apply(object, progress, ease(t.ease, progress), forward);
    return false;
}

void Tweens::complete(Tween& t) {
    // The tween stays allocated until the end of the pass, so its function may run to the end
    // even when it starts, replaces or cancels tweens.
    if (t.onComplete) t.onComplete();
    // Runs after the function, if both are set. A target destroyed in the meantime is skipped.
    if (t.completeMethod)
        if (Component* target = t.completeTarget.get())
            target->methods().call(*t.completeMethod, *target, {});
}

// [SECTION] TweenHandle

template <class Fn> TweenHandle& TweenHandle::edit(Fn&& fn) {
    // An ended or cancelled tween is not found and the edit is dropped silently, so chained
    // setters need no check.
    if (m_tweens)
        if (Tweens::Tween* t = m_tweens->find(m_id)) fn(*t);
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    return edit([&](Tweens::Tween& t) { t.delay = std::max(0.0f, seconds); });
}
// Progress is worked out from the elapsed time, so a change in mid-run makes the tween jump: 1
// second into 2 is 0.5, but into 4 it is 0.25.
TweenHandle& TweenHandle::setDuration(float seconds) {
    return edit([&](Tweens::Tween& t) { t.duration = std::max(0.0f, seconds); });
}
TweenHandle& TweenHandle::setEase(Ease ease) {
    return edit([&](Tweens::Tween& t) { t.ease = ease; });
}
// For PingPong one count is a trip there and back.
TweenHandle& TweenHandle::setLoop(LoopType type, int count) {
    return edit([&](Tweens::Tween& t) {
        t.loop = type;
        t.loops = count;
    });
}
TweenHandle& TweenHandle::setRealTime(bool realTime) {
    return edit([&](Tweens::Tween& t) { t.realTime = realTime; });
}
// The cast gives null for other kinds of action, so this affects path tweens only. It also
// switches the upright variant off.
TweenHandle& TweenHandle::setOrientToPath(bool orient) {
    return edit([&](Tweens::Tween& t) {
        if (auto* p = dynamic_cast<PathAction*>(t.action.get())) p->setOrient(orient, false);
    });
}
TweenHandle& TweenHandle::setOrientToPathUpright() {
    return edit([&](Tweens::Tween& t) {
        if (auto* p = dynamic_cast<PathAction*>(t.action.get())) p->setOrient(true, true);
    });
}
// Has an effect only before the tween begins, as the curve is built then.
TweenHandle& TweenHandle::setPathMode(PathMode mode) {
    return edit([&](Tweens::Tween& t) {
        if (auto* p = dynamic_cast<PathAction*>(t.action.get())) p->setMode(mode);
    });
}
// Replaces an earlier function but leaves a completion method in place, as the two are stored
// separately.
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    return edit([&](Tweens::Tween& t) { t.onComplete = std::move(fn); });
}
TweenHandle& TweenHandle::onComplete(Component& target, std::string_view method) {
    return edit([&](Tweens::Tween& t) {
        t.completeTarget = Ref<Component>(&target);
        t.completeMethod = internMethodName(method);
    });
}
// Once the owner is gone the tween stops where it is and does not complete.
TweenHandle& TweenHandle::bindTo(Component& owner) {
    return edit([&](Tweens::Tween& t) {
        t.owner = Ref<Component>(&owner);
        t.owned = true;
    });
}

bool TweenHandle::running() const {
    return m_tweens && m_tweens->isRunning(m_id);
}
void TweenHandle::cancel() {
    if (m_tweens) m_tweens->cancel(m_id);
}

// [SECTION] Free functions

Tweens& detail::tweensOf(GameObject& object) {
    return object.engine().system<Tweens>();
}

namespace {
// The tween is still pending when setDuration() runs, so no step sees the default duration.
TweenHandle startOn(GameObject& object, TweenKind kind, std::unique_ptr<TweenAction> action,
                    float duration, std::string_view channel = {}) {
    return detail::tweensOf(object)
        .start(object, kind, std::move(action), channel)
        .setDuration(duration);
}
} // namespace

TweenHandle tweenMove(GameObject& object, const glm::vec3& to, float duration) {
    return startOn(object, TweenKind::Move, std::make_unique<MoveAction>(false, to), duration);
}
TweenHandle tweenMoveLocal(GameObject& object, const glm::vec3& to, float duration) {
    return startOn(object, TweenKind::Move, std::make_unique<MoveAction>(true, to), duration);
}
// The order matters: the current position is read as the goal before the object is moved. It is
// placed at from straight away, so it already waits there during a delay.
TweenHandle tweenMoveFrom(GameObject& object, const glm::vec3& from, float duration) {
    const glm::vec3 to = object.transform().position();
    TweenHandle h =
        startOn(object, TweenKind::Move, std::make_unique<MoveAction>(false, from, to), duration);
    object.transform().setPosition(from);
    return h;
}
TweenHandle tweenMoveLocalFrom(GameObject& object, const glm::vec3& from, float duration) {
    const glm::vec3 to = object.transform().localPosition();
    TweenHandle h =
        startOn(object, TweenKind::Move, std::make_unique<MoveAction>(true, from, to), duration);
    object.transform().setLocalPosition(from);
    return h;
}
// The points are used as given, without adding the object's position, so the object jumps to the
// first one when the tween begins.
TweenHandle tweenPath(GameObject& object, std::vector<glm::vec3> points, float duration) {
    return startOn(object, TweenKind::Move, std::make_unique<PathAction>(false, std::move(points)),
                   duration);
}
TweenHandle tweenPathLocal(GameObject& object, std::vector<glm::vec3> points, float duration) {
    return startOn(object, TweenKind::Move, std::make_unique<PathAction>(true, std::move(points)),
                   duration);
}

// Only the final orientation counts, so a target a full turn away causes no turning;
// tweenRotateBy() makes whole turns.
TweenHandle tweenRotate(GameObject& object, const glm::vec3& eulerDegrees, float duration) {
    return tweenRotate(object, Transform::quatFromEuler(eulerDegrees), duration);
}
TweenHandle tweenRotate(GameObject& object, const glm::quat& to, float duration) {
    return startOn(object, TweenKind::Rotate, std::make_unique<RotateToAction>(false, to),
                   duration);
}
TweenHandle tweenRotateLocal(GameObject& object, const glm::vec3& eulerDegrees, float duration) {
    return tweenRotateLocal(object, Transform::quatFromEuler(eulerDegrees), duration);
}
TweenHandle tweenRotateLocal(GameObject& object, const glm::quat& to, float duration) {
    return startOn(object, TweenKind::Rotate, std::make_unique<RotateToAction>(true, to), duration);
}
TweenHandle tweenRotateBy(GameObject& object, const glm::vec3& axis, float degrees, float duration,
                          Space space) {
    return startOn(object, TweenKind::Rotate,
                   std::make_unique<RotateByAction>(axis, degrees, space), duration);
}

TweenHandle tweenScale(GameObject& object, const glm::vec3& to, float duration) {
    return startOn(object, TweenKind::Scale, std::make_unique<ScaleAction>(to), duration);
}
// As with tweenMoveFrom(), the current scale is read as the goal before from is applied.
TweenHandle tweenScaleFrom(GameObject& object, const glm::vec3& from, float duration) {
    const glm::vec3 to = object.transform().localScale();
    TweenHandle h =
        startOn(object, TweenKind::Scale, std::make_unique<ScaleAction>(from, to), duration);
    object.transform().setLocalScale(from);
    return h;
}

// Punch is a kind of its own, so starting one does not replace a Rotate tween on the same object.
TweenHandle tweenPunchRotation(GameObject& object, const glm::vec3& amountDegrees, float duration) {
    return startOn(object, TweenKind::Punch, std::make_unique<PunchRotationAction>(amountDegrees),
                   duration);
}

// Shares its channel with tweenAlpha(), so of the two only the latest runs on an object.
TweenHandle tweenColor(GameObject& object, const glm::vec4& from, const glm::vec4& to,
                       float duration, std::function<void(const glm::vec4&)> set) {
    return tweenValue<glm::vec4>(object, from, to, duration, std::move(set), kColorChannel);
}
TweenHandle tweenAlpha(GameObject& object, float from, float to, float duration,
                       std::function<void(float)> set) {
    // The wrapper skips an empty function, since calling an empty std::function throws.
    return tweenValue<float>(
        object, from, to, duration,
        [set = std::move(set)](const float& a) {
            if (set) set(a);
        },
        kColorChannel);
}

} // namespace tl
