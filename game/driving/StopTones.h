#pragma once
/// Stop guidance by ear, on a train's root: from kStartMetres before the next stop's spot,
/// short beeps that come faster as the spot nears (about one a second at 150 m, six a second
/// at 10 m), a steady tone once the train stands in the spot, and silence when the doors
/// open. Off while "SettingsStopTones" is 0. The clips come from the game's synthesiser; the
/// distance from the level's RouteAhead.
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace tl {
class AudioSource;
}

namespace game {

class StopTones : public tl::Behaviour<StopTones> {
  public:
    /// Metres before the spot the beeps begin.
    static constexpr float kStartMetres = 150.0f;
    /// Metres at which (and nearer) the beeps come at their fastest.
    static constexpr float kFastestMetres = 10.0f;
    static constexpr float kSlowestRate = 1.0f; ///< beeps a second at kStartMetres
    static constexpr float kFastestRate = 6.0f; ///< beeps a second at kFastestMetres

    tl::ClipPtr beep;
    /// The steady tone; the source plays it in a loop while the train stands in the spot.
    tl::Ref<tl::AudioSource> source;

    static void describe(tl::Methods<StopTones>& m);
    void update() override;
    void onDisable() override;

    /// Seconds between beeps `metres` before the spot; nothing beyond kStartMetres.
    static std::optional<float> beepInterval(float metres);
    /// Answers the doors' "OpenDoor": the stop's tone ends.
    void OpenDoor();

    enum class Sound { Silent, Beeping, Steady };
    Sound sound() const { return m_sound; }
    int beepsPlayed() const { return m_beeps; }

  private:
    bool enabled();
    void setSteady(bool on);

    Sound m_sound = Sound::Silent;
    float m_sinceBeep = 0.0f;
    bool m_doorsOpened = false;
    int m_beeps = 0;
    bool m_setting = true;
    bool m_settingRead = false;
    double m_settingReadAt = 0.0;
};

} // namespace game
