#pragma once
/// On a trigger tagged "SpeedZone": the limit that holds from here on.
#include "engine/scene/Component.h"

namespace game {

class SpeedZone : public tl::Behaviour<SpeedZone> {
  public:
    int Limit = 100;                   ///< display units of speed
    tl::Ref<tl::GameObject> SpeedText; ///< optional: a TextMesh on the sign that shows Limit
    tl::Ref<tl::GameObject> Board;     ///< optional: the sign, a child of the zone until passed
    void start() override;
};

} // namespace game
