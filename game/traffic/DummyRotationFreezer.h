#pragma once
#include "engine/scene/Component.h"

namespace game {

/// A marker on dummy-train parts; no behaviour.
class DummyRotationFreezer : public tl::Behaviour<DummyRotationFreezer> {};

} // namespace game
