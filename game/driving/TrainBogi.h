#pragma once
/// Holds the passenger figures of a bogie; no behaviour.
#include "engine/scene/Component.h"

namespace game {

class TrainBogi : public tl::Behaviour<TrainBogi> {
  public:
    tl::Ref<tl::GameObject> OustsidePaasengers;
    tl::Ref<tl::GameObject> InsidePassngers;
};

} // namespace game
