/*
 * Turns a description with names into a controller that works by index, throwing
 * std::invalid_argument at the first fault. compile() takes parameters, then states, then
 * transitions, because transitions look up both earlier lists. Animator indexes states and
 * parameters and divides by durations without checking, so it depends on the tests made here.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <stdexcept>

namespace tl {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::invalid_argument("AnimatorController: " + what);
}

// Equality is refused for floats, whose threshold Animator would round: 0.5 would be compared as
// 1. A trigger can only be tested for being set.
bool suits(AnimParamType type, ConditionMode mode) {
    switch (type) {
    case AnimParamType::Trigger:
        return mode == ConditionMode::If;
    case AnimParamType::Bool:
        return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimParamType::Int:
        return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case AnimParamType::Float:
        return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    }
    return false;
}

std::string describe(const AnimTransitionDef& t) {
    return "the transition " +
           (t.from.empty() ? std::string("(any state)") : "\"" + t.from + "\"") + " -> \"" + t.to +
           "\"";
}

} // namespace

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController>
AnimatorController::compile(const AnimatorControllerDef& def) {
    auto c = std::make_shared<AnimatorController>();

    for (const AnimParameterDef& p : def.parameters) {
        if (p.name.empty()) fail("a parameter has no name");
        // Names must be unique because lookups return the first match, which would leave a second
        // one out of reach.
        if (c->parameterIndex(p.name) >= 0) fail("two parameters are named \"" + p.name + "\"");
        if (!std::isfinite(p.defaultValue)) fail("the default of \"" + p.name + "\" is not finite");
        // Defaults are brought to the form Animator's setters store: a trigger starts unset
        // whatever was given, a bool of 0.3 becomes 1 and an int of 2.5 becomes 3.
        const float value = p.type == AnimParamType::Trigger ? 0.0f
                            : p.type == AnimParamType::Bool ? (p.defaultValue != 0.0f ? 1.0f : 0.0f)
                            : p.type == AnimParamType::Int  ? std::round(p.defaultValue)
                                                            : p.defaultValue;
        c->m_parameters.push_back(Parameter{p.name, p.type, value});
    }

    if (def.states.empty()) fail("there are no states");
    for (const AnimStateDef& s : def.states) {
        if (s.name.empty()) fail("a state has no name");
        if (c->stateIndex(s.name) >= 0) fail("two states are named \"" + s.name + "\"");
        // A duration of 0 takes the clip's length; a positive one stretches or squeezes the clip
        // to fit. Without a clip, 0 fails the test below.
        const float duration = s.duration == 0.0f && s.clip ? s.clip->length() : s.duration;
        if (!std::isfinite(duration) || duration <= 0.0f)
            fail("the state \"" + s.name +
                 "\" needs a positive duration (or a clip with a length)");
        // A speed of 0 is accepted and stops the state's clock.
        if (!std::isfinite(s.speed) || s.speed < 0.0f)
            fail("the speed of \"" + s.name + "\" must not be negative");
        c->m_states.push_back(State{s.name, duration, s.loop, s.speed, s.clip});
    }
    if (!def.defaultState.empty()) {
        c->m_defaultState = c->stateIndex(def.defaultState);
        if (c->m_defaultState < 0)
            fail("the default state \"" + def.defaultState + "\" does not exist");
    }

    for (const AnimTransitionDef& t : def.transitions) {
        // A source of -1 stands for any state and stays when the description names none.
        Transition out{-1, c->stateIndex(t.to), {}, t.exitTime, t.canTransitionToSelf};
        if (!t.from.empty()) {
            out.from = c->stateIndex(t.from);
            if (out.from < 0) fail(describe(t) + " leaves a state that does not exist");
        }
        if (out.to < 0) fail(describe(t) + " enters a state that does not exist");
        if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f))
            fail(describe(t) + " has an exit time that is negative or not finite");
        // An exit time alone is enough for a named state: with 1, it plays through once and moves
        // on. From any state, a condition is still required.
        if (t.conditions.empty() && (!t.exitTime || t.from.empty()))
            fail(describe(t) + " has no condition, so it would fire every frame");
        for (const AnimConditionDef& cond : t.conditions) {
            const int p = c->parameterIndex(cond.parameter);
            if (p < 0)
                fail(describe(t) + " tests \"" + cond.parameter + "\", which is not a parameter");
            if (!suits(c->m_parameters[static_cast<std::size_t>(p)].type, cond.mode))
                fail(describe(t) + " tests \"" + cond.parameter +
                     "\" in a way that does not suit its type");
            if (!std::isfinite(cond.threshold))
                fail(describe(t) + " has a threshold that is not finite");
            out.conditions.push_back(Condition{p, cond.mode, cond.threshold});
        }
        // The description's order is kept, and Animator takes the first ready transition of a
        // group, so order sets priority.
        c->m_transitions.push_back(std::move(out));
    }
    return c;
}

} // namespace tl
