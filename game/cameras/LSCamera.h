#pragma once
#include "engine/scene/Component.h"

namespace game {

/// A marker on the level-selection camera; no behaviour.
class LSCamera : public tl::Behaviour<LSCamera> {};

} // namespace game
