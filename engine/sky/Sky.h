#pragma once
/// The sky system: the time of day, whether it is day or night, the weather type, and the
/// parameter sets that say how each weather looks. One per engine (`engine.system<tl::Sky>()`),
/// the global instance that the day/night and weather switches of a level read.
///
/// The clock runs in game time (it stands still while the game is paused). When `driveScene`
/// is set the sky also pushes the look of the current weather into RenderSettings (fog, ambient
/// light, sky colours) and the sun light each frame; a level that sets those itself (the
/// weather roll) leaves it off, which is the default. docs/sky.md describes the text format of
/// a parameter set.
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class Light;

/// The weather types; the numbers are scene data.
enum class SkyWeather { Custom = 0, Clear = 1, Storm = 2, Dust = 3, Fog = 4 };
inline constexpr std::size_t kSkyWeatherCount = 5;

/// The weather's name as the parameter files spell it ("Clear"), or empty for a bad value.
std::string_view skyWeatherName(SkyWeather weather);

/// How one weather looks by day. At night the sun is replaced by the moon's intensity and the
/// sky and ambient colours are scaled by the night brightness.
struct SkyLook {
    bool fog = true;
    glm::vec4 fogColor{0.62f, 0.68f, 0.74f, 1.0f};
    float fogDensity = 0.002f; ///< exponential fog, per metre
    glm::vec4 ambient{0.45f, 0.47f, 0.52f, 1.0f};
    glm::vec4 skyTop{0.25f, 0.47f, 0.82f, 1.0f};
    glm::vec4 skyHorizon{0.72f, 0.82f, 0.92f, 1.0f};
    glm::vec4 skyBottom{0.42f, 0.42f, 0.40f, 1.0f};
    glm::vec4 sunColor{1.0f, 0.96f, 0.84f, 1.0f};
    float sunIntensity = 1.0f;
};

/// A whole parameter set: the clock and one look per weather type.
struct SkyParameters {
    float hour = 12.0f;           ///< time of day at load, hours 0..24
    float dayLength = 0.0f;       ///< game seconds for 24 hours; 0 holds the time of day
    float sunrise = 6.0f;         ///< hours; day is sunrise <= hour < sunset
    float sunset = 18.0f;         ///< hours, after sunrise
    float nightBrightness = 0.2f; ///< 0..1, scales sky and ambient colours at night
    float moonIntensity = 0.15f;  ///< the sun light's intensity at night
    SkyWeather weather = SkyWeather::Clear;
    bool driveScene = false;
    std::array<SkyLook, kSkyWeatherCount> looks{};
};

/// Parses a parameter set (docs/sky.md). On a fault returns false with every fault named by
/// line in `error`, and leaves `out` untouched.
bool parseSkyParameters(std::string_view text, SkyParameters& out, std::string& error);

class Sky : public EngineSystem {
  public:
    explicit Sky(Engine& engine) : m_engine(engine) {}

    /// Hours, 0 (inclusive) to 24 (exclusive).
    float timeOfDay() const { return m_params.hour; }
    /// Any value is wrapped into 0..24; a non-finite one is ignored.
    void setTimeOfDay(float hours);
    bool isDay() const;
    bool isNight() const { return !isDay(); }

    SkyWeather weather() const { return m_params.weather; }
    void setWeather(SkyWeather weather) { m_params.weather = weather; }

    /// Whether the sky writes its look into RenderSettings and the sun light each frame.
    bool driveScene() const { return m_params.driveScene; }
    void setDriveScene(bool drive) { m_params.driveScene = drive; }

    const SkyParameters& parameters() const { return m_params; }
    void setParameters(const SkyParameters& params) { m_params = params; }

    /// The parameter loader: replaces the whole set with the one in `text`. A faulty text is
    /// refused (false, the faults in the log and in `error`) and the current set is kept.
    bool loadParameters(std::string_view text, std::string& error);
    bool loadParameters(std::string_view text);

    /// The look of the current weather at the current time, as it would be applied.
    SkyLook currentLook() const;
    /// Writes the current look into RenderSettings and `sun` (or the scene's sun light:
    /// "Directional light" or "Directional Light", else no light).
    void applyToScene(Light* sun = nullptr);

    void beforeUpdate() override;

  private:
    Engine& m_engine;
    SkyParameters m_params;
};

} // namespace tl
