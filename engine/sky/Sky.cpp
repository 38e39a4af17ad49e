/*
 * Reads the text form of a sky parameter set, runs the clock of the day and turns the hour and
 * weather into the values the renderer uses. The parser hands each `key = value` line to the
 * current weather section or, before the first section, to the clock's keys; faults are gathered,
 * and the set is handed over only when there are none. Each frame the clock moves first; then, if
 * the set asks for it, the look of the current weather, dimmed at night, goes to RenderSettings
 * and the sun light.
 */
#include "engine/sky/Sky.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/base/Strings.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tl {

namespace {

// Indexed by the numeric value of SkyWeather, so the order has to follow the enum. The parser and
// skyWeatherName share these spellings.
constexpr std::array<std::string_view, kSkyWeatherCount> kWeatherNames{"Custom", "Clear", "Storm",
                                                                       "Dust", "Fog"};

// Splits at runs of spaces and tabs, so no empty word comes out. The words are views into `s` and
// last only as long as its text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Takes the whole word or nothing: "1.5x" fails because the end is not reached. from_chars accepts
// "inf" and "nan", hence the isfinite test.
bool number(std::string_view s, float& out) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool weatherFromName(std::string_view s, SkyWeather& out) {
    for (std::size_t i = 0; i < kWeatherNames.size(); ++i)
        if (kWeatherNames[i] == s) {
            out = static_cast<SkyWeather>(i);
            return true;
        }
    return false;
}

// Reads the value of one line; an empty result means it was fine.
class LineReader {
  public:
    // Keeps views, not copies, so the parsed text has to outlive the reader.
    explicit LineReader(std::string_view value) : m_words(words(value)), m_raw(value) {}

    std::string scalar(float& out, float lo, float hi) const {
        float v = 0.0f;
        if (m_words.size() != 1 || !number(m_words[0], v)) return "expects one number";
        // Both bounds are allowed, and `out` keeps its old value on a fault.
        if (v < lo || v > hi) {
            std::ostringstream s;
            s << "must lie in " << lo << ".." << hi;
            return s.str();
        }
        out = v;
        return {};
    }
    std::string colour(glm::vec4& out) const {
        if (m_words.size() != 3 && m_words.size() != 4) return "expects 3 or 4 numbers (r g b [a])";
        // With three numbers alpha stays 1: "0.2 0.3 0.4" gives (0.2, 0.3, 0.4, 1). There is no
        // upper limit, so a component may exceed 1.
        glm::vec4 c{1.0f};
        for (std::size_t i = 0; i < m_words.size(); ++i)
            if (!number(m_words[i], c[static_cast<int>(i)]) || c[static_cast<int>(i)] < 0.0f)
                return "expects numbers of 0 or more";
        out = c;
        return {};
    }
    std::string flag(bool& out) const {
        if (m_raw == "true")
            out = true;
        else if (m_raw == "false")
            out = false;
        else
            return "expects true or false";
        return {};
    }

  private:
    std::vector<std::string_view> m_words;
    std::string_view m_raw;
};

// The returned text is put after the key's name in the message, so it starts with a verb:
// "fog_density must lie in 0..1".
std::string lookKey(SkyLook& look, std::string_view key, const LineReader& r) {
    if (key == "fog") return r.flag(look.fog);
    if (key == "fog_color") return r.colour(look.fogColor);
    if (key == "fog_density") return r.scalar(look.fogDensity, 0.0f, 1.0f);
    if (key == "ambient") return r.colour(look.ambient);
    if (key == "sky_top") return r.colour(look.skyTop);
    if (key == "sky_horizon") return r.colour(look.skyHorizon);
    if (key == "sky_bottom") return r.colour(look.skyBottom);
    if (key == "sun_color") return r.colour(look.sunColor);
    if (key == "sun_intensity") return r.scalar(look.sunIntensity, 0.0f, 8.0f);
    return "is not a key of a weather section";
}

std::string clockKey(SkyParameters& p, std::string_view key, std::string_view value,
                     const LineReader& r) {
    if (key == "hour") return r.scalar(p.hour, 0.0f, 24.0f);
    if (key == "day_length") return r.scalar(p.dayLength, 0.0f, 1.0e7f);
    if (key == "sunrise") return r.scalar(p.sunrise, 0.0f, 24.0f);
    if (key == "sunset") return r.scalar(p.sunset, 0.0f, 24.0f);
    if (key == "night_brightness") return r.scalar(p.nightBrightness, 0.0f, 1.0f);
    if (key == "moon_intensity") return r.scalar(p.moonIntensity, 0.0f, 8.0f);
    if (key == "drive_scene") return r.flag(p.driveScene);
    if (key == "weather") {
        if (!weatherFromName(value, p.weather)) return "expects Custom, Clear, Storm, Dust or Fog";
        return {};
    }
    return "is not a key (weather looks go in a [Weather] section)";
}

glm::vec4 dim(glm::vec4 c, float f) {
    return {glm::vec3(c) * f, c.a};
}

} // namespace

std::string_view skyWeatherName(SkyWeather weather) {
    // A negative value turns into a huge unsigned one, so the single comparison below covers both
    // ends of the range.
    const auto i = static_cast<std::size_t>(weather);
    return i < kWeatherNames.size() ? kWeatherNames[i] : std::string_view{};
}

