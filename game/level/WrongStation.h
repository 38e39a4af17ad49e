#pragma once
/// Marks a station as wrong in the scene; the parking spot's isWrongStation decides.
#include "engine/scene/Component.h"

namespace game {

class WrongStation : public tl::Behaviour<WrongStation> {};

} // namespace game
