/*
 * Carries each change on the settings page to the preference store first and then shows what the
 * store holds, so the controls reflect the kept value rather than the requested one. Volumes and
 * quality are also pushed into the engine through applyStored, while the switches are only stored.
 * Open registers the page in the static openPage and refills the controls; Close hides the page
 * but leaves it registered. lateUpdate handles the back key, undoing one layer per press.
 */
#include "game/frontend/SettingsPage.h"

#include <cmath>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/WebView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerInput.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/KeyBindingsPanel.h"
#include "game/frontend/PlayerSettings.h"
#include "game/services/ServiceConfig.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptSettingsPageOpenPage(SettingsPage::openPage);
} // namespace

void SettingsPage::describe(tl::Methods<SettingsPage>& m) {
    m.add("Open", &SettingsPage::Open);
    m.add("Close", &SettingsPage::Close);
    m.add("MasterVolume", &SettingsPage::MasterVolume);
    m.add("MusicVolume", &SettingsPage::MusicVolume);
    m.add("EffectsVolume", &SettingsPage::EffectsVolume);
    m.add("ToggleStopTones", &SettingsPage::ToggleStopTones);
    m.add("ToggleGhost", &SettingsPage::ToggleGhost);
    m.add("ToggleFps", &SettingsPage::ToggleFps);
    m.add("SetQuality", &SettingsPage::SetQuality);
    m.add("OpenPrivacy", &SettingsPage::OpenPrivacy);
}

bool SettingsPage::anyOpen() {
    // Close leaves openPage set, so the pointer alone does not mean that a page is showing; its
    // visibility decides.
    return openPage && openPage->isOpen();
}

bool SettingsPage::isOpen() const {
    const tl::GameObject* page = Page.get();
    // Asking the hierarchy means that a page under a hidden parent counts as closed, even if its
    // own flag is on.
    return page && page->activeInHierarchy();
}

void SettingsPage::awake() {
    if (tl::GameObject* page = Page.get()) page->setActive(false);
}

void SettingsPage::onDestroy() {
    // Clears the pointer only if it names this page, so destroying one page does not unregister
    // another that was opened later.
    if (openPage == this) openPage = nullptr;
}

// The references are handed to the map field by field, so a reference added to the class needs its
// own entry here.
void SettingsPage::remapReferences(const tl::CloneMap& map) {
    map.remap(Page);
    for (auto* r : {&MasterSlider, &MusicSlider, &EffectsSlider})
        map.remap(*r);
    for (auto* r : {&MasterValue, &MusicValue, &EffectsValue, &StopTonesText, &FpsText, &GhostText})
        map.remap(*r);
    for (auto* r : {&StopTonesButton, &FpsButton, &GhostButton})
        map.remap(*r);
    for (auto& r : QualityButtons)
        map.remap(r);
    map.remap(PrivacyButton);
    map.remap(ControlsPanel);
    map.remap(ConsentPanel);
    map.remap(Controls);
}

void SettingsPage::Open() {
    if (tl::GameObject* page = Page.get()) page->setActive(true);
    openPage = this;
    // Stored values may have changed while the page was hidden, so the controls are refilled on
    // each opening.
    refresh();
}

void SettingsPage::Close() {
    // The layers are switched off with the page; otherwise one left active would reappear on top
    // at the next opening.
    for (tl::GameObject* layer : {ControlsPanel.get(), ConsentPanel.get()})
        if (layer) layer->setActive(false);
    if (tl::GameObject* page = Page.get()) page->setActive(false);
}

void SettingsPage::lateUpdate() {
    if (!isOpen() || !engine().system<PlayerInput>().pressed(ControlAction::Back)) return;
    tl::GameObject* controls = ControlsPanel.get();
    tl::GameObject* consent = ConsentPanel.get();
    // The tests run from the topmost layer down and one branch is taken per press. With a key
    // capture running over the controls and no consent panel up, the first press ends the capture,
    // the second hides the controls and the third closes the page.
    if (KeyBindingsPanel* keys = Controls.get(); keys && keys->capturing())
        keys->cancelCapture();
    else if (controls && controls->activeSelf())
        controls->setActive(false);
    else if (consent && consent->activeSelf())
        consent->setActive(false);
    else
        Close();
}

