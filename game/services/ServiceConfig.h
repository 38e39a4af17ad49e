#pragma once
/// The settings of one engine (`engine.system<game::ServiceConfig>().settings`): filled by the
/// application before the start scene loads, read by the hub when it is created.

#include "engine/scene/EngineSystem.h"
#include "game/services/ServiceSettings.h"

namespace tl {
class Engine;
}

namespace game {

class ServiceConfig : public tl::EngineSystem {
  public:
    explicit ServiceConfig(tl::Engine&) {}
    ServiceSettings settings;
};

} // namespace game
