#pragma once
/// The common base of the view-camera controllers (the orbit, the cab attachment); it does
/// nothing itself, so a scene can switch "whatever controls this camera" on and off.
#include "engine/scene/Component.h"

namespace game {

class CamController : public tl::Behaviour<CamController> {};

} // namespace game
