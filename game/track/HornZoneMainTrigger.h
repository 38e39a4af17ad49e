#pragma once
/// Marks the horn-zone trigger; the locomotive knows it by its object's name "HornZoneMain".
#include "engine/scene/Component.h"

namespace game {

class HornZoneMainTrigger : public tl::Behaviour<HornZoneMainTrigger> {};

} // namespace game
