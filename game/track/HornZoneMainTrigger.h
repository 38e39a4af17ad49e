#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Marks the horn-zone trigger; the locomotive knows it by its object's name "HornZoneMain".
class HornZoneMainTrigger : public tl::Behaviour<HornZoneMainTrigger> {};

} // namespace game
