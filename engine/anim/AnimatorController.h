#pragma once
/// The state machine an Animator runs: parameters, states and the transitions between them.
/// Scenes describe it with the plain definition structs below; AnimatorController::compile
/// checks the whole description once, with a clear error, and resolves its names.
///
/// Each frame the animator advances the current state's time, then takes the first transition
/// whose conditions all hold (and, with an exit time, once the state's normalized time has
/// reached it): any-state transitions first, then the current state's, each in the order
/// given. Transitions are instant; the triggers a transition tests are used up when it fires,
/// and a trigger nothing has used stays set. A door, for example:
///   Closed --"Open" trigger--> Opening --exit time 1--> Open --"Close" trigger--> Closing ...
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TransformClip.h"

namespace tl {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParameterDef {
    std::string name{};
    AnimParamType type = AnimParamType::Bool;
    /// The starting value (0 or 1 for a bool; triggers start unset).
    float defaultValue = 0.0f;
};

enum class ConditionMode {
    If,       ///< a bool is true, a trigger is set
    IfNot,    ///< a bool is false
    Greater,  ///< an int or float is above the threshold
    Less,     ///< an int or float is below the threshold
    Equals,   ///< an int equals the threshold
    NotEqual, ///< an int differs from the threshold
};

struct AnimConditionDef {
    std::string parameter{};
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimStateDef {
    std::string name{};
    /// Seconds the state lasts at speed 1 (what normalized time 1 means); 0 takes the clip's
    /// length. With a clip, the clip is stretched over the duration.
    float duration = 1.0f;
    /// Plays over and over (normalized time keeps growing: 2.5 is halfway through the third
    /// round); else it holds its last pose.
    bool loop = false;
    /// Multiplies the passing of time in this state; 0 freezes it.
    float speed = 1.0f;
    /// What the state does to the object's transforms, if anything.
    std::shared_ptr<const TransformClip> clip{};
};

struct AnimTransitionDef {
    /// The state it leaves; empty for any state.
    std::string from{};
    std::string to{};
    std::vector<AnimConditionDef> conditions{};
    /// The normalized time of `from` at which it may fire; none fires on the conditions alone.
    std::optional<float> exitTime{};
    /// Whether an any-state transition may re-enter the state it would leave.
    bool canTransitionToSelf = false;
};

struct AnimatorControllerDef {
    std::vector<AnimParameterDef> parameters{};
    std::vector<AnimStateDef> states{};
    std::vector<AnimTransitionDef> transitions{};
    /// Empty for the first state.
    std::string defaultState{};
};

class AnimatorController {
  public:
    struct Parameter {
        std::string name;
        AnimParamType type;
        float defaultValue;
    };
    struct State {
        std::string name;
        float duration;
        bool loop;
        float speed;
        std::shared_ptr<const TransformClip> clip;
    };
    struct Condition {
        int parameter;
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from; // -1 for any state
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime{};
        bool canTransitionToSelf;
    };

    /// Checks and resolves a description; std::invalid_argument naming the first fault
    /// (duplicate or unknown names, a condition that does not suit its parameter's type, a
    /// transition with neither conditions nor exit time, durations that are not positive).
    static std::shared_ptr<const AnimatorController> compile(const AnimatorControllerDef& def);

    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const std::vector<State>& states() const { return m_states; }
    const std::vector<Transition>& transitions() const { return m_transitions; }
    int defaultState() const { return m_defaultState; }
    /// -1 when there is none of that name.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

  private:
    std::vector<Parameter> m_parameters;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    int m_defaultState = 0;
};

} // namespace tl
