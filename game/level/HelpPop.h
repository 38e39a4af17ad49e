#pragma once
/// On a help pop-up: its close button resumes the game and hides the pop-up.
#include "engine/scene/Component.h"

namespace game {

class HelpPop : public tl::Behaviour<HelpPop> {
  public:
    static void describe(tl::Methods<HelpPop>& m);
    void Close();
};

} // namespace game
