#pragma once
/// The level-fail screen: says why the level was lost (by the finished level's fail type) and
/// offers the way home or a retry of the same level. Retrying a lost tutorial ends the
/// tutorial instead and goes to the menu.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

class LevelFail : public tl::Behaviour<LevelFail> {
  public:
    /// The headline and the explanation of the failure.
    tl::Ref<tl::Text> msg;
    tl::Ref<tl::Text> msg2;
    /// Headline and explanation per fail type, indexed by its value (TimeOut 0, Crashed 1,
    /// WrongStation 2).
    std::vector<std::string> AllMsgs;
    std::vector<std::string> msgs2;
    /// The screen's buttons, grown in when the screen opens.
    std::vector<tl::Ref<tl::GameObject>> AllButtons;
    /// Covers the screen while it waits before leaving.
    tl::Ref<tl::GameObject> LoadingPanel;
    /// The store page of the publisher's other games.
    std::string MoreGamesUrl;

    static void describe(tl::Methods<LevelFail>& m);
    void onEnable() override;
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    void GoHome();
    void Retry();
    void mGames();

  private:
    void GotoHome();
    void GotoRetry();
    void reportFail();
};

} // namespace game
