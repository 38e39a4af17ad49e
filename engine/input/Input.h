#pragma once
/// Keys, the mouse, touches and the screen size, as the game reads them each frame.
///
/// Screen coordinates are pixels with the origin at the bottom-left corner and y growing
/// upwards, so "pointer height / screen height" reads 0 at the bottom edge and 1 at the top.
/// The platform layer (and tests) inject raw events at any time; `beforeUpdate` turns the
/// events that arrived since the last frame into this frame's states and edges. Each key, the
/// mouse and each touch change their pressed state at most once a frame: a press and release
/// that arrive between two frames are seen as a press in one frame and a release in the next,
/// so no tap is ever lost.
///
/// The primary pointer (the `getMouseButton*` and `mousePosition` queries) is the mouse or,
/// on a touch screen, the finger that went down while no other pointer was held; it stays on
/// that finger until it lifts, whatever other fingers do.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

/// The keys the game reads: the driving keys first, then the rest of the letters, the digits
/// and a few more a player may bind. `Back` is Escape on desktop and the back key on Android.
// clang-format off
enum class Key : std::uint8_t {
    W, S, A, D, H, C, P, Space, Enter, Back, Up, Down, Left, Right,
    B, E, F, G, I, J, K, L, M, N, O, Q, R, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
};
// clang-format on
inline constexpr std::size_t kKeyCount = 55;
/// The key's name as players and stored settings write it: "W", "Space", "Up", "0", "Back"...
std::string_view keyName(Key key);
/// The key of a name written by keyName (case-sensitive); nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

/// The buttons of a game controller, by their place on a standard pad (A bottom, B right,
/// X left, Y top).
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr std::size_t kPadButtonCount = 15;
std::string_view padButtonName(PadButton button);
/// The button of a name written by padButtonName ("A", "Start", "DpadLeft"...).
std::optional<PadButton> padButtonFromName(std::string_view name);

/// A game controller's axes: sticks from -1 to 1 (right and down positive), triggers 0 to 1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kPadAxisCount = 6;
std::string_view padAxisName(PadAxis axis);
std::optional<PadAxis> padAxisFromName(std::string_view name);

enum class TouchPhase : std::uint8_t {
    Began,      ///< the finger touched the screen this frame
    Moved,      ///< it moved since the last frame
    Stationary, ///< it is down and did not move
    Ended,      ///< it was lifted this frame; the touch is gone next frame
    Canceled,   ///< the system took it away this frame (no click); gone next frame
};

struct Touch {
    int id = 0;
    /// Screen pixels.
    glm::vec2 position{0.0f};
    /// Pixels moved since the last frame (zero in the Began frame).
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// A pointer this frame, whichever kind: the mouse or one finger.
struct Pointer {
    int id = 0; ///< Input::kMousePointerId or the touch's id
    glm::vec2 position{0.0f};
    bool pressed = false;  ///< went down this frame
    bool held = false;     ///< is down (also in the frame it went down)
    bool released = false; ///< came up (or was cancelled) this frame
};

/// The raw mouse (pointer id -1 of the interface).
struct MouseState {
    /// Screen pixels; meaningful once `present`.
    glm::vec2 position{0.0f};
    /// Pixels moved since the last frame.
    glm::vec2 delta{0.0f};
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    /// A mouse event has arrived at least once (a touch-only device has no mouse).
    bool present = false;
};

/// One call of the injection interface below, as a recording keeps it and a replay hands it
/// back (`Input::inject`): the same calls in the same order give the same frames.
struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        PadDown,
        PadUp,
        PadAxis,
        PadAttached,
        PadRemoved,
        ScreenSize,
    };
    Kind kind = Kind::KeyDown;
    /// The key, pad button or pad axis (their enum values) or the touch id.
    int code = 0;
    /// Screen pixels; x alone holds an axis's value; x and y the width and height of ScreenSize.
    float x = 0.0f, y = 0.0f;
    bool operator==(const InputEvent&) const = default;
};
inline constexpr int kInputEventKindCount = 15;

class Input : public EngineSystem {
  public:
    /// The pointer id of the mouse; touches use their own ids.
    static constexpr int kMousePointerId = -1;
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 800;

    explicit Input(Engine& engine);

    // Keys.
    /// Held down this frame.
    bool getKey(Key key) const;
    /// Went down this frame.
    bool getKeyDown(Key key) const;
    /// Came up this frame.
    bool getKeyUp(Key key) const;

    // Game controllers, seen as one pad: a button is held while it is held on any of them, an
    // axis reads the last value any of them sent.
    bool getPadButton(PadButton button) const;
    bool getPadButtonDown(PadButton button) const;
    bool getPadButtonUp(PadButton button) const;
    float padAxis(PadAxis axis) const;
    /// How many controllers are attached.
    int padCount() const { return m_padCount; }

