#pragma once
/// The same pacing person under the second name the scenes use.
#include "engine/scene/Component.h"
#include "game/traffic/Patrol.h"

namespace game {

class Patrol1 : public tl::Behaviour<Patrol1, Patrol> {};

} // namespace game
