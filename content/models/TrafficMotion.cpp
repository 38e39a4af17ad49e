#include "content/models/TrafficMotion.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/models/FigureModel.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace content::models {

namespace {

constexpr float kStride = 1.3f;       // metres walked in one cycle of both legs
constexpr float kArmSwing = 0.8f;     // of the legs' swing
constexpr float kLongestStep = 20.0f; // metres in a frame above which the object was put, not moved

tl::GameObject* childNamed(tl::GameObject& parent, const std::string& name) {
    for (tl::GameObject* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}

} // namespace

void WheelTurn::start() {
    m_wheels.clear();
    for (tl::GameObject* c : gameObject().children())
        if (c->name() == "Wheel") m_wheels.emplace_back(c);
    m_last = transform().position();
}

void WheelTurn::lateUpdate() {
    const glm::vec3 now = transform().position();
    const glm::vec3 moved = now - m_last;
    m_last = now;
    if (glm::length(moved) > kLongestStep || radius <= 0.0f) return;
    const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
    m_angle += glm::dot(moved, forward) / radius;
    const glm::quat turn = glm::angleAxis(m_angle, glm::vec3(1, 0, 0));
    for (const auto& w : m_wheels)
        if (tl::GameObject* o = w.get()) o->transform().setLocalRotation(turn);
}

void WalkCycle::start() {
    m_body = childNamed(gameObject(), "Body");
    if (tl::GameObject* body = m_body.get()) {
        const char* names[] = {"LegL", "LegR", "ArmL", "ArmR"};
        for (int i = 0; i < 4; ++i)
            m_limbs[i] = childNamed(*body, names[i]);
    }
    m_last = transform().position();
}

void WalkCycle::lateUpdate() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return; // paused: hold the pose
    const glm::vec3 now = transform().position();
    glm::vec3 moved = now - m_last;
    m_last = now;
    moved.y = 0.0f;
    float walked = glm::length(moved);
    if (walked > kLongestStep) walked = 0.0f;
    // A brisk walk swings the legs about 20° either way; standing brings them together.
    const float pace = walked / dt;
    const float reach = pace > 0.05f ? std::min(0.45f, 0.12f + 0.2f * pace) : 0.0f;
    m_reach += (reach - m_reach) * std::min(1.0f, dt * 6.0f);
    m_phase = std::fmod(m_phase + glm::two_pi<float>() * walked / kStride, glm::two_pi<float>());
    // Standing still, the legs come to rest at the nearest upright instead of freezing apart.
    if (reach == 0.0f && m_reach < 0.01f) m_reach = 0.0f;
    m_swing = m_reach * std::sin(m_phase);
    const float angles[] = {m_swing, -m_swing, -m_swing * kArmSwing, m_swing * kArmSwing};
    for (int i = 0; i < 4; ++i)
        if (tl::GameObject* limb = m_limbs[i].get())
            limb->transform().setLocalRotation(glm::angleAxis(angles[i], glm::vec3(1, 0, 0)));
    // Both feet are on the ground when the legs spread: the hips come down by what the
    // swing lifts a foot.
    if (tl::GameObject* body = m_body.get())
        body->transform().setLocalPosition(
            {0.0f, lift - kFigureHipHeight * (1.0f - std::cos(m_swing)), 0.0f});
}

} // namespace content::models
