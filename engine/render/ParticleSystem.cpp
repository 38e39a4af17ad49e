/*
 * Simulates particles and registers the system with RenderWorld while it is enabled. update passes
 * the frame's game time to simulate, which moves the living, removes the dead and then turns
 * emissionRate into births through spawn; emit calls spawn directly, and both keep to
 * maxParticles. Stored positions and velocities are read by the current simulationSpace and are
 * not converted if it changes while particles are alive.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"

namespace tl {

namespace {
/// Births per frame at most, so a stalled frame does not release a flood.
constexpr int kMaxBirthsPerStep = 10000;
} // namespace

// Copies the settings only: the copy starts with no particles, no births owed, not playing and
// with its random sequence unstarted.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour<ParticleSystem>(o), emissionRate(o.emissionRate), lifetime(o.lifetime),
      startSpeed(o.startSpeed), direction(o.direction), spreadAngle(o.spreadAngle),
      startSize(o.startSize), startColor(o.startColor), endColor(o.endColor), gravity(o.gravity),
      boxSize(o.boxSize), maxParticles(o.maxParticles), renderMode(o.renderMode),
      streakTime(o.streakTime), simulationSpace(o.simulationSpace), playOnAwake(o.playOnAwake),
      seed(o.seed) {}

float ParticleSystem::random01() {
    // Seeding waits for the first draw, so seed can be set after construction; later changes have
    // no effect. Zero is replaced because xorshift would stay at zero.
    if (!m_seeded) {
        m_rng = seed ? seed : 0x9e3779b9u;
        m_seeded = true;
    }
    // xorshift32: small, fast and the same everywhere.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The upper 24 bits fit a float exactly, so the result runs from 0 to just below 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::stop(bool clear) {
    m_playing = false;
    m_emitDebt = 0.0f;
    if (clear) m_particles.clear();
}

void ParticleSystem::spawn() {
    Particle p;
    const glm::vec3 local((random01() - 0.5f) * boxSize.x, (random01() - 0.5f) * boxSize.y,
                          (random01() - 0.5f) * boxSize.z);
    glm::vec3 dir =
        glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, -1, 0);
    if (spreadAngle > 0.0f) {
        // A uniform direction in the cone around dir.
        const float cosMax = std::cos(glm::radians(std::min(spreadAngle, 180.0f)));
        // Drawing z evenly between cosMax and 1 gives equal areas of the sphere equal chances; at
        // 90 degrees z covers 0..1, a half sphere.
        const float z = 1.0f - random01() * (1.0f - cosMax);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float a = random01() * glm::two_pi<float>();
        // The helper must not be near parallel to dir, or their cross product would be almost
        // zero.
        const glm::vec3 helper = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 u = glm::normalize(glm::cross(helper, dir)), v = glm::cross(dir, u);
        dir = glm::normalize(dir * z + u * (r * std::cos(a)) + v * (r * std::sin(a)));
    }
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().transformPoint(local);
        p.velocity = transform().transformDirection(dir) * startSpeed;
    } else {
        p.position = local;
        p.velocity = dir * startSpeed;
    }
    p.lifetime = std::max(lifetime, 1e-3f);
    m_particles.push_back(p);
}

void ParticleSystem::emit(int count) {
    // Works while stopped too; a count beyond the free room is cut, not saved for later.
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        spawn();
}

void ParticleSystem::simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    // Local particles feel gravity in the object's axes.
    const glm::vec3 g = simulationSpace == SimulationSpace::World
                            ? gravity
                            : transform().inverseTransformDirection(gravity);
    for (Particle& p : m_particles) {
        p.age += seconds;
        p.velocity += g * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing the dead first frees their room for this step's births.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing || !(emissionRate > 0.0f)) return;
    m_emitDebt += emissionRate * seconds;
    const int births =
        static_cast<int>(std::min(m_emitDebt, static_cast<float>(kMaxBirthsPerStep)));
    // The fraction carries over: at 10 a second, a step of 0.25 s owes 2.5 and releases 2, and the
    // next owes 3 and releases 3.
    m_emitDebt -= static_cast<float>(births);
    const int room = std::max(0, maxParticles - particleCount());
    if (births > room) m_emitDebt = 0.0f; // a full system does not bank births for later
    for (int i = 0; i < std::min(births, room); ++i) {
        spawn();
        // Spread the births over the step, so a steady rate shows no bands.
        Particle& p = m_particles.back();
        // Time already lived by the step's end: with 4 births in 0.2 s, the second gets between
        // 0.05 and 0.1 s.
        const float early = seconds * (static_cast<float>(i) + random01()) / std::max(births, 1);
        p.age = early;
        p.velocity += g * early;
        p.position += p.velocity * early;
    }
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position
                                                     : transform().transformPoint(p.position);
}

glm::vec3 ParticleSystem::worldVelocity(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.velocity
                                                     : transform().transformDirection(p.velocity);
}

void ParticleSystem::awake() {
    if (playOnAwake) m_playing = true;
}

void ParticleSystem::update() {
    simulate(engine().time().deltaTime());
}

void ParticleSystem::onEnable() {
    engine().system<RenderWorld>().add(*this);
}

// Leaves the particles and the playing state alone, so they are still there at the next onEnable.
void ParticleSystem::onDisable() {
    engine().system<RenderWorld>().remove(*this);
}

} // namespace tl
