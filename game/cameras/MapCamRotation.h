#pragma once
/// A marker on the level map's camera rig; no behaviour.
#include "engine/scene/Component.h"

namespace game {

class MapCamRotation : public tl::Behaviour<MapCamRotation> {};

} // namespace game
