/*
 * Turns input events into a per-frame state of keys, pad, mouse and touches. The injection methods
 * check an event against the state as it will be once the queue has been applied, then queue it;
 * the readers see nothing of it until beforeUpdate() runs. That call, meant to come once at the
 * start of a frame, clears the last frame's edges, applies what it can and leaves the rest queued.
 * A key, button or touch changes between down and up at most once per frame, so a quick tap is
 * still seen. Screen size and pad count bypass the queue and change at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/Engine.h"

// Index of this file:
// [SECTION] Names of keys, pad buttons and axes
// [SECTION] Reading the frame's state
// [SECTION] Injection: recorded events, keys, pointer and touches
// [SECTION] The frame: applying the queue

namespace tl {

// [SECTION] Names of keys, pad buttons and axes

namespace {
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "W", "S", "A", "D", "H", "C", "P", "Space", "Enter", "Back", "Up", "Down", "Left", "Right",
    "B", "E", "F", "G", "I", "J", "K", "L", "M", "N", "O", "Q", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt"};
// clang-format on

constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {"A",
                                                                           "B",
                                                                           "X",
                                                                           "Y",
                                                                           "Back",
                                                                           "Guide",
                                                                           "Start",
                                                                           "LeftStick",
                                                                           "RightStick",
                                                                           "LeftShoulder",
                                                                           "RightShoulder",
                                                                           "DpadUp",
                                                                           "DpadDown",
                                                                           "DpadLeft",
                                                                           "DpadRight"};
// The order must follow PadAxis, because names and values are matched by position alone; the key
// and pad button tables depend on their enums in the same way.
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Returns the position of the first exact, case-sensitive match as the enum value, or nullopt when
// there is none.
template <class E, std::size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The result is unsigned, so one comparison with the count is enough to refuse out-of-range values
// before they index an array.
std::size_t index(Key key) {
    return static_cast<std::size_t>(key);
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

// Falls back to "?" for a value outside the table, so it can be called on an unchecked key.
std::string_view keyName(Key key) {
    const std::size_t i = index(key);
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view("?");
}

std::optional<Key> keyFromName(std::string_view name) {
    return fromName<Key>(kKeyNames, name);
}

std::string_view padButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < kPadButtonNames.size() ? kPadButtonNames[i] : std::string_view("?");
}
std::optional<PadButton> padButtonFromName(std::string_view name) {
    return fromName<PadButton>(kPadButtonNames, name);
}
std::string_view padAxisName(PadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < kPadAxisNames.size() ? kPadAxisNames[i] : std::string_view("?");
}
std::optional<PadAxis> padAxisFromName(std::string_view name) {
    return fromName<PadAxis>(kPadAxisNames, name);
}

Input::Input(Engine& engine) : m_engine(engine) {}

// [SECTION] Reading the frame's state

bool Input::getKey(Key key) const {
    // The range test must stand first: it short-circuits the array access, and an unknown key
    // simply reads as not held.
    return index(key) < kKeyCount && m_keys[index(key)].held;
}
bool Input::getKeyDown(Key key) const {
    return index(key) < kKeyCount && m_keys[index(key)].down;
}
bool Input::getKeyUp(Key key) const {
    return index(key) < kKeyCount && m_keys[index(key)].up;
}

bool Input::getPadButton(PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < kPadButtonCount && m_padButtons[i].held;
}
bool Input::getPadButtonDown(PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < kPadButtonCount && m_padButtons[i].down;
}
bool Input::getPadButtonUp(PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < kPadButtonCount && m_padButtons[i].up;
}
float Input::padAxis(PadAxis a) const {
    const auto i = static_cast<std::size_t>(a);
    // An unknown axis reads as 0, the same as one at rest.
    return i < kPadAxisCount ? m_padAxes[i] : 0.0f;
}

// Counts holds instead of refusing a second press, unlike pressKey(). Two presses followed by two
// releases take the count 0, 1, 2, 1, 0 and queue a single PadDown and a single PadUp. A press
// that only raises the count still returns true.
bool Input::pressPadButton(PadButton b) {
    note(InputEvent::Kind::PadDown, static_cast<int>(b));
    const auto i = static_cast<std::size_t>(b);
    if (i >= kPadButtonCount) return reject("press of an unknown pad button");
    // The id field carries the button's index here, and Key::W merely fills the unused key field.
    // Code that searches the queue must therefore test the kind before it trusts either field.
    if (m_padHolds[i]++ == 0)
        m_queue.push_back({InputEvent::Kind::PadDown, Key::W, static_cast<int>(i), {}});
    return true;
}

bool Input::releasePadButton(PadButton b) {
    note(InputEvent::Kind::PadUp, static_cast<int>(b));
    const auto i = static_cast<std::size_t>(b);
    if (i >= kPadButtonCount) return reject("release of an unknown pad button");
    // Checked before the decrement, so an unmatched release cannot take the count below zero and
    // upset later presses.
    if (m_padHolds[i] == 0)
        return reject(
            ("release of pad button " + std::string(padButtonName(b)) + ", which is not down")
                .c_str());
    // Only the last holder's release reaches the queue; earlier ones just lower the count.
    if (--m_padHolds[i] == 0)
        m_queue.push_back({InputEvent::Kind::PadUp, Key::W, static_cast<int>(i), {}});
    return true;
}

bool Input::setPadAxis(PadAxis a, float value) {
    note(InputEvent::Kind::PadAxis, static_cast<int>(a), value);
    const auto i = static_cast<std::size_t>(a);
    if (i >= kPadAxisCount) return reject("move of an unknown pad axis");
    // This has to come before the clamp, which would let NaN through because every comparison with
    // NaN is false.
    if (!std::isfinite(value)) return reject("pad axis value that is not finite");
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    // Triggers run from 0 to 1 and sticks from -1 to 1, so -0.5 becomes 0 on a trigger but stays
    // -0.5 on a stick.
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    m_queue.push_back({InputEvent::Kind::PadAxis, Key::W, static_cast<int>(i), {value, 0.0f}});
    return true;
}

void Input::padAttached(bool attached) {
    note(attached ? InputEvent::Kind::PadAttached : InputEvent::Kind::PadRemoved);
    // The count stops at zero when a removal arrives without a matching attach. It changes
    // immediately, without waiting for beforeUpdate().
    m_padCount = std::max(0, m_padCount + (attached ? 1 : -1));
}

// Builds one list with the mouse first, if it has been seen, and then the touches in m_touches
// order. A touch that ended or was cancelled stays in the list for that frame, released and no
// longer held, until the next beforeUpdate() erases it.
std::vector<Pointer> Input::pointers() const {
    std::vector<Pointer> all;
    if (m_mouse.present)
        all.push_back({kMousePointerId, m_mouse.position, m_mouse.pressedThisFrame, m_mouse.held,
                       m_mouse.releasedThisFrame});
    for (const Touch& t : m_touches) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        all.push_back({t.id, t.position, t.phase == TouchPhase::Began, !ended, ended});
    }
    return all;
}

// Returns a copy, since pointers() builds a temporary list that is gone when the loop ends.
std::optional<Pointer> Input::pointer(int id) const {
    for (const Pointer& p : pointers())
        if (p.id == id) return p;
    return std::nullopt;
}

// The index is a position in the current frame's list, not a touch id, and it may shift when
// beforeUpdate() erases ended touches. An index outside the list throws, so with no touches even 0
// does.
const Touch& Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::getTouch: index " + std::to_string(index) + " outside 0.." +
                                std::to_string(touchCount() - 1));
    return m_touches[static_cast<std::size_t>(index)];
}

// The returned pointer leads into m_touches and holds only until the next beforeUpdate(), which
// may erase or append elements. Injecting events does not disturb it, because that only touches
// the queue.
const Touch* Input::findTouch(int id) const {
    for (const Touch& t : m_touches)
        if (t.id == id) return &t;
    return nullptr;
}

glm::vec2 Input::screenSize() const {
    return {static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight)};
}

bool Input::setScreenSize(int width, int height) {
    // Only a real change is noted, so a caller may pass the same size every frame without
    // producing repeated events.
    if (width != m_screenWidth || height != m_screenHeight)
        note(InputEvent::Kind::ScreenSize, 0, static_cast<float>(width),
             static_cast<float>(height));
    // A refused size leaves the previous one in force, so the stored size is never overwritten
    // with zero or a negative number.
    if (width <= 0 || height <= 0)
        return reject(("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                       " ignored: both must be positive")
                          .c_str());
    m_screenWidth = width;
    m_screenHeight = height;
    return true;
}

// [SECTION] Injection: recorded events, keys, pointer and touches

bool Input::inject(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // Each event goes through the same public method a live one would use, so replayed input meets
    // the same checks and can be refused in the same way. The pointer cases ignore e.code because
    // the mouse has one fixed id.
    switch (e.kind) {
    case Kind::KeyDown:
        return pressKey(static_cast<Key>(e.code));
    case Kind::KeyUp:
        return releaseKey(static_cast<Key>(e.code));
    case Kind::PointerDown:
        return pointerDown(e.x, e.y);
    case Kind::PointerMove:
        return pointerMove(e.x, e.y);
    case Kind::PointerUp:
        return pointerUp(e.x, e.y);
    case Kind::TouchBegin:
        return touchBegin(e.code, e.x, e.y);
    case Kind::TouchMove:
        return touchMove(e.code, e.x, e.y);
    case Kind::TouchEnd:
        return touchEnd(e.code, e.x, e.y);
    case Kind::TouchCancel:
        return touchCancel(e.code);
    case Kind::PadDown:
        return pressPadButton(static_cast<PadButton>(e.code));
    case Kind::PadUp:
        return releasePadButton(static_cast<PadButton>(e.code));
    case Kind::PadAxis:
        return setPadAxis(static_cast<PadAxis>(e.code), e.x);
    case Kind::PadAttached:
    case Kind::PadRemoved:
        padAttached(e.kind == Kind::PadAttached);
        return true;
    case Kind::ScreenSize:
        return setScreenSize(static_cast<int>(e.x), static_cast<int>(e.y));
    }
    // Reached only when the kind matches no case, such as a number cast to the enum from outside
    // its values.
    return reject("event of an unknown kind");
}

// Logs the reason and returns false, which lets callers refuse an event in a single return
// statement.
bool Input::reject(const char* what) const {
    m_engine.log().error(std::string("Input: ") + what);
    return false;
}

bool Input::finite(float x, float y) const {
    return std::isfinite(x) && std::isfinite(y);
}

// Starts from the applied state and replays the queued presses and releases, the last one
// deciding. If W is up and its press is queued, the result is true: a second press is refused,
// while a release is accepted even before the next frame. The key must already be known to be in
// range, as it indexes m_keys unchecked.
bool Input::keyHeldAfterQueue(Key key) const {
    bool held = m_keys[index(key)].held;
    // Testing the kind as well as the key matters, because pointer, touch and pad events all carry
    // Key::W as filler.
    for (const Event& e : m_queue)
        if (e.key == key &&
            (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp))
            held = e.kind == InputEvent::Kind::KeyDown;
    return held;
}

bool Input::mouseHeldAfterQueue() const {
    bool held = m_mouse.held;
    for (const Event& e : m_queue)
        if (e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerUp)
            held = e.kind == InputEvent::Kind::PointerDown;
    return held;
}

// A touch that has ended but is still listed for this frame counts as not down, so the same id may
// begin again at once; apply() then sees to it that the new touch waits for the next frame.
bool Input::touchDownAfterQueue(int id) const {
    const Touch* t = findTouch(id);
    bool down = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    for (const Event& e : m_queue) {
        // Matching the id is not enough, since pad events store a button or axis index there and
        // key events store 0; the kind tests below keep those out.
        if (e.id != id) continue;
        if (e.kind == InputEvent::Kind::TouchBegin) down = true;
        if (e.kind == InputEvent::Kind::TouchEnd || e.kind == InputEvent::Kind::TouchCancel)
            down = false;
    }
    return down;
}

// Queues the press without touching the key's state, so getKeyDown() reports it only after the
// next beforeUpdate(). The event is noted before the checks, which means refused presses are noted
// as well.
bool Input::pressKey(Key key) {
    note(InputEvent::Kind::KeyDown, static_cast<int>(key));
    // Must precede keyHeldAfterQueue(), which does no range check of its own.
    if (index(key) >= kKeyCount) return reject("press of an unknown key");
    if (keyHeldAfterQueue(key))
        return reject(
            ("press of " + std::string(keyName(key)) + ", which is already down").c_str());
    m_queue.push_back({InputEvent::Kind::KeyDown, key, 0, {}});
    return true;
}

bool Input::releaseKey(Key key) {
    note(InputEvent::Kind::KeyUp, static_cast<int>(key));
    if (index(key) >= kKeyCount) return reject("release of an unknown key");
    if (!keyHeldAfterQueue(key))
        return reject(("release of " + std::string(keyName(key)) + ", which is not down").c_str());
    m_queue.push_back({InputEvent::Kind::KeyUp, key, 0, {}});
    return true;
}

bool Input::pointerDown(float x, float y) {
    note(InputEvent::Kind::PointerDown, kMousePointerId, x, y);
    if (!finite(x, y)) return reject("pointer press at a position that is not finite");
    // Looks past the queue, so down, up, down within one frame is accepted, while two downs in a
    // row are not.
    if (mouseHeldAfterQueue()) return reject("pointer press while the button is already down");
    m_queue.push_back({InputEvent::Kind::PointerDown, Key::W, kMousePointerId, {x, y}});
    return true;
}

// Needs no held button, so a hovering mouse is tracked too; compare touchMove(), which requires
// the touch to be down.
bool Input::pointerMove(float x, float y) {
    note(InputEvent::Kind::PointerMove, kMousePointerId, x, y);
    if (!finite(x, y)) return reject("pointer move to a position that is not finite");
    m_queue.push_back({InputEvent::Kind::PointerMove, Key::W, kMousePointerId, {x, y}});
    return true;
}

bool Input::pointerUp(float x, float y) {
    note(InputEvent::Kind::PointerUp, kMousePointerId, x, y);
    if (!finite(x, y)) return reject("pointer release at a position that is not finite");
    if (!mouseHeldAfterQueue()) return reject("pointer release while the button is not down");
    m_queue.push_back({InputEvent::Kind::PointerUp, Key::W, kMousePointerId, {x, y}});
    return true;
}

bool Input::touchBegin(int id, float x, float y) {
    note(InputEvent::Kind::TouchBegin, id, x, y);
    if (!finite(x, y)) return reject("touch begin at a position that is not finite");
    // Keeps ids unique among the touches that are down, which findTouch() relies on when it
    // returns the first match.
    if (touchDownAfterQueue(id))
        return reject(("touch " + std::to_string(id) + " began while already down").c_str());
    m_queue.push_back({InputEvent::Kind::TouchBegin, Key::W, id, {x, y}});
    return true;
}

bool Input::touchMove(int id, float x, float y) {
    note(InputEvent::Kind::TouchMove, id, x, y);
    if (!finite(x, y)) return reject("touch move to a position that is not finite");
    // A touch whose end is already queued counts as up, so a move arriving after it is refused.
    if (!touchDownAfterQueue(id))
        return reject(("move of touch " + std::to_string(id) + ", which is not down").c_str());
    m_queue.push_back({InputEvent::Kind::TouchMove, Key::W, id, {x, y}});
    return true;
}

bool Input::touchEnd(int id, float x, float y) {
    note(InputEvent::Kind::TouchEnd, id, x, y);
    if (!finite(x, y)) return reject("touch end at a position that is not finite");
    if (!touchDownAfterQueue(id))
        return reject(("end of touch " + std::to_string(id) + ", which is not down").c_str());
    m_queue.push_back({InputEvent::Kind::TouchEnd, Key::W, id, {x, y}});
    return true;
}

// Takes no position: the touch keeps the last one it had, and the empty position queued here is
// ignored by apply().
bool Input::touchCancel(int id) {
    note(InputEvent::Kind::TouchCancel, id);
    if (!touchDownAfterQueue(id))
        return reject(("cancel of touch " + std::to_string(id) + ", which is not down").c_str());
    m_queue.push_back({InputEvent::Kind::TouchCancel, Key::W, id, {}});
    return true;
}

// [SECTION] The frame: applying the queue

bool Input::apply(const Event& e) {
    // Returns true when the event has been taken, and false when its source has already changed
    // this frame, in which case nothing is altered and the caller must keep the event for later.
    switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
        bool& changed = m_keyChanged[index(e.key)];
        // Lets one press or release per key through in a frame. With down and up both queued, the
        // first frame shows down and held, and the next shows up.
        if (changed) return false;
        KeyState& k = m_keys[index(e.key)];
        k.held = e.kind == InputEvent::Kind::KeyDown;
        (k.held ? k.down : k.up) = true;
        changed = true;
        return true;
    }
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
        if (m_mouseChanged) return false;
        m_mouse.held = e.kind == InputEvent::Kind::PointerDown;
        (m_mouse.held ? m_mouse.pressedThisFrame : m_mouse.releasedThisFrame) = true;
        // A press or release carries its own position, so the pointer is in the right place even
        // if no move came first.
        m_mouse.position = e.position;
        m_mouse.present = true;
        m_mouseChanged = true;
        return true;
    case InputEvent::Kind::PointerMove:
        // Moves do not count as a change and any number may be applied in a frame; the last
        // position wins.
        m_mouse.position = e.position;
        m_mouse.present = true;
        return true;
    case InputEvent::Kind::TouchBegin:
        // If this id has already begun or ended this frame, the new touch waits. By then the old
        // entry has been erased, so m_touches does not hold the same id twice.
        if (contains(m_touchesChanged, e.id)) return false;
        m_touches.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
        m_touchesChanged.push_back(e.id);
        return true;
    case InputEvent::Kind::PadDown:
    case InputEvent::Kind::PadUp: {
        const auto i = static_cast<std::size_t>(e.id);
        // i needs no range check, because only indexes that passed the checks in the press and
        // release methods are queued.
        if (m_padChanged[i]) return false;
        KeyState& b = m_padButtons[i];
        b.held = e.kind == InputEvent::Kind::PadDown;
        (b.held ? b.down : b.up) = true;
        m_padChanged[i] = true;
        return true;
    }
    case InputEvent::Kind::PadAxis:
        m_padAxes[static_cast<std::size_t>(e.id)] = e.position.x;
        return true;
    case InputEvent::Kind::TouchMove:
        // A touch that began this frame may move at once; it takes the new position but keeps the
        // phase Began.
        for (Touch& t : m_touches)
            if (t.id == e.id) t.position = e.position;
        return true;
    case InputEvent::Kind::TouchEnd:
    case InputEvent::Kind::TouchCancel:
        // A touch that began this frame cannot also end in it, so its Began phase is visible for
        // one whole frame.
        if (contains(m_touchesChanged, e.id)) return false;
        for (Touch& t : m_touches)
            if (t.id == e.id) {
                // The position of a cancel event is only a filler, and copying it would throw the
                // touch to the origin.
                if (e.kind == InputEvent::Kind::TouchEnd) t.position = e.position;
                t.phase =
                    e.kind == InputEvent::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            }
        m_touchesChanged.push_back(e.id);
        return true;
    case InputEvent::Kind::PadAttached:
    case InputEvent::Kind::PadRemoved:
    case InputEvent::Kind::ScreenSize:
        break; // taken at once when they come, never queued
    }
    return true;
}

// The steps depend on their order. Last frame's edges and ended touches go first, then the old
// positions are saved, the queue is applied, the deltas are worked out from the saved positions,
// and the primary pointer is derived last. Held states and positions carry over from frame to
// frame.
void Input::beforeUpdate() {
    for (KeyState& k : m_keys)
        k.down = k.up = false;
    m_keyChanged.fill(false);
    for (KeyState& b : m_padButtons)
        b.down = b.up = false;
    m_padChanged.fill(false);
    m_mouse.pressedThisFrame = m_mouse.releasedThisFrame = false;
    m_mouseChanged = false;
    m_touchesChanged.clear();
    // Must happen before the queue is applied, or a reused id would find its finished predecessor
    // still in the list.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });

    const glm::vec2 mouseBefore = m_mouse.position;
    std::vector<std::pair<int, glm::vec2>> touchesBefore;
    for (Touch& t : m_touches) {
        touchesBefore.emplace_back(t.id, t.position);
        // A default for touches carried over: applying the queue may turn it into Ended or
        // Canceled, and the delta pass below may turn it into Moved.
        t.phase = TouchPhase::Stationary;
    }

    // Events keep their order per source: once one of a source's events waits for the next
    // frame, so do all its later ones.
    std::vector<Event> waiting;
    std::array<bool, kKeyCount> keyBlocked{};
    std::array<bool, kPadButtonCount> padBlocked{};
    bool mouseBlocked = false;
    std::vector<int> touchBlocked;
    for (const Event& e : m_queue) {
        // Points at the flag of a key, button or the mouse, and stays null for touches, whose ids
        // are not array indexes and are kept in touchBlocked instead.
        bool* blockedFlag = nullptr;
        bool blocked = false;
        switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            blockedFlag = &keyBlocked[index(e.key)];
            blocked = *blockedFlag;
            break;
        case InputEvent::Kind::PadDown:
        case InputEvent::Kind::PadUp:
            blockedFlag = &padBlocked[static_cast<std::size_t>(e.id)];
            blocked = *blockedFlag;
            break;
        case InputEvent::Kind::PadAxis:
            // An axis has no pressed state: its last value this frame wins.
            apply(e);
            continue;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp:
            // Moves share this flag with presses and releases. For down, up at (5,5), move to
            // (9,9), the up has to wait; without the flag the move would be applied first and the
            // late up would pull the pointer back to (5,5).
            blockedFlag = &mouseBlocked;
            blocked = mouseBlocked;
            break;
        default:
            // Touch events are the ones that arrive here, since the other queued kinds have their
            // own cases.
            blocked = contains(touchBlocked, e.id);
            break;
        }
        // apply() is skipped for a blocked source, so a later event cannot overtake a waiting one.
        // For W down, W up, E down, this frame takes W down and E down, and W up stays for the
        // next.
        if (!blocked && apply(e)) continue;
        waiting.push_back(e);
        if (blockedFlag)
            *blockedFlag = true;
        else if (!contains(touchBlocked, e.id))
            touchBlocked.push_back(e.id);
    }
    // What remains stands ahead of anything injected later, and the AfterQueue checks go on
    // counting it.
    m_queue = std::move(waiting);

    m_mouse.delta = m_mouse.position - mouseBefore;
    for (Touch& t : m_touches) {
        auto before = std::find_if(touchesBefore.begin(), touchesBefore.end(),
                                   [&](const auto& p) { return p.first == t.id; });
        // A new touch has no earlier position to compare with, so its delta stays zero even if it
        // moved in the frame it began.
        if (t.phase == TouchPhase::Began || before == touchesBefore.end()) {
            t.delta = glm::vec2(0.0f);
            continue;
        }
        t.delta = t.position - before->second;
        // Only the net movement counts: a touch that goes from (10,10) to (14,10) and back within
        // a frame remains Stationary. Ended and Canceled touches keep their phase but still get a
        // delta.
        if (t.phase == TouchPhase::Stationary && t.delta != glm::vec2(0.0f))
            t.phase = TouchPhase::Moved;
    }
    updatePrimaryPointer();
}

// Reduces mouse and touches to one pointer. The first press latches its source, and other presses
// are ignored until that source is released. It reads this frame's edges and phases, so it must
// run after the queue has been applied.
void Input::updatePrimaryPointer() {
    m_primaryDown = m_primaryUp = false;
    if (m_primaryLatched) {
        bool released;
        if (m_primaryId == kMousePointerId) {
            released = m_mouse.releasedThisFrame;
        } else {
            const Touch* t = findTouch(m_primaryId);
            // A touch that can no longer be found counts as released, so the latch cannot stay on
            // a finger that is gone.
            released = !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        }
        if (released) {
            m_primaryLatched = false;
            m_primaryHeld = false;
            m_primaryUp = true;
        }
    } else if (m_mouse.pressedThisFrame) {
        m_primaryLatched = true;
        m_primaryId = kMousePointerId;
    } else {
        // Only a touch in its Began phase qualifies, so a second finger already resting on the
        // screen does not take over when the first one lifts.
        for (const Touch& t : m_touches)
            if (t.phase == TouchPhase::Began) {
                m_primaryLatched = true;
                m_primaryId = t.id;
                break;
            }
    }
    // True only in the frame the latch is set, which limits m_primaryDown to that single frame.
    if (m_primaryLatched && !m_primaryHeld) {
        m_primaryHeld = true;
        m_primaryDown = true;
    }

    // Between presses the primary position follows a hovering mouse, if there is one.
    const bool followMouse = m_primaryLatched ? m_primaryId == kMousePointerId : m_mouse.present;
    if (followMouse) {
        m_primaryPosition = m_mouse.position;
    } else if (const Touch* t = findTouch(m_primaryId)) {
        m_primaryPosition = t->position;
    }
}

} // namespace tl
