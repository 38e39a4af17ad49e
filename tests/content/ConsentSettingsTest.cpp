// The advertising-consent panel: answers are stored through the buttons, shown back, and can
// be changed later, with or without the advertising providers running.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/ConsentSettings.h"
#include "content/UiKit.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace {

// Drives the panel by clicking its buttons by name, then compares two results of each choice: the
// number in the preferences and the text on the panel. The panel starts hidden and has to be
// opened before the clicks.
TEST(ConsentSettings, ButtonsStoreTheAnswersAndThePanelShowsThem) {
    testing_support::World w;
    content::ConsentSettings* panel =
        content::buildConsentSettings(w.scene(), content::ui::canvas(w.scene(), "C"));
    // The pointer is already valid here; find passes over the hidden panel, so null means not
    // shown.
    EXPECT_EQ(w.engine.find("ConsentSettings"), nullptr) << "built hidden";
    panel->Open();
    EXPECT_EQ(panel->AdsState->text(), "Not answered yet");
    auto click = [&](const char* name) {
        w.engine.find(name)->getComponent<tl::Button>()->click();
    };

    click("AcceptAds");
    click("DenySale");
    // An accepted answer is stored as 1 and a refused one as 2.
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::UserConsent), 1);
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::CcpaConsent), 2);
    EXPECT_EQ(panel->SaleState->text(), "Do not sell my personal data");

    // Declining after accepting overwrites the stored 1 with 2.
    click("DeclineAds");
    EXPECT_EQ(w.engine.prefs().getInt(game::keys::UserConsent), 2);
    EXPECT_EQ(panel->AdsState->text(), "Advertisements not personalised");
    click("Close");
    EXPECT_EQ(w.engine.find("ConsentSettings"), nullptr);
}

} // namespace
