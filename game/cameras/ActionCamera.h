#pragma once
#include "engine/scene/Component.h"

namespace game {

/// A marker on the action camera; no behaviour.
class ActionCamera : public tl::Behaviour<ActionCamera> {};

} // namespace game
