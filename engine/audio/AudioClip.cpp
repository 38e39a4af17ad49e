#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace tl {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate),
      m_samples(std::move(samples)) {
    const std::string who = "audio clip \"" + m_name + "\": ";
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(who + "channels must be 1 or 2, not " +
                                    std::to_string(channels));
    if (sampleRate < 1000 || sampleRate > 384000)
        throw std::invalid_argument(who + "sample rate " + std::to_string(sampleRate) +
                                    " is outside 1000..384000");
    if (m_samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument(who + std::to_string(m_samples.size()) +
                                    " samples are not a whole number of " +
                                    std::to_string(channels) + "-channel frames");
    for (std::size_t i = 0; i < m_samples.size(); ++i)
        if (!std::isfinite(m_samples[i]))
            throw std::invalid_argument(who + "sample " + std::to_string(i) + " is not finite");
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
