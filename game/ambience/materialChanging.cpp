/*
 * Runs the alternation as a chain of timers in which each change schedules the other: texture1 at
 * 0.2 s, texture2 at 0.5 s, texture1 again at 0.8 s.
 */
#include "game/ambience/materialChanging.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ambience/ChangingWeather.h"

namespace game {

void materialChanging::describe(tl::Methods<materialChanging>& m) {
    // These strings must match the names passed to invoke below.
    m.add("changeTexture1", &materialChanging::changeTexture1);
    m.add("changeTexture2", &materialChanging::changeTexture2);
}

void materialChanging::start() {
    invoke("changeTexture1", 0.2f);
}

void materialChanging::changeTexture1() {
    if (auto* r = gameObject().getComponent<tl::MeshRenderer>())
        r->ownMaterial().texture = texture1;
    // Outside the if, so the chain goes on even while no renderer is found.
    invoke("changeTexture2", 0.3f);
}

void materialChanging::changeTexture2() {
    if (auto* r = gameObject().getComponent<tl::MeshRenderer>())
        r->ownMaterial().texture = texture2;
    invoke("changeTexture1", 0.3f);
}

} // namespace game
