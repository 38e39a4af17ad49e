#pragma once
/// A marker on the action camera; no behaviour.
#include "engine/scene/Component.h"

namespace game {

class ActionCamera : public tl::Behaviour<ActionCamera> {};

} // namespace game
