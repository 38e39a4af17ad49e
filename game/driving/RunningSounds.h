#pragma once
/// The sense of speed in the train's sound, on a train's root beside the engine sound (which it
/// leaves alone): the wheels knock over a rail joint every kJointSpacing metres of track run,
/// so the clatter quickens with the speed, and a wind loop rises with the speed.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace tl {
class AudioSource;
}

namespace game {

class RunningSounds : public tl::Behaviour<RunningSounds> {
  public:
    /// Metres of rail between joints.
    static constexpr float kJointSpacing = 25.0f;
    /// m/s below which the wind is silent, and at which it is at its loudest.
    static constexpr float kWindFrom = 4.0f;
    static constexpr float kWindFull = 40.0f;

    tl::ClipPtr clatter;
    /// Plays the clatter's one-shots.
    tl::Ref<tl::AudioSource> wheels;
    /// Plays the wind's loop.
    tl::Ref<tl::AudioSource> wind;

    void fixedUpdate() override;
    void onDisable() override;

    /// The wind's volume (0..1) and pitch at `speed` m/s.
    static float windVolume(float speed);
    static float windPitch(float speed);
    int jointsPassed() const { return m_joints; }

  private:
    float m_run = 0.0f; // metres since the last joint
    int m_joints = 0;
};

} // namespace game