// Fills a local set that starts from the defaults, so a key left out gets its default and not the
// value now in use. Reading goes on after a fault, to report the others in the same run.
bool parseSkyParameters(std::string_view text, SkyParameters& out, std::string& error) {
    SkyParameters p;
    SkyLook* section = nullptr;
    std::array<bool, kSkyWeatherCount> seen{};
    std::ostringstream faults;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line needs no newline: it ends with the text, and `pos` then steps past the
        // size, which ends the loop. An empty text is one blank line and yields the defaults.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trimBlanks(line);
        if (line.empty()) continue;
        auto fault = [&](std::string_view what) {
            faults << "sky parameters line " << lineNo << ": " << what << "\n";
        };
        if (line.front() == '[') {
            // A lone "[" is refused here too, so `line.size() - 2` below cannot wrap around.
            if (line.back() != ']') {
                fault("a section header ends with ]");
                continue;
            }
            const std::string_view name = trimBlanks(line.substr(1, line.size() - 2));
            SkyWeather w{};
            if (!weatherFromName(name, w)) {
                fault("unknown weather section [" + std::string(name) +
                      "] (Custom, Clear, Storm, Dust, Fog)");
                section = nullptr;
                continue;
            }
            const auto i = static_cast<std::size_t>(w);
            if (seen[i]) fault("section [" + std::string(name) + "] given twice");
            seen[i] = true;
            section = &p.looks[i];
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fault("expects key = value");
            continue;
        }
        const std::string_view key = trimBlanks(line.substr(0, eq));
        const std::string_view value = trimBlanks(line.substr(eq + 1));
        const LineReader reader(value);
        const std::string problem =
            section ? lookKey(*section, key, reader) : clockKey(p, key, value, reader);
        if (!problem.empty()) fault(std::string(key) + " " + problem);
    }
    // Checked after the last line because the two keys may come in either order or be left out:
    // `sunset = 5` alone fails against the default sunrise of 6.
    if (p.sunset <= p.sunrise) faults << "sky parameters: sunset must come after sunrise\n";
    error = faults.str();
    if (!error.empty()) {
        error.pop_back();
        return false;
    }
    // The range check lets 24 through, but the clock runs from 0 up to, not including, 24.
    if (p.hour >= 24.0f) p.hour = 0.0f;
    out = p;
    return true;
}

// fmod keeps the sign, so negative hours need 24 added: -1 becomes 23, while 49.5 becomes 1.5.
void Sky::setTimeOfDay(float hours) {
    if (!std::isfinite(hours)) return;
    float h = std::fmod(hours, 24.0f);
    if (h < 0.0f) h += 24.0f;
    // A tiny negative hour plus 24 can round to exactly 24 in float, which would break the clock's
    // upper bound.
    if (h >= 24.0f) h = 0.0f;
    m_params.hour = h;
}

bool Sky::isDay() const {
    return m_params.hour >= m_params.sunrise && m_params.hour < m_params.sunset;
}

bool Sky::loadParameters(std::string_view text, std::string& error) {
    // Parsing goes straight into m_params because the parser writes it only once the whole text
    // has passed.
    if (!parseSkyParameters(text, m_params, error)) {
        m_engine.log().error(error);
        return false;
    }
    m_engine.log().info("Sky parameters loaded");
    return true;
}

bool Sky::loadParameters(std::string_view text) {
    std::string error;
    return loadParameters(text, error);
}

SkyLook Sky::currentLook() const {
    SkyLook look = m_params.looks[static_cast<std::size_t>(m_params.weather)];
    // Works on a copy, so the stored day look is not dimmed again with each call. With a night
    // brightness of 0.2 a sky top of (0.25, 0.47, 0.82) becomes (0.05, 0.094, 0.164); the fog
    // colour is dimmed too, its density is not.
    if (isNight()) {
        const float f = m_params.nightBrightness;
        look.skyTop = dim(look.skyTop, f);
        look.skyHorizon = dim(look.skyHorizon, f);
        look.skyBottom = dim(look.skyBottom, f);
        look.ambient = dim(look.ambient, f);
        look.fogColor = dim(look.fogColor, f);
        look.sunIntensity = m_params.moonIntensity;
        look.sunColor = {0.75f, 0.8f, 1.0f, 1.0f};
    }
    return look;
}

void Sky::applyToScene(Light* sun) {
    const SkyLook look = currentLook();
    auto& rs = m_engine.system<RenderSettings>();
    rs.fog = look.fog;
    rs.fogMode = RenderSettings::FogMode::Exponential;
    rs.fogColor = look.fogColor;
    rs.fogDensity = look.fogDensity;
    rs.ambientLight = look.ambient;
    // The colours are written in place, so a material that someone else also holds is cloned
    // first; otherwise their sky would change as well. Once this is the only holder, later frames
    // reuse it.
    if (!rs.skybox)
        rs.skybox = SkyMaterial::make();
    else if (rs.skybox.use_count() > 1)
        rs.skybox = std::make_shared<SkyMaterial>(*rs.skybox);
    rs.skybox->topColor = look.skyTop;
    rs.skybox->horizonColor = look.skyHorizon;
    rs.skybox->bottomColor = look.skyBottom;
    rs.skybox->sunColor = look.sunColor;
    // Without a light passed in, it is looked up by name on each call. If none is found, the fog,
    // ambient light and sky above are still set.
    if (!sun) {
        GameObject* o = m_engine.find("Directional light");
        if (!o) o = m_engine.find("Directional Light");
        if (o) sun = o->getComponent<Light>();
    }
    if (sun) {
        sun->intensity = look.sunIntensity;
        sun->color = look.sunColor;
    }
}

void Sky::beforeUpdate() {
    // A day length of 1200 s and a frame of 0.5 s move the clock by 0.5 / 1200 * 24 = 0.01 hours.
    // The test also keeps a length of 0 out of the division.
    if (m_params.dayLength > 0.0f)
        setTimeOfDay(m_params.hour + m_engine.time().deltaTime() / m_params.dayLength * 24.0f);
    if (m_params.driveScene) applyToScene();
}

} // namespace tl
