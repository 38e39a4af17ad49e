#pragma once
/// Hands a text asset to the sky system's parameter loader when it starts (docs/sky.md gives
/// the format). A faulty text is refused by the loader, which keeps the sky as it was.
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace tl {
class Sky;
}

namespace game {

class LoadSkyFromFile : public tl::Behaviour<LoadSkyFromFile> {
  public:
    tl::Sky* sky = nullptr;
    /// The whole text of the parameter set; none loads nothing.
    std::optional<std::string> textAsset;
    void start() override;
};

} // namespace game
