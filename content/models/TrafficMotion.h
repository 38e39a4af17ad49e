#pragma once
/// The moving parts of traffic models, driven by how far their object has moved since the last
/// frame, whatever moved it (a path tween, a patrol, a mover): a road car's wheels roll, a
/// walking figure swings its legs and arms. Nothing here moves the object itself.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {
class GameObject;
}

namespace content::models {

/// Turns the car's children named "Wheel" about their x axis by the distance the car has
/// rolled along its own forward (+z) over `radius` (metres).
class WheelTurn : public tl::Behaviour<WheelTurn> {
  public:
    float radius = 0.32f;
    /// Radians turned so far (forward positive).
    float angle() const { return m_angle; }

    void start() override;
    void lateUpdate() override;

  private:
    std::vector<tl::Ref<tl::GameObject>> m_wheels;
    glm::vec3 m_last{0.0f};
    float m_angle = 0.0f;
};

/// Swings a walking figure's "LegL", "LegR", "ArmL" and "ArmR" (children of its "Body") in
/// step with the ground it covers, and lowers the body as the legs spread so the feet stay on
/// the ground; the limbs come to rest when it stands. `lift` is the body's height at rest.
class WalkCycle : public tl::Behaviour<WalkCycle> {
  public:
    float lift = 0.0f;
    /// The swing of the legs now, radians either way of upright (0 standing).
    float swing() const { return m_swing; }

    void start() override;
    void lateUpdate() override;

  private:
    tl::Ref<tl::GameObject> m_body;
    tl::Ref<tl::GameObject> m_limbs[4]; // legs left, right, arms left, right
    glm::vec3 m_last{0.0f};
    float m_phase = 0.0f;
    float m_reach = 0.0f; // the swing's amplitude, easing to the walking pace
    float m_swing = 0.0f;
};

} // namespace content::models
