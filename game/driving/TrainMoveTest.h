#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Runs its object once along one of several authored paths.
class TrainMoveTest : public tl::Behaviour<TrainMoveTest> {
  public:
    std::vector<tl::Ref<tl::GameObject>> Path;
    std::vector<tl::Ref<tl::GameObject>> AllPaths;
    int Level = 0;
    static void describe(tl::Methods<TrainMoveTest>& m);
    void start() override;
    void MoveTrainNow();
};

} // namespace game