    // The primary pointer (see the file comment).
    /// Screen pixels.
    glm::vec2 mousePosition() const { return m_primaryPosition; }
    bool getMouseButton() const { return m_primaryHeld; }
    bool getMouseButtonDown() const { return m_primaryDown; }
    bool getMouseButtonUp() const { return m_primaryUp; }
    /// kMousePointerId or the id of the finger that is the primary pointer (the last one, when
    /// none is held).
    int primaryPointerId() const { return m_primaryId; }

    const MouseState& mouse() const { return m_mouse; }

    /// The mouse (once present) and every touch, so a control can follow the one pointer that
    /// pressed it whatever other fingers do.
    std::vector<Pointer> pointers() const;
    /// The pointer with this id this frame, if it exists.
    std::optional<Pointer> pointer(int id) const;

    // Touches, in the order they began.
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    /// Throws std::out_of_range for an index outside [0, touchCount()).
    const Touch& getTouch(int index) const;
    /// The touch with this id, or null.
    const Touch* findTouch(int id) const;

    // Screen size in pixels.
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    glm::vec2 screenSize() const;
    /// False, with an error line and the size unchanged, unless both are positive (a minimised
    /// window reports 0 × 0).
    bool setScreenSize(int width, int height);

    // Injection, for the platform layer and tests. Each returns false, with an error line in
    // the log and nothing queued, for an event that cannot follow the ones before it (a second
    // press of a held key, a move of a finger that is not down, a position that is not finite).
    bool pressKey(Key key);
    bool releaseKey(Key key);
    /// The mouse's (primary) button, at screen pixels.
    bool pointerDown(float x, float y);
    bool pointerMove(float x, float y);
    bool pointerUp(float x, float y);
    bool touchBegin(int id, float x, float y);
    bool touchMove(int id, float x, float y);
    bool touchEnd(int id, float x, float y);
    bool touchCancel(int id);
    /// A controller's button, as the pads' sum: a press while it is held on another pad, or a
    /// release while another still holds it, changes nothing (and is no fault).
    bool pressPadButton(PadButton button);
    bool releasePadButton(PadButton button);
    /// Clamped to the axis's range; refused when not finite.
    bool setPadAxis(PadAxis axis, float value);
    /// A controller was attached (+1) or removed (-1); the platform releases what it held first.
    void padAttached(bool attached);

    /// Carries out a call as the matching method above would (what it returns).
    bool inject(const InputEvent& event);
    /// Told of every injection call before it is carried out, refused ones included (a replay
    /// then refuses them again, with the same log line); a screen size only when it changes.
    /// One observer at a time; an empty function removes it.
    void setObserver(std::function<void(const InputEvent&)> observer) {
        m_observer = std::move(observer);
    }

    /// Turns the events that arrived since the last frame into this frame's states.
    void beforeUpdate() override;

  private:
    struct Event {
        InputEvent::Kind kind; // of the input kinds, those that reach the frame's states
        Key key = Key::W;
        int id = 0;               ///< touch id, pad button or pad axis
        glm::vec2 position{0.0f}; ///< x: a pad axis's value
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    bool reject(const char* what) const;
    void note(InputEvent::Kind kind, int code = 0, float x = 0.0f, float y = 0.0f) const {
        if (m_observer) m_observer(InputEvent{kind, code, x, y});
    }
    bool finite(float x, float y) const;
    /// Whether a touch id is down once every queued event has been applied.
    bool touchDownAfterQueue(int id) const;
    bool keyHeldAfterQueue(Key key) const;
    bool mouseHeldAfterQueue() const;
    /// Applies one event; false when it must wait for the next frame.
    bool apply(const Event& e);
    void updatePrimaryPointer();

    Engine& m_engine;
    std::array<KeyState, kKeyCount> m_keys{};
    MouseState m_mouse;
    std::vector<Touch> m_touches;
    std::vector<Event> m_queue;
    // Sources that changed their pressed state this frame; their later events wait.
    std::array<bool, kKeyCount> m_keyChanged{};
    bool m_mouseChanged = false;
    std::vector<int> m_touchesChanged;
    std::array<int, kPadButtonCount> m_padHolds{}; // pads holding each button, queue applied
    std::array<KeyState, kPadButtonCount> m_padButtons{};
    std::array<bool, kPadButtonCount> m_padChanged{};
    std::array<float, kPadAxisCount> m_padAxes{};
    int m_padCount = 0;

    int m_primaryId = kMousePointerId;
    bool m_primaryLatched = false;
    bool m_primaryHeld = false;
    bool m_primaryDown = false;
    bool m_primaryUp = false;
    glm::vec2 m_primaryPosition{0.0f};

    std::function<void(const InputEvent&)> m_observer;
    int m_screenWidth = kDefaultScreenWidth;
    int m_screenHeight = kDefaultScreenHeight;
};

} // namespace tl
