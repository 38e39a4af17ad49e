#pragma once
/// Put on a button of any screen: a click opens the games service's achievements screen through the
/// hub (which signs the player in first when needed).
#include "engine/scene/Component.h"

namespace game {

class ShowAchHandler : public tl::Behaviour<ShowAchHandler> {
  public:
    void start() override;
    /// What a click does.
    void OnClick();

    static void describe(tl::Methods<ShowAchHandler>& m) {
        m.add("OnClick", &ShowAchHandler::OnClick);
    }
};

} // namespace game
