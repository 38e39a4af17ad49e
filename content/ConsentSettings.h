#pragma once
/// The advertising-consent panel of the game's settings: the player's answer to personalised
/// advertisements ("UserConsent") and to the sale of personal data ("CcpaConsent"), shown and
/// changeable at any time. The panel is built hidden; a settings button opens it with
/// `ConsentSettings::Open`.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Scene;
class GameObject;
class Text;
} // namespace tl

namespace content {

class ConsentSettings : public tl::Behaviour<ConsentSettings> {
  public:
    tl::Ref<tl::GameObject> Panel;
    tl::Ref<tl::Text> AdsState;
    tl::Ref<tl::Text> SaleState;

    static void describe(tl::Methods<ConsentSettings>& m);
    void Open();
    void Close();
    /// Answers for personalised advertisements.
    void AcceptAds();
    void DeclineAds();
    /// Answers for the sale of personal data.
    void AllowSale();
    void DenySale();
    /// Puts the stored answers in the state texts.
    void Refresh();

  private:
    void store(std::string_view key, bool accept);
};

/// Builds the panel (hidden) under `parent`, a canvas or a group covering the screen; returns
/// its component.
ConsentSettings* buildConsentSettings(tl::Scene& scene, tl::GameObject* parent);

} // namespace content
