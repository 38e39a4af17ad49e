#pragma once
/// Three pairs of alternative bystander figures: each pair shows one of its two, at even odds,
/// chosen when the group is created.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class characterEnableScript : public tl::Behaviour<characterEnableScript> {
  public:
    tl::Ref<tl::GameObject> char1One, char1two, char2One, char2two, char3One, char3Two;

    void awake() override;
    void remapReferences(const tl::CloneMap& map) override;
};

} // namespace game
