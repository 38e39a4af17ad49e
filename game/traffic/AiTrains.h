#pragma once
/// AI trains and dummy trains: the triggers that show, start, switch and remove them, their
/// wheels and movers, and the components that hide them when the level starts.
///
/// An AI train is a rail-bound train (tl::RailTrain) on a track of its own; its driven wheels
/// carry AiTrainMove and its body is tagged "AIBody", with colliders named "AIFront" and
/// "AIBack" at its ends. A dummy train is scenery that slides along a straight line
/// (DummyAITrainMove) on a kinematic body tagged "DummyAI".
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Rigidbody;
}

namespace game {

/// A trigger volume that the player's locomotive and the AI trains pass.
///  - Activator: the locomotive ("EngineCollider") shows `Train`, broadcasts "StartTrain" to it
///    and sends "Stop" to `Signal` — every time it enters.
///  - Destroyer: the AI train's "AIFront" removes `Train`.
///  - CrossTrigger: the AI train's "AIBack" sends "Go" to `Signal`, starts `SecAITrain` and
///    switches track colliders: all colliders under ExtraTracks[0] on, under ExtraTracks[1] off.
/// Any other collider does nothing.
class AiTrainTrigger : public tl::Behaviour<AiTrainTrigger> {
  public:
    enum class TriggerType { Activator = 0, Destroyer = 1, CrossTrigger = 2 };

    tl::Ref<tl::GameObject> Train;
    /// The signal on the player's route; ignored when unset or inactive in the hierarchy.
    tl::Ref<tl::GameObject> Signal;
    TriggerType type = TriggerType::Activator;
    tl::Ref<tl::GameObject> SecAITrain;
    /// Empty, or at least two track objects; entries after the second are not touched.
    std::vector<tl::Ref<tl::GameObject>> ExtraTracks;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// On each driven wheel of an AI train: held frozen until "StartTrain" (unless `CanMove` is set
/// in the scene), then turned by a constant torque about its own x axis once every frame.
class AiTrainMove : public tl::Behaviour<AiTrainMove> {
  public:
    bool CanMove = false;
    /// Torque about the wheel's own x axis (N·m), added once per rendered frame.
    int SpeedOfTrain = 0;
    tl::Ref<tl::Rigidbody> rb;

    static void describe(tl::Methods<AiTrainMove>& m);
    void awake() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;
    void StartTrain();
};

/// Slides a dummy train backwards along its own forward axis at `Speed` m/s once started.
class DummyAITrainMove : public tl::Behaviour<DummyAITrainMove> {
  public:
    float Speed = 1.0f;
    bool CanMove = false;

    static void describe(tl::Methods<DummyAITrainMove>& m);
    void update() override;
    void StartTrain() { CanMove = true; }
};

/// Loop trigger of a dummy train's run: its "AIFront" entering sends `dummyTrain` back to the
/// world x coordinate `XPos`, keeping its y and z.
class repeatTrain : public tl::Behaviour<repeatTrain> {
  public:
    tl::Ref<tl::GameObject> dummyTrain;
    float XPos = 0.0f;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Removes `Train` when the removal trigger of its run (a collider named "DummyDestroyer")
/// enters this object's colliders.
class DummyTrainDestroyer : public tl::Behaviour<DummyTrainDestroyer> {
  public:
    tl::Ref<tl::GameObject> Train;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Hides `Train` when the level starts, until an Activator shows it.
class ActivateAiTrain : public tl::Behaviour<ActivateAiTrain> {
  public:
    tl::Ref<tl::GameObject> Train;
    /// The train's wheel objects, for the scene's designer; nothing reads them.
    tl::Ref<tl::GameObject> Tyre1, Tyre2, Tyre3, Tyre4, Tyre5, Tyre6, Tyre7, Tyre8;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Hides `ThisTrainObj` when the level starts.
class MoAiTrain2 : public tl::Behaviour<MoAiTrain2> {
  public:
    tl::Ref<tl::GameObject> ThisTrainObj;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Marks a dummy train's starter in the scene; it has no behaviour.
class ActivateDummyAi : public tl::Behaviour<ActivateDummyAi> {
  public:
    tl::Ref<tl::GameObject> ThisTrain;
    void remapReferences(const tl::CloneMap& map) override;
};

/// Moves its object along world axes every frame while "CanMoveAiTrain" holds 0: per set flag
/// by min(Speed × frame time, 2.5) metres, in the order −z, +z, +x, −x.
class MoveAiTrain : public tl::Behaviour<MoveAiTrain> {
  public:
    bool MovingXPlus = false, MovingXMinus = false, MovingZPlus = false, MovingZMinus = false;
    /// Metres per second along each set axis.
    float Speed = 0.0f;

    /// The farthest one flag moves the object in one frame (metres).
    static constexpr float kMaxStep = 2.5f;

    void start() override;
    void update() override;
};

} // namespace game
