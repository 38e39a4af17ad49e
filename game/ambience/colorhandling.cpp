/*
 * Picks the colour once, in start, from a static flag, so a later change of brightnessHigh leaves
 * the material as it is.
 */
#include "game/ambience/colorhandling.h"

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

} // namespace game
