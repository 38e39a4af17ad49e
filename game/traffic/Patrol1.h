#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/traffic/Patrol.h"

namespace game {

/// The same pacing person under the second name the scenes use.
class Patrol1 : public tl::Behaviour<Patrol1, Patrol> {};

} // namespace game
