#pragma once
/// The sound system of an engine: the listener and what every source plays through.
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

class Audio : public EngineSystem {
public:
    explicit Audio(Engine&) {}
    /// The listener's global volume, 0 (silent) to 1; pausing the game turns it to 0.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume) { m_listenerVolume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume; }

private:
    float m_listenerVolume = 1.0f;
};

} // namespace tl
