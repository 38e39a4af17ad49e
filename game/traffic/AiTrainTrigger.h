#pragma once
/// A trigger volume that the player's locomotive and the AI trains pass.
///  - Activator: the locomotive ("EngineCollider") shows `Train`, broadcasts "StartTrain" to it
///    and sends "Stop" to `Signal` — every time it enters.
///  - Destroyer: the AI train's "AIFront" removes `Train`.
///  - CrossTrigger: the AI train's "AIBack" sends "Go" to `Signal`, starts `SecAITrain` and
///    switches track colliders: all colliders under ExtraTracks[0] on, under ExtraTracks[1] off.
/// Any other collider does nothing.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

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

} // namespace game
