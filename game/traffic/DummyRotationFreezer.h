#pragma once
/// A marker on dummy-train parts; no behaviour.
#include "engine/scene/Component.h"

namespace game {

class DummyRotationFreezer : public tl::Behaviour<DummyRotationFreezer> {};

} // namespace game
