#pragma once
#include "engine/scene/Component.h"

namespace game {

/// Marks a station as wrong in the scene; the parking spot's isWrongStation decides.
class WrongStation : public tl::Behaviour<WrongStation> {};

} // namespace game
