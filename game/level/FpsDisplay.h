#pragma once
/// Whether the command line asked for the frame-rate read-out (`--show-fps`), for the run.
#include "engine/scene/EngineSystem.h"

namespace game {

class FpsDisplay : public tl::EngineSystem {
  public:
    explicit FpsDisplay(tl::Engine&) {}
    bool forced = false;
};

} // namespace game
