#pragma once
/// Sets the shared material's colour to white on the clear-day look, to a dim grey otherwise.
/// Runs at start, after the level's weather has been rolled.
#include "engine/scene/Component.h"
#include <memory>

namespace tl {
class Material;
} // namespace tl

namespace game {

class colorhandling : public tl::Behaviour<colorhandling> {
  public:
    std::shared_ptr<tl::Material> myMat;
    void start() override;
};

} // namespace game
