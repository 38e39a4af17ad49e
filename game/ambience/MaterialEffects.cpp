/*
 * Three independent components that write to materials: one sets a colour once at start, one
 * recomputes a texture offset each frame, and one swaps textures through two methods that keep
 * scheduling each other.
 */
#include "game/ambience/MaterialEffects.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ambience/ChangingWeather.h"

namespace game {

void colorhandling::start() {
    if (!myMat) return;
    myMat->color =
        ChangingWeather::brightnessHigh ? glm::vec4(1.0f) : glm::vec4(0.4f, 0.4f, 0.4f, 1.0f);
}

void OffseMover::start() {
    rend = gameObject().getComponent<tl::MeshRenderer>();
}

void OffseMover::update() {
    tl::MeshRenderer* r = rend.get();
    if (!r) return;
    // Computed from the total time rather than added up, so frame rate causes no drift: at speed
    // -0.5, 3 s gives -1.5.
    r->ownMaterial().textureOffset = {static_cast<float>(engine().time().time()) * scrollSpeed,
                                      0.0f};
}

// These names must match the strings passed to invoke.
void materialChanging::describe(tl::Methods<materialChanging>& m) {
    m.add("changeTexture1", &materialChanging::changeTexture1);
    m.add("changeTexture2", &materialChanging::changeTexture2);
}

void materialChanging::start() {
    invoke("changeTexture1", 0.2f);
}

void materialChanging::changeTexture1() {
    if (auto* r = gameObject().getComponent<tl::MeshRenderer>())
        r->ownMaterial().texture = texture1;
    // Scheduled even without a renderer, so the cycle goes on.
    invoke("changeTexture2", 0.3f);
}

void materialChanging::changeTexture2() {
    if (auto* r = gameObject().getComponent<tl::MeshRenderer>())
        r->ownMaterial().texture = texture2;
    invoke("changeTexture1", 0.3f);
}

} // namespace game
