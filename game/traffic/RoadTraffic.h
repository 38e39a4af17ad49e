#pragma once
/// Road vehicles and people that move on their own: path cars and the triggers that start them,
/// drive-to and walk-to movers, pacing and standing people, and bystander groups. None of them
/// affects the level's result.
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Animator;
}

namespace game {

/// A car that drives once (or looping) through the children of `PathGroup`, facing along the
/// path, in `time` seconds at a constant speed.
class DummyAICar : public tl::Behaviour<DummyAICar> {
  public:
    tl::Ref<tl::GameObject> PathGroup;
    std::vector<tl::Ref<tl::GameObject>> waypoints;
    /// Seconds for one pass along the whole path.
    float time = 10.0f;
    /// Seconds before the pass starts.
    float delay = 0.0f;
    /// 0 none, 1 restart, 2 ping-pong.
    int looptype = 0;
    bool orient = false;
    /// Starts by itself when the component starts.
    bool Auto = false;

    static void describe(tl::Methods<DummyAICar>& m);
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
    /// Back to the first waypoint and off along the path again.
    void StartMoving();

  private:
    void buildWaypoints();
    void startPass();
};

/// Activates its `Cars` and restarts their paths when the locomotive enters.
class AICarTrigger : public tl::Behaviour<AICarTrigger> {
  public:
    std::vector<tl::Ref<tl::GameObject>> Cars;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Drives level towards `Pos2` at `Speed` m/s and stays there; keeps its height and heading.
class Carpatrol : public tl::Behaviour<Carpatrol> {
  public:
    tl::Ref<tl::GameObject> Pos2;
    float Speed = 1.0f;
    glm::vec3 Target{0.0f};

    void start() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// A person pacing between `Pos1` and `Pos2` at `Speed` m/s, turning back within 3 m of an end.
/// A `splDelay` above 0 plays that special animation number 0.5 s after starting.
class Patrol : public tl::Behaviour<Patrol> {
  public:
    tl::Ref<tl::GameObject> Pos1, Pos2;
    float Speed = 1.0f;
    int splDelay = 0;
    tl::Ref<tl::Animator> MyAnimator;
    glm::vec3 Target{0.0f};

    /// Closer than this to the target (metres), the person turns for the other end.
    static constexpr float kTurnDistance = 3.0f;

    static void describe(tl::Methods<Patrol>& m);
    void start() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
    void addDelay();
};

/// The same pacing person under the second name the scenes use.
class Patrol1 : public tl::Behaviour<Patrol1, Patrol> {};

/// Moves towards `Target`'s current position at `speed` m/s, following it as it moves.
class AIUsingMoveTo : public tl::Behaviour<AIUsingMoveTo> {
  public:
    tl::Ref<tl::GameObject> Target;
    float speed = 20.0f;
    tl::Ref<tl::GameObject> from, to;
    bool loop = false;

    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// A standing person: sets its animator's "CurAnim" to `initAnim` when it starts.
class Civilian : public tl::Behaviour<Civilian> {
  public:
    int initAnim = 0;
    tl::Ref<tl::Animator> Anim;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Three pairs of alternative bystander figures: each pair shows one of its two, at even odds,
/// chosen when the group is created.
class characterEnableScript : public tl::Behaviour<characterEnableScript> {
  public:
    tl::Ref<tl::GameObject> char1One, char1two, char2One, char2two, char3One, char3Two;

    void awake() override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Moves `position` towards `target` by at most `maxStep` metres without overshooting.
glm::vec3 moveTowards(const glm::vec3& position, const glm::vec3& target, float maxStep);

} // namespace game
