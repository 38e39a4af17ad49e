#pragma once
/// Loop trigger of a dummy train's run: its "AIFront" entering sends `dummyTrain` back to the
/// world x coordinate `XPos`, keeping its y and z.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class repeatTrain : public tl::Behaviour<repeatTrain> {
  public:
    tl::Ref<tl::GameObject> dummyTrain;
    float XPos = 0.0f;

    void onTriggerEnter(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
