#pragma once
/// Particles: rain, snow, smoke, sparks. A box emitter around the object releases
/// `emissionRate` particles a second, each living `lifetime` seconds, moving off along
/// `direction` (within `spreadAngle`) at `startSpeed` and pulled by `gravity`. Simulated in
/// game time in the component's update, so a paused game freezes the rain and a headless run
/// moves it as a windowed one would; drawn facing the camera as soft flakes or, for rain, as
/// streaks along their motion.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {

struct Particle {
    glm::vec3 position; ///< world metres (object space in local simulation)
    glm::vec3 velocity; ///< metres per second
    float age = 0.0f;   ///< seconds
    float lifetime = 1.0f;
};

class ParticleSystem : public Behaviour<ParticleSystem> {
  public:
    enum class RenderMode { Billboard, Streak };
    enum class SimulationSpace { World, Local };

    /// Particles per second; 0 stops new ones (those alive live on).
    float emissionRate = 10.0f;
    /// Seconds each particle lives.
    float lifetime = 5.0f;
    /// Metres per second at birth, along `direction`.
    float startSpeed = 1.0f;
    /// Object space; normalised when used.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    /// Half-angle of the cone around `direction` that births spread over, degrees.
    float spreadAngle = 0.0f;
    /// Metres across.
    float startSize = 0.1f;
    /// Linear RGBA at birth and at death, blended over the life.
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    /// World acceleration, metres per second².
    glm::vec3 gravity{0.0f};
    /// The emitter box, object metres, centred on the object.
    glm::vec3 boxSize{1.0f};
    /// Particles alive at once at most; births beyond it wait.
    int maxParticles = 1000;
    RenderMode renderMode = RenderMode::Billboard;
    /// Streaks: seconds of motion a streak spans (its length is speed × this).
    float streakTime = 0.03f;
    /// World: particles stay where they were born as the object moves; Local: they move
    /// with it (rain around a moving camera).
    SimulationSpace simulationSpace = SimulationSpace::World;
    bool playOnAwake = true;
    /// Seeds the births, so two runs of one scene rain alike.
    std::uint32_t seed = 1;

    void play() { m_playing = true; }
    /// Stops births; `clear` also removes the particles alive.
    void stop(bool clear = false);
    bool isPlaying() const { return m_playing; }
    /// Releases `count` particles now, whatever the rate.
    void emit(int count);
    /// Advances by `seconds` of game time (what update does each frame).
    void simulate(float seconds);

    const std::vector<Particle>& particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Where particle `p` is in the world.
    glm::vec3 worldPosition(const Particle& p) const;
    glm::vec3 worldVelocity(const Particle& p) const;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderWorld;
    float random01();
    void spawn();

    std::vector<Particle> m_particles;
    float m_emitDebt = 0.0f;
    std::uint32_t m_rng = 0;
    bool m_playing = false;
    bool m_seeded = false;
    int m_slot = -1;
};

} // namespace tl
