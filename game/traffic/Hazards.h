#pragma once
/// Hazards that end a level: a barricade struck by the locomotive (a crash, after the barricade
/// shot) and a train part touching the ground (straight to "levelFailed").
#include "engine/scene/Component.h"

namespace game {

/// On a barricade on or beside the track. Struck by "EngineCollider" while the level has not
/// failed: fails it as Crashed, plays the barricade shot (which slows the game to 0.2) and the
/// crash sound, and loads the fail screen 1 s of game time later.
class Barricade : public tl::Behaviour<Barricade> {
  public:
    /// Game seconds from the crash to the fail screen.
    static constexpr float kFailDelay = 1.0f;

    static void describe(tl::Methods<Barricade>& m);
    void onCollisionEnter(const tl::Collision& collision) override;
    void LoadLevelFail();
};

/// On a train part: touching anything tagged "Ground" stores 2 under "LevelFailCondition" and
/// loads "levelFailed", whatever the level's state.
class GroundLevelFail : public tl::Behaviour<GroundLevelFail> {
  public:
    void onCollisionEnter(const tl::Collision& collision) override;
    void onTriggerEnter(tl::Collider& other) override;

  private:
    void fail();
};

/// The locomotive's front marker; a collision with it changes nothing.
class PlayerFrontFront : public tl::Behaviour<PlayerFrontFront> {
  public:
    void onCollisionEnter(const tl::Collision&) override {}
};

/// A marker on dummy-train parts; no behaviour.
class DummyRotationFreezer : public tl::Behaviour<DummyRotationFreezer> {};

} // namespace game
