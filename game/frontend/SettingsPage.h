#pragma once
/// The settings page the garage, the level map and a level's pause panel open: master, music
/// and effects volumes, mute, the stop-guidance tones, the frames-per-second counter and the
/// graphics quality. Every change is applied at once and stored (game/frontend/PlayerSettings.h).
///
/// The back key closes what is on top: a wait for a new key, the controls, the advertising
/// answers, then the page. While a page is open it owns the back key and the player's other
/// actions: the quit dialog and the level's controls leave them alone (`anyOpen()`); the page
/// closes in the late phase, so they still see it open in the frame of the key.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace tl

namespace game {

class KeyBindingsPanel;

class SettingsPage : public tl::Behaviour<SettingsPage> {
  public:
    /// The page's root, shown while it is open.
    tl::Ref<tl::GameObject> Page;
    tl::Ref<tl::Slider> MasterSlider, MusicSlider, EffectsSlider;
    tl::Ref<tl::Text> MasterValue, MusicValue, EffectsValue;
    /// The captions of the two switches, "ON" or "OFF", and their buttons' images.
    tl::Ref<tl::Text> StopTonesText, FpsText, GhostText;
    tl::Ref<tl::Image> StopTonesButton, FpsButton, GhostButton;
    /// The low, medium and high buttons' images; the chosen one is lit.
    std::array<tl::Ref<tl::Image>, 3> QualityButtons;
    /// Layers over the page the back key closes first: the controls and the advertising answers.
    tl::Ref<tl::GameObject> ControlsPanel, ConsentPanel;
    tl::Ref<KeyBindingsPanel> Controls;
    /// The privacy-policy button, shown only when a privacy page is set.
    tl::Ref<tl::GameObject> PrivacyButton;
    /// Tints of a switch that is on (a chosen quality) and of one that is off.
    glm::vec4 OnColour{0.1f, 0.45f, 0.2f, 1.0f}, OffColour{0.25f, 0.3f, 0.4f, 1.0f};

    /// The open page, if any (the last one opened).
    static inline SettingsPage* openPage = nullptr;

    static void describe(tl::Methods<SettingsPage>& m);
    /// Whether a settings page is open anywhere.
    static bool anyOpen();
    bool isOpen() const;

    void Open();
    void Close();
    /// Slider values, 0..100.
    void MasterVolume(float value);
    void MusicVolume(float value);
    void EffectsVolume(float value);
    void ToggleStopTones();
    /// The ghost of the level's best run ("SettingsGhost").
    void ToggleGhost();
    void ToggleFps();
    /// 0 low, 1 medium, 2 high.
    void SetQuality(int quality);
    void OpenPrivacy();

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    void remapReferences(const tl::CloneMap& map) override;

  private:
    /// Puts the stored values into the controls.
    void refresh();
    void volume(std::string_view key, float value, tl::Text* shown);
};

} // namespace game
