#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tl {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate) {
    const std::string who = "audio clip \"" + m_name + "\": ";
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(who + "channels must be 1 or 2, not " +
                                    std::to_string(channels));
    if (sampleRate < 1000 || sampleRate > 384000)
        throw std::invalid_argument(who + "sample rate " + std::to_string(sampleRate) +
                                    " is outside 1000..384000");
    // The channel check has to come first, since zero channels would make this a division by zero.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(who + std::to_string(samples.size()) +
                                    " samples are not a whole number of " +
                                    std::to_string(channels) + "-channel frames");
    float loudest = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i]))
            throw std::invalid_argument(who + "sample " + std::to_string(i) + " is not finite");
        loudest = std::max(loudest, std::fabs(samples[i]));
    }
    // A power of two, so the values sounds are usually made of (0, 0.25, 0.5) stay exact; the
    // top, 1.0 of a full-scale clip, lands one step below itself.
    float range = 1.0f;
    // A peak of 0.5 keeps range 1, so 0.5 is stored as 16384; a peak of 1.5 needs range 2, a step
    // of 1/16384, and is stored as 24576.
    while (range < loudest)
        range *= 2.0f;
    m_step = range / 32768.0f;
    m_samples.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        m_samples[i] = static_cast<std::int16_t>(
            std::clamp(std::lround(samples[i] / m_step), -32768l, 32767l));
}

std::vector<float> AudioClip::samples() const {
    const AudioClip& c = made();
    std::vector<float> out(c.m_samples.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(c.m_samples[i]) * c.m_step;
    return out;
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Making> making)
    : m_name(std::move(name)), m_making(std::move(making)) {
    if (!m_making) throw std::invalid_argument("audio clip \"" + m_name + "\": nothing makes it");
}

AudioClip::~AudioClip() = default;

const AudioClip& AudioClip::finishMaking() const {
    ClipPtr clip = m_making->wait();
    if (!clip) throw std::logic_error("audio clip \"" + m_name + "\" was made empty");
    m_made = std::move(clip);
    m_making.reset();
    return *m_made;
}

ClipPtr makeMonoClip(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), 1, sampleRate, std::move(samples));
}

} // namespace tl
