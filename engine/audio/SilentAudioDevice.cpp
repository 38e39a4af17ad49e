/*
 * Turns elapsed real time into whole frames and carries the remainder, so rounding does not slow
 * the sources down.
 */
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace tl {

SilentAudioDevice::SilentAudioDevice(int sampleRate) : m_sampleRate(sampleRate) {}

int SilentAudioDevice::framesToMix(double realSeconds) {
    // Written as a negation so that NaN also gives 0 and never reaches m_owed.
    if (!(realSeconds > 0.0)) return 0;
    m_owed += realSeconds * m_sampleRate;
    const double whole = std::floor(m_owed);
    // At 44100 Hz, two 16 ms frames of 705.6 each give 705, then 706.
    m_owed -= whole;
    return static_cast<int>(whole);
}

} // namespace tl
