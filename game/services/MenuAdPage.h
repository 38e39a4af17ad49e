#pragma once
/// The full-screen menu advertisement, shown once per run when the menu first loads and the
/// advertisement's picture has arrived. Tapping the picture opens its link; the close button
/// grows in only after about 2.5 s. The page hides its own object when it is created and lives
/// for the run with the other service pages.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Image;
} // namespace tl

namespace game {

class MenuAdPage : public tl::Behaviour<MenuAdPage> {
  public:
    /// The page of the run; null until one has been created.
    static inline MenuAdPage* instance = nullptr;
    /// Seconds the picture takes to fade in (real time).
    static constexpr float kFadeSeconds = 1.0f;
    /// Seconds between two looks for a page to show over (on the way into a level, under a card).
    static constexpr float kWaitForPageSeconds = 1.0f;

    /// Shows `AdManager.menuAdImg`; a tap on it opens the link.
    tl::Ref<tl::Image> MenuAdImg;
    tl::Ref<tl::GameObject> CloseBtn;

    static void describe(tl::Methods<MenuAdPage>& m);
    void awake() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Shows the page after the hub's `menuAdDelay` seconds of game time (1 s without a hub).
    void Open();
    /// Shows the page now: the picture fades in, the close button grows in after 2.5 s. On the
    /// way into a level (the loading page, the level) it waits for the page after it instead,
    /// and while an advertisement card is up it waits for the card to close.
    void showMenuAd();
    /// Opens the hub's `MenuAdLinkTo` and closes.
    void MenuAdClick();
    /// Hides the page.
    void Close();
    /// Puts the hub's picture on the page.
    void SetMenuAdTexture();

  private:
    bool notNow();
};

} // namespace game
