/*
 * Builds the consent panel and keeps its two state texts in step with the stored answers. A click
 * reaches a method by its registered name, the answer is written through `store`, and `Refresh`
 * then reads both answers back from the preferences. The texts therefore show what was stored, not
 * what was clicked.
 */
#include "content/ConsentSettings.h"

#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdProviders.h"

namespace content {

namespace {

// Turns an answer into the caller's wording, so both questions share it. Unset leaves the switch
// for the common last line.
std::string stateText(game::AdProviders::UserConsent c, const char* yes, const char* no) {
    switch (c) {
    case game::AdProviders::UserConsent::Accept:
        return yes;
    case game::AdProviders::UserConsent::Deny:
        return no;
    case game::AdProviders::UserConsent::Unset:
        break;
    }
    return "Not answered yet";
}

} // namespace

// These names are the strings that `buildConsentSettings` gives to `addOnClick`, so a method
// renamed here must be renamed there too.
void ConsentSettings::describe(tl::Methods<ConsentSettings>& m) {
    m.add("Open", &ConsentSettings::Open);
    m.add("Close", &ConsentSettings::Close);
    m.add("AcceptAds", &ConsentSettings::AcceptAds);
    m.add("DeclineAds", &ConsentSettings::DeclineAds);
    m.add("AllowSale", &ConsentSettings::AllowSale);
    m.add("DenySale", &ConsentSettings::DenySale);
}

// The texts are built empty and the answers may have changed while the panel was hidden, so each
// opening reads them again.
void ConsentSettings::Open() {
    if (tl::GameObject* p = Panel.get()) p->setActive(true);
    Refresh();
}

// Nothing is saved here, since each answer is stored at its click.
void ConsentSettings::Close() {
    if (tl::GameObject* p = Panel.get()) p->setActive(false);
}

void ConsentSettings::store(std::string_view key, bool accept) {
    // Through the providers when they run, so their own consent state is the one written.
    if (game::AdProviders* providers = game::AdProviders::instance) {
        // While the providers run, any key other than UserConsent is taken as the sale answer, so
        // a third kind of consent would need its own branch.
        if (key == game::keys::UserConsent)
            providers->SetUserConsent(accept);
        else
            providers->SetCCPAConsent(accept);
    } else {
        // With no providers running, the answer goes straight to the preferences under the same
        // key.
        game::AdProviders::storeConsent(engine().prefs(), key, accept);
    }
    Refresh();
}

void ConsentSettings::AcceptAds() {
    store(game::keys::UserConsent, true);
}
void ConsentSettings::DeclineAds() {
    store(game::keys::UserConsent, false);
}
void ConsentSettings::AllowSale() {
    store(game::keys::CcpaConsent, true);
}
void ConsentSettings::DenySale() {
    store(game::keys::CcpaConsent, false);
}

// Reads the preferences whether or not the providers run. A text that is not set is skipped.
void ConsentSettings::Refresh() {
    const tl::Prefs& prefs = engine().prefs();
    if (tl::Text* t = AdsState.get())
        t->setText(stateText(game::AdProviders::readConsent(prefs, game::keys::UserConsent),
                             "Personalised advertisements", "Advertisements not personalised"));
    if (tl::Text* t = SaleState.get())
        t->setText(stateText(game::AdProviders::readConsent(prefs, game::keys::CcpaConsent),
                             "Sale of personal data allowed", "Do not sell my personal data"));
}

// The component sits on the root, which holds both the shade and the inner panel. The returned
// component is the caller's way to open it.
ConsentSettings* buildConsentSettings(tl::Scene& scene, tl::GameObject* parent) {
    tl::GameObject* root = ui::group(scene, parent, "ConsentSettings");
    ui::image(scene, root, "Shade", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "",
              glm::vec4(0, 0, 0, 0.6f));
    tl::GameObject* panel = &ui::image(scene, root, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 560},
                                       "panel", glm::vec4(0.12f, 0.16f, 0.22f, 1))
                                 ->gameObject();
    // Rows are placed from the panel's top centre, with negative y going down: from the title at
    // -60 to the sale buttons at -440, in a panel 560 high.
    ui::label(scene, panel, "Title", {0.5f, 1.0f}, {0, -60}, {800, 70}, "Advertising choices", 44);

    ui::label(scene, panel, "AdsQuestion", {0.5f, 1.0f}, {0, -150}, {800, 44},
              "Show advertisements chosen for you?", 28);
    tl::Text* adsState = ui::label(scene, panel, "AdsState", {0.5f, 1.0f}, {0, -195}, {800, 40}, "",
                                   24, glm::vec4(1, 0.85f, 0.3f, 1));
    // Centres 280 apart and widths of 240 leave a gap of 40 between the two buttons.
    tl::Button* acceptAds = ui::button(scene, panel, "AcceptAds", {0.5f, 1.0f}, {-140, -260},
                                       {240, 70}, "button", "Yes");
    tl::Button* declineAds = ui::button(scene, panel, "DeclineAds", {0.5f, 1.0f}, {140, -260},
                                        {240, 70}, "button", "No");

    ui::label(scene, panel, "SaleQuestion", {0.5f, 1.0f}, {0, -330}, {800, 44},
              "Allow the sale of your personal data?", 28);
    tl::Text* saleState = ui::label(scene, panel, "SaleState", {0.5f, 1.0f}, {0, -375}, {800, 40},
                                    "", 24, glm::vec4(1, 0.85f, 0.3f, 1));
    tl::Button* allowSale = ui::button(scene, panel, "AllowSale", {0.5f, 1.0f}, {-140, -440},
                                       {240, 70}, "button", "Allow");
    tl::Button* denySale = ui::button(scene, panel, "DenySale", {0.5f, 1.0f}, {140, -440},
                                      {240, 70}, "button", "Do not sell");
    tl::Button* close =
        ui::button(scene, panel, "Close", {1.0f, 1.0f}, {-20, -20}, {70, 70}, "close");

    // Tints the four answer buttons and leaves the close button as it is. This relies on
    // `ui::button` putting an Image on the button's own object.
    for (tl::Button* b : {acceptAds, declineAds, allowSale, denySale})
        b->gameObject().getComponent<tl::Image>()->setColor(glm::vec4(0.2f, 0.45f, 0.85f, 1));

    auto* settings = root->addComponent<ConsentSettings>([&](ConsentSettings& c) {
        // This is the root, not the inner object named "Panel", so closing hides the shade as
        // well.
        c.Panel = root;
        c.AdsState = adsState;
        c.SaleState = saleState;
    });
    acceptAds->addOnClick(*settings, "AcceptAds");
    declineAds->addOnClick(*settings, "DeclineAds");
    allowSale->addOnClick(*settings, "AllowSale");
    denySale->addOnClick(*settings, "DenySale");
    close->addOnClick(*settings, "Close");
    root->setActive(false);
    return settings;
}

} // namespace content
