#pragma once
/// An on-screen joystick that walks a character: the knob follows the finger within Radious
/// pixels of its rest place, and its offset moves and turns the character.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class JoystickNew : public tl::Behaviour<JoystickNew> {
  public:
    tl::Ref<tl::GameObject> button; ///< the knob
    float Radious = 0.0f;           ///< knob travel on each axis (pixels)
    tl::Ref<tl::GameObject> Chare;  ///< the walking character (optional Animator "Present")
    float xValue = 0.0f;            ///< -1..1, knob right of rest
    float yValue = 0.0f;            ///< -1..1, knob below rest

    static constexpr float kFollowRate = 50.0f; ///< per second
    static constexpr float kStep = 0.05f;       ///< metres per frame at full deflection

    void awake() override;
    void update() override;
    void onPointerDown(const tl::PointerEventData& data) override;

  private:
    glm::vec2 knob() const;
    void moveKnobTowards(glm::vec2 target, float t);
    void setPresent(int value);

    glm::vec2 initPos{0.0f};
    bool active = false;
};

} // namespace game
