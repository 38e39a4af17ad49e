#pragma once
/// Hides `ThisTrainObj` when the level starts.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class MoAiTrain2 : public tl::Behaviour<MoAiTrain2> {
  public:
    tl::Ref<tl::GameObject> ThisTrainObj;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
