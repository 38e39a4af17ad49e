/*
 * Runs rain emitters without drawing anything and checks their particles against arithmetic. Each
 * test makes its own World, has rain() put an emitter 20 m up, moves time on with run() and then
 * reads the particles. The emitter's public fields may be changed between runs, and the next run
 * works with the new values.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/ParticleSystem.h"

namespace {

tl::ParticleSystem* rain(testing_support::World& w,
                         std::function<void(tl::ParticleSystem&)> tweak = {}) {
    tl::GameObject* o = w.object("Rain");
    o->transform().setPosition({0, 20, 0});
    return o->addComponent<tl::ParticleSystem>([&](tl::ParticleSystem& p) {
        p.emissionRate = 100;
        p.lifetime = 2;
        p.startSpeed = 10;
        p.boxSize = {10, 0, 10};
        // Runs after the defaults so that a test can override them; an empty function is skipped
        // because calling one throws.
        if (tweak) tweak(p);
    });
}

TEST(ParticleSystem, AliveCountSettlesAtRateTimesLifetime) {
    testing_support::World w;
    tl::ParticleSystem* ps = rain(w);
    w.run(1.0);
    // After 1 s no drop has reached its 2 s lifetime, so 100 × 1 are alive; from 2 s on deaths
    // balance births at 100 × 2 = 200.
    EXPECT_NEAR(ps->particleCount(), 100, 2);
    w.run(3.0);
    EXPECT_NEAR(ps->particleCount(), 200, 2);
    for (const tl::Particle& p : ps->particles()) {
        EXPECT_LE(std::abs(p.position.x), 5.0f);
        EXPECT_LT(p.position.y, 20.0f); // falling from the emitter
        EXPECT_NEAR(p.position.y, 20.0f - 10.0f * p.age, 1e-3f);
    }
}

TEST(ParticleSystem, GameTimeDrivesItSoAPauseFreezesTheRain) {
    testing_support::World w;
    tl::ParticleSystem* ps = rain(w, [](tl::ParticleSystem& p) { p.gravity = {0, -10, 0}; });
    w.run(0.5);
    // A copy, since the system's own list changes as it runs.
    const std::vector<tl::Particle> before = ps->particles();
    w.engine.time().setTimeScale(0.0f);
    w.run(1.0);
    ASSERT_EQ(ps->particles().size(), before.size());
    EXPECT_EQ(ps->particles().front().position, before.front().position);
    w.engine.time().setTimeScale(1.0f);
    // Gravity: after 0.5 s more the oldest drop has fallen by v t + g t² / 2.
    const tl::Particle first = before.front();
    // The oldest drop is then about 1 s old, within its 2 s lifetime, so it is still at the front
    // of the list.
    w.run(0.5);
    const float t = 0.5f;
    const tl::Particle& later = ps->particles().front();
    EXPECT_NEAR(later.position.y, first.position.y + first.velocity.y * t - 5.0f * t * t, 0.05f);
}

TEST(ParticleSystem, RateZeroStopsBirthsAndTheCapHolds) {
    testing_support::World w;
    tl::ParticleSystem* ps = rain(w, [](tl::ParticleSystem& p) { p.maxParticles = 50; });
    w.run(1.0);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->emissionRate = 0;
    // Longer than the 2 s lifetime, so even the last drop born has died.
    w.run(2.5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, TheSameSeedRainsTheSame) {
    testing_support::World a, b;
    tl::ParticleSystem* first = rain(a, [](tl::ParticleSystem& p) { p.spreadAngle = 20; });
    tl::ParticleSystem* second = rain(b, [](tl::ParticleSystem& p) { p.spreadAngle = 20; });
    a.run(0.7);
    b.run(0.7);
    ASSERT_EQ(first->particleCount(), second->particleCount());
    for (int i = 0; i < first->particleCount(); ++i)
        EXPECT_EQ(first->particles()[i].position, second->particles()[i].position);
    // The spread stays within its cone around straight down.
    for (const tl::Particle& p : first->particles())
        EXPECT_GE(-glm::normalize(p.velocity).y, std::cos(glm::radians(20.0f)) - 1e-4f);
}

} // namespace
