/*
 * Chooses each frame between silence, beeps and a steady tone for the train on the track. update
 * first works out the wanted sound from the level's state and the route ahead, then lets the
 * player's setting silence it, and finally applies it to the one audio source. OpenDoor cuts the
 * tone between updates, and its flag keeps the tone off until the station action is over.
 */
#include "game/driving/StopTones.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/ParkingSpot.h"
#include "game/level/RouteAhead.h"
#include "game/level/TrainController.h"

namespace game {

void StopTones::describe(tl::Methods<StopTones>& m) {
    m.add("OpenDoor", &StopTones::OpenDoor);
}

std::optional<float> StopTones::beepInterval(float metres) {
    if (metres > kStartMetres) return std::nullopt;
    const float nearness =
        std::clamp((kStartMetres - metres) / (kStartMetres - kFastestMetres), 0.0f, 1.0f);
    // The rate, not the interval, is interpolated: at 80 m nearness is 0.5, so 3.5 beeps a second,
    // or one every 0.29 s.
    return 1.0f / (kSlowestRate + (kFastestRate - kSlowestRate) * nearness);
}

void StopTones::OpenDoor() {
    m_doorsOpened = true;
    setSteady(false);
    m_sound = Sound::Silent;
}

bool StopTones::enabled() {
    // The setting is read once a second at most: the store is a database.
    const double now = engine().time().realtimeSinceStartup();
    // Real time is used, so the refresh doesn't depend on the game's time scale.
    if (!m_settingRead || now - m_settingReadAt >= 1.0f) {
        m_setting = engine().prefs().getInt(keys::SettingsStopTones, 1) != 0;
        m_settingRead = true;
        m_settingReadAt = now;
    }
    return m_setting;
}

void StopTones::setSteady(bool on) {
    tl::AudioSource* s = source.get();
    if (!s) return;
    // Checking isPlaying lets update call this every frame without restarting the loop.
    if (on && !s->isPlaying()) s->play();
    if (!on && s->isPlaying()) s->stop();
}

void StopTones::onDisable() {
    setSteady(false);
    m_sound = Sound::Silent;
}

void StopTones::update() {
    const TrainController* level = TrainController::instance;
    const RouteAhead* ahead = RouteAhead::instance;
    Sound want = Sound::Silent;
    std::optional<float> interval;
    if (level && level->TrainOnTrack.get() == &gameObject()) {
        if (level->inAction) {
            // Standing in the spot, stop accepted: the steady tone until the doors open.
            if (!m_doorsOpened && level->State != Gamestate::LevelFailed) want = Sound::Steady;
        } else {
            // Outside a station action the flag is rearmed, so the next stop gets its tone.
            m_doorsOpened = false;
            if (ahead && ahead->nextStop() && level->State == Gamestate::Active) {
                const ParkingSpot* spot = ahead->nextStop()->spot.get();
                // The steady tone can begin before the stop is accepted: the spot's front flag
                // must be set and the train slower than kStopSpeed. It takes precedence over the
                // beeps.
                const bool inSpot = spot && spot->FrontActive && level->Scon &&
                                    level->Scon->CurSpeed < ParkingSpot::kStopSpeed;
                interval = beepInterval(ahead->nextStop()->metres);
                if (inSpot)
                    want = Sound::Steady;
                else if (interval)
                    want = Sound::Beeping;
            }
        }
    }
    // Checked last, so the setting is not looked up while there is nothing to play.
    if (want != Sound::Silent && !enabled()) want = Sound::Silent;
    if (want == Sound::Beeping && m_sound != Sound::Beeping)
        m_sinceBeep = 1e9f; // first beep at once
    m_sound = want;
    setSteady(want == Sound::Steady);
    if (want != Sound::Beeping) return;
    m_sinceBeep += engine().time().deltaTime();
    // Beeping is wanted only when interval has a value, so the dereference holds.
    if (m_sinceBeep < *interval) return;
    m_sinceBeep = 0.0f;
    ++m_beeps;
    if (tl::AudioSource* s = source.get(); s && beep) s->playOneShot(beep, 1.0f);
}

} // namespace game
