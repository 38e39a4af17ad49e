#pragma once
/// A route trigger volume that opens a help when the locomotive enters it, on every entry.
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class HelpEnabler : public tl::Behaviour<HelpEnabler> {
  public:
    HelpType Type = HelpType::Swipe;
    /// Multi-page helps (objects carrying a ComboHelp) for the combo types.
    tl::Ref<tl::GameObject> ComboObj1, ComboObj2;

    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
