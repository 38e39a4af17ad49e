#pragma once
/// Runs its object once along one of several authored paths.
#include "engine/scene/Component.h"

namespace game {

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
