/*
 * Builds a scene's settings page: one canvas with a shade, the settings panel and, beside it under
 * the same root, the controls and consent pages. addSettingsPage creates the game::SettingsPage
 * component before the rows, because sliders and buttons need it as the target of their handlers,
 * and fills in its widget pointers once the rows exist. Handlers are named by strings such as
 * "SetQuality", so renaming a method of the component needs the same change here.
 */
#include "content/SettingsScreen.h"

#include "content/ConsentSettings.h"
#include "content/MenuScenes.h"
#include "content/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cameras/CheckMouseOverUI.h"
#include "game/core/KeyBindings.h"
#include "game/frontend/ButtonSound.h"
#include "game/frontend/KeyBindingsPanel.h"
#include "game/frontend/PlayerSettings.h"
#include "game/frontend/SettingsPage.h"

namespace content {

namespace {

using namespace ui::palette;
using namespace ui::anchor;
// Distance from one row's top to the next, shared by both panels: a caption of 50 and a gap of 20.
constexpr float kRowHeight = 70.0f;

tl::Text* rowLabel(tl::Scene& s, tl::GameObject* panel, const std::string& name, glm::vec2 at,
                   float width, const std::string& text) {
    tl::Text* t = ui::label(s, panel, name, kTopLeft, at, {width, 50}, text, 28);
    t->setAlignment(tl::Text::Alignment::MiddleLeft);
    return t;
}

tl::Button* pageButton(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                       glm::vec2 anchor, glm::vec2 at, glm::vec2 size, const std::string& caption,
                       glm::vec4 colour) {
    tl::Button* b =
        ui::tinted(ui::button(s, parent, name, anchor, at, size, "button", caption), colour);
    b->gameObject().addComponent<game::ButtonSound>();
    return b;
}

struct VolumeRow {
    tl::Slider* slider;
    tl::Text* value;
};

// Builds one volume line. `method` names the page's handler for slider changes. The number is a
// separate label that nothing here ties to the slider, which is why both are returned for the page
// to keep in step.
VolumeRow volumeRow(tl::Scene& s, tl::GameObject* panel, const std::string& name,
                    const std::string& caption, float y, game::SettingsPage& page,
                    const char* method) {
    rowLabel(s, panel, name + "Label", {40, y}, 170, caption);
    // The 36-high slider starts 7 below the top of the 50-high caption, half the difference of 14,
    // so their middles line up.
    tl::Slider* slider =
        ui::slider(s, panel, name + "Slider", kTopLeft, {215, y - 7}, {250, 36}, false);
    // The range comes before the value, since full volume is its upper end. The value is set
    // without notifying and the handler is added last, so building the row reports no volume
    // change to the page, whose slider fields are still unset at this point.
    slider->setRange(0.0f, static_cast<float>(game::settings::kFullVolume));
    slider->setWholeNumbers(true);
    slider->setValueWithoutNotify(static_cast<float>(game::settings::kFullVolume));
    slider->addOnValueChanged(page, method);
    tl::Text* value =
        ui::label(s, panel, name + "Value", kTopLeft, {475, y}, {70, 50}, "100", 28, kGold);
    value->setAlignment(tl::Text::Alignment::MiddleRight);
    return {slider, value};
}

/// A switch: its caption on the left, an ON / OFF button on the right.
tl::Button* switchRow(tl::Scene& s, tl::GameObject* panel, const std::string& name,
                      const std::string& caption, float y) {
    rowLabel(s, panel, name + "Label", {600, y}, 300, caption);
    return pageButton(s, panel, name + "Switch", kTopLeft, {920, y + 2}, {150, 56}, "ON", kGo);
}

// Relies on the caption's Text sitting on the button's first child. front() needs at least one
// child, and a child inserted ahead of the caption would be searched in its place.
tl::Text* captionOf(tl::Button* button) {
    return button->gameObject().children().front()->getComponent<tl::Text>();
}

/// The controls panel over the settings panel: every keyboard action with its two keys.
tl::GameObject* buildControlsPanel(tl::Scene& s, tl::GameObject* root) {
    tl::GameObject* panel =
        &ui::image(s, root, "ControlsPanel", {0.5f, 0.5f}, {0, 0}, {1120, 720}, "panel", kDialog)
             ->gameObject();
    ui::label(s, panel, "ControlsTitle", {0.5f, 1}, {0, -24}, {600, 70}, "CONTROLS", 50, kGold);
    tl::Text* hint =
        ui::label(s, panel, "ControlsHint", {0.5f, 1}, {0, -96}, {1000, 44}, "", 26, kMuted);
    auto* keys = panel->addComponent<game::KeyBindingsPanel>(
        [&](game::KeyBindingsPanel& k) { k.Hint = hint; });
    const auto& actions = game::allControlActions();
    for (std::size_t a = 0; a < actions.size(); ++a) {
        // Two columns of five: index 7 goes to x = 580 and, as 7 % 5 is 2, to y = -160 - 140 =
        // -300. The grid has ten places; an eleventh action would land on top of the sixth.
        const float x = a < 5 ? 40.0f : 580.0f;
        const float y = -160.0f - kRowHeight * static_cast<float>(a % 5);
        const std::string name(game::actionName(actions[a]));
        tl::Text* label = ui::label(s, panel, name + "Label", kTopLeft, {x, y}, {270, 50},
                                    std::string(game::actionLabel(actions[a])), 24);
        label->setAlignment(tl::Text::Alignment::MiddleLeft);
        for (std::size_t slot = 0; slot < game::KeyBindings::kKeysPerAction; ++slot) {
            // One flat index serves both the Capture argument and KeyTexts, so a press and the
            // caption showing its key stay paired. With two keys per action, the second key of
            // action index 3 gets 3 * 2 + 1 = 7.
            const int index = static_cast<int>(a * game::KeyBindings::kKeysPerAction + slot);
            // In the left column the keys start at 320 and 445 and the second ends at 560, just
            // short of the right column at 580, so a third slot would not fit.
            tl::Button* key = pageButton(
                s, panel, name + "Key" + std::to_string(slot + 1), kTopLeft,
                {x + 280.0f + 125.0f * static_cast<float>(slot), y + 2}, {115, 54}, "-", kQuiet);
            key->addOnClick(*keys, "Capture", tl::MessageArg(index));
            keys->KeyTexts[static_cast<std::size_t>(index)] = captionOf(key);
        }
    }
    pageButton(s, panel, "ResetKeys", {0, 0}, {40, 30}, {260, 76}, "DEFAULTS", kQuiet)
        ->addOnClick(*keys, "ResetKeys");
    tl::Button* done =
        pageButton(s, panel, "ControlsBack", {0.5f, 0}, {0, 30}, {260, 76}, "BACK", kGo);
    // The handler runs after this function has returned, so it holds its own Ref and does nothing
    // if the panel is gone.
    done->addOnClick([p = tl::Ref<tl::GameObject>(panel)] {
        if (p) p->setActive(false);
    });
    panel->setActive(false);
    return panel;
}

} // namespace

game::SettingsPage& addSettingsPage(tl::Scene& s) {
    tl::GameObject* canvas = ui::canvas(s, "SettingsCanvas", kSettingsSortOrder);
    tl::GameObject* root = ui::group(s, canvas, "SettingsPage");
    // Every press on the page is a press on a control: no camera turns under it.
    root->addComponent<game::CheckMouseOverUI>();
    // The shade takes every press, so nothing of the page under it reacts.
    ui::image(s, root, "Shade", {0.5f, 0.5f}, {0, 0}, {2600, 1600}, "", glm::vec4(0, 0, 0, 0.75f));
    tl::GameObject* panel =
        &ui::image(s, root, "Panel", {0.5f, 0.5f}, {0, 0}, {1120, 720}, "panel", kDialog)
             ->gameObject();
    ui::label(s, panel, "Title", {0.5f, 1}, {0, -24}, {600, 70}, "SETTINGS", 50, kGold);

    // The component sits on the canvas and not on `root`, which it gets as its Page, so
    // deactivating `root` leaves the component's own object active.
    auto* page = canvas->addComponent<game::SettingsPage>([&](game::SettingsPage& p) {
        p.Page = root;
        p.OnColour = kGo;
        p.OffColour = kQuiet;
    });

    // Sound, on the left.
    tl::Text* sound =
        ui::label(s, panel, "SoundHeading", kTopLeft, {40, -110}, {400, 44}, "SOUND", 30, kGold);
    sound->setAlignment(tl::Text::Alignment::MiddleLeft);
    const VolumeRow master = volumeRow(s, panel, "Master", "Master", -160, *page, "MasterVolume");
    const VolumeRow music =
        volumeRow(s, panel, "Music", "Music", -160 - kRowHeight, *page, "MusicVolume");
    const VolumeRow effects =
        volumeRow(s, panel, "Effects", "Effects", -160 - 2 * kRowHeight, *page, "EffectsVolume");
    tl::Text* muteLabel =
        rowLabel(s, panel, "MuteLabel", {40, -160 - 3 * kRowHeight}, 170, "Sound on");
    addMuteButton(s, panel, "MuteButton", kTopLeft, {215, -160 - 3 * kRowHeight + 8}, 64,
                  muteLabel);

    // The game, on the right.
    tl::Text* game =
        ui::label(s, panel, "GameHeading", kTopLeft, {600, -110}, {400, 44}, "GAME", 30, kGold);
    game->setAlignment(tl::Text::Alignment::MiddleLeft);
    // The right side uses the same rows, though not in code order: the ghost switch is row 4, at
    // -440, because rows 2 and 3 hold the quality caption and its buttons.
    tl::Button* tones = switchRow(s, panel, "StopTones", "Stop guidance tones", -160);
    tl::Button* fps = switchRow(s, panel, "Fps", "Frames per second", -160 - kRowHeight);
    tl::Button* ghost = switchRow(s, panel, "Ghost", "Ghost of best run", -160 - 4 * kRowHeight);
    rowLabel(s, panel, "QualityLabel", {600, -160 - 2 * kRowHeight}, 300, "Graphics quality");
    const char* qualities[3] = {"LOW", "MEDIUM", "HIGH"};
    std::array<tl::Button*, 3> quality{};
    // Buttons 150 wide stand 160 apart, at 600, 760 and 920, so the last ends at 1070 like the
    // switches. The index is both the SetQuality argument and the place in QualityButtons, so the
    // order of the names must not change on its own.
    for (int i = 0; i < 3; ++i) {
        quality[static_cast<std::size_t>(i)] =
            pageButton(s, panel, std::string("Quality") + qualities[i], kTopLeft,
                       {600.0f + 160.0f * static_cast<float>(i), -160 - 3 * kRowHeight + 2},
                       {150, 56}, qualities[i], kQuiet);
        quality[static_cast<std::size_t>(i)]->addOnClick(*page, "SetQuality", tl::MessageArg(i));
    }

    // The keys, the advertising answers, and the privacy page when one is set.
    const float links = -160 - 5 * kRowHeight - 10;
    // It hangs under `root` and is as large as the settings panel, 1120 by 720, so it covers that
    // panel while open and disappears with the page.
    tl::GameObject* controls = buildControlsPanel(s, root);
    pageButton(s, panel, "ControlsButton", kTopLeft, {40, links}, {320, 60}, "CONTROLS", kQuiet)
        ->addOnClick([c = tl::Ref<tl::GameObject>(controls)] {
            if (c) c->setActive(true);
        });
    ConsentSettings* consent = buildConsentSettings(s, root);
    pageButton(s, panel, "ConsentButton", kTopLeft, {400, links}, {320, 60}, "ADS & PRIVACY",
               kQuiet)
        ->addOnClick(*consent, "Open");
    tl::Button* privacy = pageButton(s, panel, "PrivacyButton", kTopLeft, {760, links}, {320, 60},
                                     "PRIVACY POLICY", kQuiet);
    privacy->addOnClick(*page, "OpenPrivacy");

    tl::Button* back =
        pageButton(s, panel, "SettingsBack", {0.5f, 0}, {0, 30}, {260, 76}, "BACK", kGo);
    back->addOnClick(*page, "Close");

    // Every widget exists by now, so the page gets its pointers together. A new control whose
    // state the page should show needs its field set here as well.
    page->MasterSlider = master.slider;
    page->MasterValue = master.value;
    page->MusicSlider = music.slider;
    page->MusicValue = music.value;
    page->EffectsSlider = effects.slider;
    page->EffectsValue = effects.value;
    page->StopTonesButton = tones->gameObject().getComponent<tl::Image>();
    page->StopTonesText = captionOf(tones);
    page->FpsButton = fps->gameObject().getComponent<tl::Image>();
    page->FpsText = captionOf(fps);
    page->GhostButton = ghost->gameObject().getComponent<tl::Image>();
    page->GhostText = captionOf(ghost);
    for (std::size_t i = 0; i < quality.size(); ++i)
        page->QualityButtons[i] = quality[i]->gameObject().getComponent<tl::Image>();
    page->PrivacyButton = &privacy->gameObject();
    page->ControlsPanel = controls;
    page->Controls = controls->getComponent<game::KeyBindingsPanel>();
    page->ConsentPanel = &consent->gameObject();
    tones->addOnClick(*page, "ToggleStopTones");
    fps->addOnClick(*page, "ToggleFps");
    ghost->addOnClick(*page, "ToggleGhost");
    return *page;
}

// The button keeps no state of its own and needs the page to exist already, so addSettingsPage has
// to run first.
tl::Button* settingsButton(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           const std::string& caption, game::SettingsPage& page) {
    tl::Button* b =
        pageButton(s, parent, name, anchor, position, size, caption, ui::palette::kQuiet);
    b->addOnClick(page, "Open");
    return b;
}

} // namespace content
