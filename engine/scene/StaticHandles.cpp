#include "engine/scene/StaticHandles.h"

namespace tl {

std::vector<std::function<void()>>& StaticHandles::resets() {
    // Made on first use: the statics register from their own files' static initialisation.
    static std::vector<std::function<void()>> list;
    return list;
}

void StaticHandles::resetAll() {
    for (const std::function<void()>& reset : resets())
        reset();
}

} // namespace tl
