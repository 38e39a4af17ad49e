#pragma once
/// Rolls a level's weather look once, when the level starts: rain, snow (only where the level
/// allows it), evening or a clear day. The look sets the sky material, the sun light, the fog
/// colour and density, switches the rain or snow effects on and, for rain, gives the train its
/// rain running sound. The roll goes through the engine's random numbers, so a seed fixes it.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
struct SkyMaterial;
}

namespace game {

/// The four looks a roll can give.
enum class WeatherLook { Rain, Snow, Evening, ClearDay };

/// The look of a roll of 1..9 (rain 1-2, snow 3-4 where allowed, evening 3-6, clear day 7-9).
/// std::out_of_range for any other roll.
WeatherLook weatherLookOf(int roll, bool isSnow);

class ChangingWeather : public tl::Behaviour<ChangingWeather> {
  public:
    std::shared_ptr<tl::SkyMaterial> RainSkybox, SnowSkybox, EveningSkybox, NrmlSkyBox;
    std::vector<tl::Ref<tl::GameObject>> rain;
    std::vector<tl::Ref<tl::GameObject>> snow;
    bool isSnow = false;
    /// The clear-day look was chosen in the current level; colorhandling reads it.
    static inline bool brightnessHigh = false;

    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// The roll of this level (0 before the component has started).
    int roll() const { return m_roll; }
    WeatherLook look() const { return m_look; }

    /// Applies the look of `roll` (1..9) as the start does; exposed so a level can be shown in
    /// a chosen look.
    void applyRoll(int roll);

  private:
    void hideallWeather();
    void EnableRain();
    void EnableSnow();

    tl::Ref<tl::GameObject> dirlight;
    int m_roll = 0;
    WeatherLook m_look = WeatherLook::ClearDay;
};

} // namespace game
