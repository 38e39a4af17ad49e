#pragma once
/// The menu page. When it starts it plays the menu music, reports itself to the services hub
/// and passes straight on: to the garage once the tutorial is behind the player, otherwise
/// through the loading page to the tutorial. The page's title animation and buttons only show
/// when the next scene cannot be opened.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class Menu : public tl::Behaviour<Menu> {
  public:
    /// Units the menu buttons drop when the page opens and rise again, one after the other.
    static constexpr float kButtonDrop = 8.0f;

    tl::Ref<tl::GameObject> SettingsPanel, StorePanel, TitleSetup, FlareObj, TitleCam, ExitPage,
        AllButns;
    /// The big buttons, which rise into place one after the other.
    std::vector<tl::Ref<tl::GameObject>> MenuButtons;
    /// The small buttons, which grow into place.
    std::vector<tl::Ref<tl::GameObject>> miniButtons;
    tl::Ref<tl::GameObject> Title;
    /// Where the flare drifts to.
    tl::Ref<tl::GameObject> FlarePos;
    /// The title has been shown.
    bool tweenDone = false;
    /// The store page of the publisher's other games (http or https).
    std::string MoreGamesUrl;

    static void describe(tl::Methods<Menu>& m);
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Fades to black, then after 1 s makes the same scene choice as the page's start.
    void Play();
    /// The garage once "IsgameStarted" exists, otherwise the tutorial through the loading page.
    void GotoNext();
    void ShowSettings(bool show);
    void ShowMenu();
    void HideMenu();
    void closeExit();
    void Quit();
    void Achievment();
    void LeaderBoard();
    void mGames();
    void HandleauthenticationFailedEvent(const std::string& error);

    void ShowTitle();
    void DelayedMove();
    void moveFlare();
};

} // namespace game
