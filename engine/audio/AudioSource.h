#pragma once
/// A sound player on an object: plays one clip (looping or once) and any number of one-shot
/// clips over it, with volume, pitch by resampling, and a spatial blend that places it at its
/// object in the world.
///
/// Contracts:
/// - Sources run on real time: they keep playing while the game's time scale is 0 (a paused
///   level still hears its music). The Audio system's pause and listener volume reach them all.
/// - play() on a source that is disabled or whose object is inactive does nothing, as does a
///   source without a clip. Disabling a source or deactivating its object stops it; with
///   playOnAwake it starts again each time it is enabled.
/// - Setting changes are heard from the next mixed block (within a frame); volume and pan
///   glide over that block instead of jumping.
/// - Copies of a source (Engine::instantiate) take its settings, not its playback.
/// - Out-of-range settings are clamped to the documented range; values that are not finite
///   are refused with std::invalid_argument and the old value is kept.
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/Spatial.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Component.h"

namespace tl {

class AudioSource : public Behaviour<AudioSource> {
  public:
    // Settings (scene data; set them in addComponent's configure as a scene would).
    const ClipPtr& clip() const { return m_clip; }
    /// Changing the clip stops the source (call play() for the new one).
    void setClip(ClipPtr clip);
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    /// Plays the clip each time the source is enabled (and at its first wake-up).
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }
    /// A muted source goes on playing (and advancing), unheard.
    bool mute() const { return m_mute; }
    void setMute(bool mute) { m_mute = mute; }
    /// 0..1, linear gain.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    /// 0..3: the playback rate, by resampling; 2 plays an octave higher and twice as fast,
    /// 0 holds the sound silent where it is.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    /// 0 (2D: no pan, no distance fade) .. 1 (fully positional); see Spatial.h.
    float spatialBlend() const { return m_spatial.spatialBlend; }
    void setSpatialBlend(float blend);
    /// Metres, at least 0: full volume up to here.
    float minDistance() const { return m_spatial.minDistance; }
    void setMinDistance(float metres);
    /// Metres, at least 0: where the rolloff ends (see Rolloff).
    float maxDistance() const { return m_spatial.maxDistance; }
    void setMaxDistance(float metres);
    Rolloff rolloff() const { return m_spatial.rolloff; }
    void setRolloff(Rolloff rolloff) { m_spatial.rolloff = rolloff; }
    /// Effects unless set: which of the player's volumes scales this source.
    AudioGroup group() const { return m_group; }
    void setGroup(AudioGroup group) { m_group = group; }

    // Playback.
    /// Starts the clip from its beginning; a paused source resumes instead.
    void play();
    /// Stops the clip and every one-shot; the position returns to 0.
    void stop();
    /// Holds the clip and the one-shots where they are until play() or unPause().
    void pause();
    void unPause();
    /// The clip is playing (not paused, not finished). One-shots do not count.
    bool isPlaying() const { return m_play.playing && !m_play.paused; }
    bool isPaused() const { return m_play.paused; }
    /// The clip's play position in seconds of the clip (0 when stopped).
    double time() const;
    /// Moves the play position, clamped to the clip's length; nothing without a clip.
    void setTime(double seconds);
    /// Plays `clip` once over whatever the source plays, at volume × volumeScale (at least 0),
    /// with the source's pitch, mute and placement. Throws std::invalid_argument for a null clip.
    void playOneShot(ClipPtr clip, float volumeScale = 1.0f);
    /// One-shots still sounding.
    std::size_t oneShotCount() const { return m_play.oneShots.size(); }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Audio;
    friend AudioSource* playClipAtPoint(Engine&, ClipPtr, const glm::vec3&, float);

    struct OneShot {
        ClipPtr clip;
        float volumeScale;
        ClipPosition position;
    };
    // What is playing now; a copy of the component starts with none of it.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
        ClipPosition position = 0;
        bool playing = false;
        bool paused = false;
        bool destroyObjectWhenDone = false;
        bool hasLastGains = false;
        StereoGains lastGains;
        std::vector<OneShot> oneShots;
    };

    /// Adds the next `frames` of this source into `stereo` (or only advances when null), its
    /// volume scaled by `groupVolume`.
    void mixBlock(float* stereo, int frames, const ListenerPose& listener, int outputRate,
                  float groupVolume);
    bool sounding() const { return (m_play.playing || !m_play.oneShots.empty()); }
    bool finishedTemporary() const { return m_play.destroyObjectWhenDone && !sounding(); }

    ClipPtr m_clip;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_mute = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    AudioGroup m_group = AudioGroup::Effects;
    SpatialSettings m_spatial;
    Playback m_play;
};

/// Plays `clip` once at a world position (fully positional, at `volume` 0..1) from a new
/// object "One shot audio" in the loaded scene, which is destroyed at the end of the frame in
/// which the clip ends. Returns its source. Throws std::invalid_argument for a null clip.
AudioSource* playClipAtPoint(Engine& engine, ClipPtr clip, const glm::vec3& position,
                             float volume = 1.0f);

} // namespace tl
