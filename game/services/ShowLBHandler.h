#pragma once
/// Put on a button of any screen: a click opens the games service's leaderboard screen through the
/// hub (which signs the player in first when needed).
#include "engine/scene/Component.h"

namespace game {

class ShowLBHandler : public tl::Behaviour<ShowLBHandler> {
  public:
    void start() override;
    /// What a click does.
    void OnClick();

    static void describe(tl::Methods<ShowLBHandler>& m) {
        m.add("OnClick", &ShowLBHandler::OnClick);
    }
};

} // namespace game
