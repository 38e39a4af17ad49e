/*
 * Runs one object's state machine over a compiled controller. Setters write parameters as floats
 * into m_values, looked up by name and type through parameter(); advance() then moves the state's
 * clock, follows the transitions that are ready and clears the triggers they used, and pose()
 * applies the current state's clip to the transforms. Each write raises m_valuesVersion, which
 * lets advance() skip the transition search while a state has nothing new to react to.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {
const char* typeName(AnimParamType t) {
    switch (t) {
    case AnimParamType::Float:
        return "float";
    case AnimParamType::Int:
        return "int";
    case AnimParamType::Bool:
        return "bool";
    case AnimParamType::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // A quiet mark left by the previous controller must not match, since the new one may use the
    // same state index.
    ++m_valuesVersion;
    m_values.clear();
    m_reportedMissing.clear();
    if (!m_controller) return;
    // m_values runs parallel to the controller's parameters, so one index serves both.
    for (const auto& p : m_controller->parameters())
        m_values.push_back(p.defaultValue);
    m_state = m_controller->defaultState();
    m_time = 0.0f;
    if (m_awake) pose();
}

void Animator::awake() {
    // Set first, so that a missing path found by pose() below goes to the log and not into the
    // queue, which is emptied only here.
    m_awake = true;
    for (std::string& text : m_unreportedErrors)
        engine().log().error(text);
    m_unreportedErrors.clear();
    engine().system<AnimationSystem>().add(*this);
    if (m_controller) pose();
}

void Animator::error(std::string text) const {
    // Before waking up the component may not be on an object yet, so there is no log to reach.
    if (m_awake)
        engine().log().error(text);
    else
        m_unreportedErrors.push_back(std::move(text));
}

int Animator::parameter(std::string_view name, AnimParamType type, const char* action) const {
    auto where = [&] { return m_awake ? " on " + gameObject().name() : std::string(); };
    if (!m_controller) {
        error("Animator" + where() + ": cannot " + action + " \"" + std::string(name) +
              "\" without a controller");
        return -1;
    }
    const int i = m_controller->parameterIndex(name);
    if (i < 0) {
        error("Animator" + where() + ": no parameter named \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimParamType actual = m_controller->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        error("Animator" + where() + ": \"" + std::string(name) + "\" is a " + typeName(actual) +
              ", not a " + typeName(type));
        return -1;
    }
    return i;
}

void Animator::set(std::string_view name, AnimParamType type, float value, const char* action) {
    const int i = parameter(name, type, action);
    if (i < 0) return;
    m_values[static_cast<std::size_t>(i)] = value;
    ++m_valuesVersion;
}

void Animator::setBool(std::string_view name, bool value) {
    set(name, AnimParamType::Bool, value ? 1.0f : 0.0f, "set");
}
void Animator::setInteger(std::string_view name, int value) {
    set(name, AnimParamType::Int, static_cast<float>(value), "set");
}
void Animator::setFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        error("Animator: \"" + std::string(name) +
              "\" cannot be set to a value that is not finite");
        return;
    }
    set(name, AnimParamType::Float, value, "set");
}
void Animator::setTrigger(std::string_view name) {
    set(name, AnimParamType::Trigger, 1.0f, "set");
}
void Animator::resetTrigger(std::string_view name) {
    set(name, AnimParamType::Trigger, 0.0f, "reset");
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, AnimParamType::Bool, "read");
    return i >= 0 && m_values[static_cast<std::size_t>(i)] != 0.0f;
}
int Animator::getInteger(std::string_view name) const {
    const int i = parameter(name, AnimParamType::Int, "read");
    return i >= 0 ? static_cast<int>(m_values[static_cast<std::size_t>(i)]) : 0;
}
float Animator::getFloat(std::string_view name) const {
    const int i = parameter(name, AnimParamType::Float, "read");
    return i >= 0 ? m_values[static_cast<std::size_t>(i)] : 0.0f;
}
bool Animator::isTriggerSet(std::string_view name) const {
    const int i = parameter(name, AnimParamType::Trigger, "read");
    return i >= 0 && m_values[static_cast<std::size_t>(i)] != 0.0f;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return m_controller ? m_controller->states()[static_cast<std::size_t>(m_state)].name : none;
}

float Animator::normalizedTime() const {
    if (!m_controller) return 0.0f;
    return m_time / m_controller->states()[static_cast<std::size_t>(m_state)].duration;
}

// Equality tests round the threshold because they are allowed only for integer parameters: 2.6 is
// compared as 3. Greater and Less use it as given, so 3 is greater than 2.6.
bool Animator::holds(const AnimatorController::Condition& c) const {
    const float v = m_values[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
    case ConditionMode::If:
        return v != 0.0f;
    case ConditionMode::IfNot:
        return v == 0.0f;
    case ConditionMode::Greater:
        return v > c.threshold;
    case ConditionMode::Less:
        return v < c.threshold;
    case ConditionMode::Equals:
        return v == std::round(c.threshold);
    case ConditionMode::NotEqual:
        return v != std::round(c.threshold);
    }
    return false;
}

// Transitions from any state come before those of the current state, and within each group the
// first ready one in the controller's order wins. The pointer refers into the controller's own
// list.
const AnimatorController::Transition* Animator::nextTransition() const {
    const auto& all = m_controller->transitions();
    auto ready = [&](const AnimatorController::Transition& t) {
        // The time is not wrapped for loops, so an exit time of 2.5 waits two and a half rounds.
        // With no conditions, all_of is true and the exit time alone decides.
        if (t.exitTime && normalizedTime() < *t.exitTime) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const auto& c) { return holds(c); });
    };
    for (const auto& t : all)
        if (t.from < 0 && (t.to != m_state || t.canTransitionToSelf) && ready(t)) return &t;
    for (const auto& t : all)
        if (t.from == m_state && ready(t)) return &t;
    return nullptr;
}

bool Animator::onConditionsAlone() const {
    // Passing time can make an exit-time transition ready without any value changing, so one such
    // transition keeps the state from being marked quiet.
    for (const auto& t : m_controller->transitions())
        if ((t.from < 0 || t.from == m_state) && t.exitTime) return false;
    return true;
}

void Animator::enter(int state, float seconds) {
    m_state = state;
    m_time = seconds;
}

void Animator::advance(float seconds) {
    if (!m_controller) return;
    const auto& states = m_controller->states();
    m_time += seconds * states[static_cast<std::size_t>(m_state)].speed;
    // Exit-time transitions may chain within one long frame, each state taking its share of
    // the time; a transition on conditions alone ends the frame's walk.
    // A state whose transitions all wait on conditions alone stays put until a value changes.
    const bool quiet = m_quietState == m_state && m_quietAt == m_valuesVersion;
    // The guard bounds the walk when exit times of 0 lead round in a circle: with two states, at
    // most three transitions happen in a frame.
    for (std::size_t guard = 0; !quiet && guard <= states.size(); ++guard) {
        const AnimatorController::Transition* t = nextTransition();
        if (!t) {
            if (guard == 0 && onConditionsAlone()) {
                m_quietState = m_state;
                m_quietAt = m_valuesVersion;
            }
            break;
        }
        float carried = 0.0f;
        // Time past the exit point moves on to the next state: with a duration of 2, an exit time
        // of 0.75 and 1.8 seconds on the clock, 1.8 - 1.5 = 0.3 is carried. A transition without
        // an exit time starts its state at 0.
        if (t->exitTime)
            carried = std::max(
                0.0f, m_time - *t->exitTime * states[static_cast<std::size_t>(m_state)].duration);
        // Only the triggers tested by this transition are used up; others stay set for a later
        // one.
        for (const auto& c : t->conditions)
            if (m_controller->parameters()[static_cast<std::size_t>(c.parameter)].type ==
                AnimParamType::Trigger)
                m_values[static_cast<std::size_t>(c.parameter)] = 0.0f;
        ++m_valuesVersion;
        enter(t->to, carried);
        if (!t->exitTime) break;
    }
    pose();
}

void Animator::pose() {
    const auto& state = m_controller->states()[static_cast<std::size_t>(m_state)];
    if (!state.clip) return;
    float fraction = normalizedTime();
    // A loop keeps the fractional part, 2.25 giving 0.25, while other states hold their last pose
    // at 1. The fraction then scales the clip's length, so at speed 1 a 1 second clip in a 2
    // second state plays at half pace.
    fraction = state.loop ? fraction - std::floor(fraction) : std::min(fraction, 1.0f);
    for (const std::string& path :
         state.clip->apply(transform(), fraction * state.clip->length())) {
        // Poses repeat every frame, so a path is reported once until setController() clears the
        // list.
        if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), path) !=
            m_reportedMissing.end())
            continue;
        m_reportedMissing.push_back(path);
        error("Animator on " + gameObject().name() + ": the clip of \"" + state.name +
              "\" animates \"" + path + "\", which is not below the object");
    }
}

} // namespace tl
