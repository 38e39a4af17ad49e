#pragma once
/// On a station's object: the name its boards show, which the display of what lies ahead
/// reads for the station's parking spot (a child of the station).
#include <string>

#include "engine/scene/Component.h"

namespace game {

class StationName : public tl::Behaviour<StationName> {
  public:
    std::string Name;
};

} // namespace game
