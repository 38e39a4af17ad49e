/*
 * Marks the object this component sits on with dontDestroyOnLoad as it awakes.
 */
#include "game/frontend/KeepAlive.h"

#include "engine/scene/Engine.h"

namespace game {

void KeepAlive::awake() {
    engine().dontDestroyOnLoad(&gameObject());
}

} // namespace game
