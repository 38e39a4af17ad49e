#pragma once
/// One clip playing into a stereo mix: resampling by linear interpolation and channel gains
/// ramped across each block (so volume and pan changes do not click).
///
/// Play positions are fixed point, 32.32 frames of the clip. Advancing without producing
/// samples (the silent device) therefore lands on exactly the position that mixing would,
/// and looping and the end of a clip happen on the same frame either way.
#include <cstdint>

namespace tl {

class AudioClip;

/// How a clip's channels reach the output's: left = leftFromLeft × clip left +
/// leftFromRight × clip right, and likewise on the right. A mono clip feeds both columns.
struct StereoGains {
    float leftFromLeft = 0.0f;
    float leftFromRight = 0.0f;
    float rightFromLeft = 0.0f;
    float rightFromRight = 0.0f;

    /// Plays the clip's left channel left and its right channel right, at `gain`.
    static StereoGains direct(float gain) { return {gain, 0.0f, 0.0f, gain}; }
    StereoGains operator*(float k) const {
        return {leftFromLeft * k, leftFromRight * k, rightFromLeft * k, rightFromRight * k};
    }
    StereoGains operator+(const StereoGains& o) const {
        return {leftFromLeft + o.leftFromLeft, leftFromRight + o.leftFromRight,
                rightFromLeft + o.rightFromLeft, rightFromRight + o.rightFromRight};
    }
    bool operator==(const StereoGains&) const = default;
};

/// A play position: clip frames × 2^32.
using ClipPosition = std::uint64_t;
inline constexpr int kClipPositionFractionBits = 32;
/// One frame in ClipPosition units: 2^kClipPositionFractionBits.
inline constexpr double kClipPositionScale = 4294967296.0;

/// The position step per output frame for `pitch` (0 holds the voice still): pitch ×
/// clipRate / outputRate clip frames.
ClipPosition clipPositionStep(float pitch, int clipRate, int outputRate);

/// Mixes `frames` output frames of `clip` from `position`, adding into `stereo` (interleaved
/// L R, 2 × frames floats), the gains moving linearly from `from` to `to` over the block. A
/// null `stereo` only advances. A looping clip wraps seamlessly (its last frame interpolates
/// into its first); another stops at its end and adds nothing after it. A zero step holds the
/// voice silent where it is. Returns whether the voice is still playing.
bool mixVoice(const AudioClip& clip, ClipPosition& position, ClipPosition step, bool loop,
              const StereoGains& from, const StereoGains& to, float* stereo, int frames);

} // namespace tl