void SettingsPage::volume(std::string_view key, float value, tl::Text* shown) {
    // NaN and infinity have no integer to round to, so they are dropped before lround.
    if (!std::isfinite(value)) return;
    // Rounds to the nearest whole step: 49.6 is stored as 50. The write must come before
    // applyStored, which reads the volumes back from the store.
    settings::setVolume(engine().prefs(), key, static_cast<int>(std::lround(value)));
    settings::applyStored(engine());
    // Shows the value read back, so a request of 130 is displayed as the clamped 100.
    if (shown) shown->setText(std::to_string(settings::volume(engine().prefs(), key)));
}

void SettingsPage::MasterVolume(float value) {
    volume(keys::SettingsMasterVolume, value, MasterValue.get());
}
void SettingsPage::MusicVolume(float value) {
    volume(keys::SettingsMusicVolume, value, MusicValue.get());
}
void SettingsPage::EffectsVolume(float value) {
    volume(keys::SettingsEffectsVolume, value, EffectsValue.get());
}

void SettingsPage::ToggleStopTones() {
    tl::Prefs& prefs = engine().prefs();
    // Flips the value as read, default included: an absent key reads as on, so the first press
    // stores 0.
    prefs.setInt(keys::SettingsStopTones, settings::stopTones(prefs) ? 0 : 1);
    refresh();
}

void SettingsPage::ToggleGhost() {
    tl::Prefs& prefs = engine().prefs();
    prefs.setInt(keys::SettingsGhost, settings::ghost(prefs) ? 0 : 1);
    refresh();
}

void SettingsPage::ToggleFps() {
    tl::Prefs& prefs = engine().prefs();
    // This switch defaults to off, so with nothing stored the first press writes 1.
    prefs.setInt(keys::SettingsShowFps, settings::showFps(prefs) ? 0 : 1);
    refresh();
}

void SettingsPage::SetQuality(int quality) {
    // A number outside the three qualities is ignored rather than clamped, leaving the stored
    // choice as it was.
    if (quality < 0 || quality > 2) return;
    engine().prefs().setInt(keys::SettingsGraphicsQuality, quality);
    settings::applyStored(engine());
    refresh();
}

void SettingsPage::OpenPrivacy() {
    const std::string& url = engine().system<ServiceConfig>().settings.privacyUrl;
    if (!url.empty()) engine().system<tl::WebView>().openUrl(url);
}

void SettingsPage::refresh() {
    const tl::Prefs& prefs = engine().prefs();
    struct Volume {
        tl::Slider* slider;
        tl::Text* text;
        std::string_view key;
    };
    for (const Volume& v :
         {Volume{MasterSlider.get(), MasterValue.get(), keys::SettingsMasterVolume},
          Volume{MusicSlider.get(), MusicValue.get(), keys::SettingsMusicVolume},
          Volume{EffectsSlider.get(), EffectsValue.get(), keys::SettingsEffectsVolume}}) {
        const int stored = settings::volume(prefs, v.key);
        // Moves the slider without notifying its listeners, so refilling the page does not run the
        // volume handlers and store the same values again.
        if (v.slider) v.slider->setValueWithoutNotify(static_cast<float>(stored));
        if (v.text) v.text->setText(std::to_string(stored));
    }
    const auto showSwitch = [&](bool on, tl::Text* text, tl::Image* button) {
        if (text) text->setText(on ? "ON" : "OFF");
        if (button) button->setColor(on ? OnColour : OffColour);
    };
    showSwitch(settings::stopTones(prefs), StopTonesText.get(), StopTonesButton.get());
    showSwitch(settings::showFps(prefs), FpsText.get(), FpsButton.get());
    showSwitch(settings::ghost(prefs), GhostText.get(), GhostButton.get());
    // With no quality stored the High button is lit, matching lookOf, which gives the High look in
    // that case.
    const settings::Quality quality =
        settings::graphicsQuality(prefs).value_or(settings::Quality::High);
    // A button's position is compared with the enumerator's number, so the array must stay in the
    // order low, medium, high.
    for (std::size_t i = 0; i < QualityButtons.size(); ++i)
        if (tl::Image* b = QualityButtons[i].get())
            b->setColor(static_cast<std::size_t>(quality) == i ? OnColour : OffColour);
    if (tl::GameObject* privacy = PrivacyButton.get())
        privacy->setActive(!engine().system<ServiceConfig>().settings.privacyUrl.empty());
}

} // namespace game
