/*
 * Computes the offset from total game time instead of adding to it each frame, so no scroll state
 * is kept: at -0.5 and 3 s it is -1.5.
 */
#include "game/ambience/OffseMover.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ambience/ChangingWeather.h"

namespace game {

void OffseMover::start() {
    rend = gameObject().getComponent<tl::MeshRenderer>();
}

void OffseMover::update() {
    tl::MeshRenderer* r = rend.get();
    if (!r) return;
    r->ownMaterial().textureOffset = {static_cast<float>(engine().time().time()) * scrollSpeed,
                                      0.0f};
}

} // namespace game
