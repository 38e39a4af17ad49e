/*
 * Advances a fixed-point position through a clip and adds the interpolated, gain-ramped result to
 * a stereo buffer. clipPositionStep gives the advance per output frame, and mixVoice applies it,
 * handing over to advanceOnly when there is no buffer. Both paths use the same integer arithmetic,
 * so they agree on where a voice wraps or ends.
 */
#include "engine/audio/Voice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace tl {

namespace {
constexpr ClipPosition kFractionMask = (ClipPosition(1) << kClipPositionFractionBits) - 1;
constexpr float kFractionToFloat = 1.0f / 4294967296.0f;

// Without output the end position is known in closed form; 128 bits because a long block at
// a high pitch can pass 2^64 before the wrap.
bool advanceOnly(ClipPosition& position, ClipPosition step, ClipPosition end, bool loop,
                 int frames) {
    const unsigned __int128 reached =
        static_cast<unsigned __int128>(position) + static_cast<unsigned __int128>(step) * frames;
    if (loop) {
        // Needs a non-zero end, which mixVoice ensures by returning early for an empty clip.
        position = static_cast<ClipPosition>(reached % end);
        return true;
    }
    if (reached >= end) {
        position = end;
        return false;
    }
    position = static_cast<ClipPosition>(reached);
    return true;
}
} // namespace

ClipPosition clipPositionStep(float pitch, int clipRate, int outputRate) {
    // The negated test also turns a NaN pitch into a zero step.
    if (!(pitch > 0.0f) || clipRate <= 0 || outputRate <= 0) return 0;
    const double framesPerFrame = static_cast<double>(pitch) * clipRate / outputRate;
    // A 22050 Hz clip at pitch 1 into 44100 Hz output advances half a frame, or 2147483648.
    return static_cast<ClipPosition>(std::llround(framesPerFrame * kClipPositionScale));
}

bool mixVoice(const AudioClip& clip, ClipPosition& position, ClipPosition step, bool loop,
              const StereoGains& from, const StereoGains& to, float* stereo, int frames) {
    const std::size_t count = clip.frames();
    if (count == 0) return false;
    const ClipPosition end = static_cast<ClipPosition>(count) << kClipPositionFractionBits;
    // Tested before the zero step, so a voice already at its end reports finished even at pitch 0.
    if (!loop && position >= end) return false;
    if (step == 0 || frames <= 0) return true;
    if (!stereo) return advanceOnly(position, step, end, loop, frames);

    const std::int16_t* s = clip.steps().data();
    const float unit = clip.step();
    const bool mono = clip.channels() == 1;
    const float inv = 1.0f / static_cast<float>(frames);
    StereoGains g = from;
    const StereoGains d{(to.leftFromLeft - from.leftFromLeft) * inv,
                        (to.leftFromRight - from.leftFromRight) * inv,
                        (to.rightFromLeft - from.rightFromLeft) * inv,
                        (to.rightFromRight - from.rightFromRight) * inv};
    for (int i = 0; i < frames; ++i) {
        // A remainder rather than one subtraction, because a large step can pass a very short clip
        // several times over.
        if (position >= end) {
            if (!loop) return false;
            position %= end;
        }
        const std::size_t i0 = static_cast<std::size_t>(position >> kClipPositionFractionBits);
        // The last frame blends into frame 0 when looping and into itself otherwise, so no read
        // goes past the samples.
        const std::size_t i1 = i0 + 1 < count ? i0 + 1 : (loop ? 0 : i0);
        const float f = static_cast<float>(position & kFractionMask) * kFractionToFloat;
        // Added before use, so the block's last frame reaches the target: 0 to 1 over four frames
        // gives 0.25, 0.5, 0.75, 1.
        g = g + d;
        const auto between = [&](std::size_t a, std::size_t b) {
            const float from = static_cast<float>(s[a]) * unit,
                        to = static_cast<float>(s[b]) * unit;
            return from + (to - from) * f;
        };
        float left, right;
        if (mono) {
            left = right = between(i0, i1);
        } else {
            left = between(2 * i0, 2 * i1);
            right = between(2 * i0 + 1, 2 * i1 + 1);
        }
        // Adds to what is there so that voices sum; the buffer must hold valid values beforehand.
        stereo[2 * i] += g.leftFromLeft * left + g.leftFromRight * right;
        stereo[2 * i + 1] += g.rightFromLeft * left + g.rightFromRight * right;
        position += step;
    }
    // Reports an end reached by the block's last step now rather than a block later, matching
    // advanceOnly.
    if (position >= end) {
        if (!loop) return false;
        position %= end;
    }
    return true;
}

} // namespace tl
