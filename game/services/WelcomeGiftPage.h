#pragma once
/// The welcome gift of the very first start: 1000 coins for accepting the privacy policy,
/// offered before the menu opens. The page hides its own object when it is created; the hub
/// opens it, and closing it lets the hub open the menu.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

class WelcomeGiftPage : public tl::Behaviour<WelcomeGiftPage> {
  public:
    /// The page of the run; null until one has been created.
    static inline WelcomeGiftPage* instance = nullptr;
    /// Coins paid for accepting.
    static constexpr int kGiftCoins = 1000;

    /// The panel that slides in.
    tl::Ref<tl::GameObject> PopUp;
    /// The accept button and the description (laid out by the scene; not used by the code).
    tl::Ref<tl::GameObject> ClaimBtn;
    tl::Ref<tl::Text> Desc;

    static void describe(tl::Methods<WelcomeGiftPage>& m);
    void awake() override;
    void onDestroy() override;

    /// Shows the page with its slide-in.
    void Open();
    /// Pays the gift, then closes.
    void AcceptPolicy();
    /// Hides the page and lets the hub open the menu.
    void Close();
    /// Opens the privacy-policy page.
    void Prviacy();
};

/// The slide-in shared by the service pop-ups: the panel back at its local origin, coming
/// from 1000 units above in 0.4 s with a spring.
void slideInPopUp(tl::GameObject& panel);

} // namespace game
