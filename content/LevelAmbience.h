#pragma once
/// A level's sky and weather: the sun, the four sky materials, the rain and snow effects that
/// travel with the picture, the level's own fog and the weather roll. (The snowy ground of
/// routes marked isSnow is the landscape's: content/models paints its terrain white.)
namespace tl {
class Scene;
}

namespace content {

struct RouteDef;

/// The fog density a level starts with, per metre; the rain and clear-day looks keep it.
inline constexpr float kLevelFogDensity = 0.0025f;

/// Adds the ambience to a level scene under construction (after its ground).
void buildLevelAmbience(tl::Scene& s, const RouteDef& route);

} // namespace content
