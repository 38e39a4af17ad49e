/*
 * Acts only when the combined away state flips: minimising a window already out of focus pauses
 * nothing a second time.
 */
#include "engine/platform/WindowFocus.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"

namespace tl {

void WindowFocus::set(bool& flag, bool value) {
    const bool wasAway = away();
    flag = value;
    if (away() == wasAway) return;
    m_engine.system<Audio>().setPaused(away());
    m_engine.log().info(away() ? "Window away: the game waits" : "Window back: the game goes on");
}

} // namespace tl
