#pragma once
/// On a junction piece: the old left rail solid, the new one not, at level start.
#include "engine/scene/Component.h"

namespace game {

class MakeTrackTrue : public tl::Behaviour<MakeTrackTrue> {
  public:
    tl::Ref<tl::GameObject> OldTrackLeft;
    tl::Ref<tl::GameObject> NewTrackLeft;
    void start() override;
};

} // namespace game
