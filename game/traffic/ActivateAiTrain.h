#pragma once
/// Hides `Train` when the level starts, until an Activator shows it.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class ActivateAiTrain : public tl::Behaviour<ActivateAiTrain> {
  public:
    tl::Ref<tl::GameObject> Train;
    /// The train's wheel objects, for the scene's designer; nothing reads them.
    tl::Ref<tl::GameObject> Tyre1, Tyre2, Tyre3, Tyre4, Tyre5, Tyre6, Tyre7, Tyre8;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
