#pragma once
#include "engine/scene/Component.h"

namespace game {

/// A marker on the level map's camera rig; no behaviour.
class MapCamRotation : public tl::Behaviour<MapCamRotation> {};

} // namespace game
