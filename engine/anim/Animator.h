#pragma once
/// Runs an AnimatorController on its object: game code sets parameters ("Open" and "Close"
/// triggers on a door, "Walk" or "CurAnim" on a passenger) and reads the current state; a
/// state with a clip poses the object's transforms. Animators advance in game time after the
/// frame's updates, delayed calls and routines (so a trigger set in update fires that frame),
/// and stand still at time scale 0 or while their object is inactive; they keep their state
/// and parameters while inactive.
///
/// Setting or reading a parameter that the controller lacks, or as the wrong type, writes an
/// error line and changes nothing (reads give 0 / false).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace tl {

class Animator : public Behaviour<Animator> {
  public:
    /// Starts the controller from its default state with every parameter at its default.
    void setController(std::shared_ptr<const AnimatorController> controller);
    /// Compiles and starts a description (std::invalid_argument for a faulty one, keeping the
    /// controller there was).
    void setController(const AnimatorControllerDef& def) {
        setController(AnimatorController::compile(def));
    }
    const AnimatorController* controller() const { return m_controller.get(); }

    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    /// Whether a trigger is set and not yet used.
    bool isTriggerSet(std::string_view name) const;

    /// Empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    /// Time in the current state over its duration: 0 on entry, 1 at its end (more, looping).
    float normalizedTime() const;

    /// Advances by `seconds` of game time: transitions, then the current state's clip.
    void advance(float seconds);

    void awake() override;

  private:
    /// The parameter's index if it exists with this type; else an error line and -1.
    int parameter(std::string_view name, AnimParamType type, const char* action) const;
    void set(std::string_view name, AnimParamType type, float value, const char* action);
    bool holds(const AnimatorController::Condition& c) const;
    const AnimatorController::Transition* nextTransition() const;
    /// No transition that can leave the current state waits on the time in it.
    bool onConditionsAlone() const;
    void enter(int state, float seconds);
    void pose();
    void error(std::string text) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;
    int m_state = 0;
    float m_time = 0.0f; // seconds in the current state, already scaled by its speed
    // Goes up with every change of a value (or of the controller). No transition can leave
    // m_quietState while the values stay as they were at m_quietAt (onConditionsAlone).
    std::uint64_t m_valuesVersion = 0;
    int m_quietState = -1;
    std::uint64_t m_quietAt = 0;
    bool m_awake = false;
    mutable std::vector<std::string> m_unreportedErrors; // said before the object could log
    std::vector<std::string> m_reportedMissing;
};

} // namespace tl
