#pragma once
/// Places its object along x by the fill of a bar when it starts (a marker riding a progress
/// bar).
#include "engine/scene/Component.h"

namespace tl {
class Image;
}

namespace game {

class scrollscript : public tl::Behaviour<scrollscript> {
  public:
    /// World units of x per whole bar.
    static constexpr float kTravel = 0.3f;

    tl::Ref<tl::Image> ScrollImage;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
