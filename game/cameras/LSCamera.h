#pragma once
/// A marker on the level-selection camera; no behaviour.
#include "engine/scene/Component.h"

namespace game {

class LSCamera : public tl::Behaviour<LSCamera> {};

} // namespace game
