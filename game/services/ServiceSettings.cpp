/*
 * Overlays values from a JSON file onto settings that already hold defaults. Two tables tie each
 * key to the field it fills, first the texts, then the times. The same tables then sort known keys
 * from unknown ones, so a key added to a table is also recognised by the last check. Faults are
 * collected rather than thrown.
 */
#include "game/services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game {

std::vector<std::string> loadServiceSettings(const std::filesystem::path& file,
                                             ServiceSettings& settings) {
    std::vector<std::string> faults;
    std::error_code ec;
    // With an error code passed in, a failed lookup does not throw; it gives false and counts as a
    // missing file.
    if (!std::filesystem::exists(file, ec)) return faults;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {file.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {file.string() + ": not a JSON object"};

    const std::pair<const char*, std::string*> texts[] = {
        {"commonUrl", &settings.commonUrl},   {"menuAdFolderUrl", &settings.menuAdFolderUrl},
        {"menuAdUrl", &settings.menuAdUrl},   {"applicationId", &settings.applicationId},
        {"storeUrl", &settings.storeUrl},     {"moreGamesUrl", &settings.moreGamesUrl},
        {"privacyUrl", &settings.privacyUrl}, {"shareUrl", &settings.shareUrl},
    };
    for (const auto& [key, field] : texts) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (it->is_string())
            *field = it->get<std::string>();
        else
            faults.push_back(file.string() + ": \"" + key + "\" must be a text");
    }
    // Pointers to members let one row set the same field in both the document and the image
    // limits.
    const std::pair<const char*, double tl::HttpLimits::*> seconds[] = {
        {"connectSeconds", &tl::HttpLimits::connectSeconds},
        {"totalSeconds", &tl::HttpLimits::totalSeconds},
    };
    for (const auto& [key, field] : seconds) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        // Whole numbers and fractions both pass: 0.5 and 600 are accepted, 0 and 601 are reported.
        if (it->is_number() && it->get<double>() > 0.0 && it->get<double>() <= 600.0) {
            settings.documentLimits.*field = it->get<double>();
            settings.imageLimits.*field = it->get<double>();
        } else {
            faults.push_back(file.string() + ": \"" + key +
                             "\" must be a number of seconds above 0, at most 600");
        }
    }
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const auto& t : texts)
            known = known || key == t.first;
        for (const auto& s : seconds)
            known = known || key == s.first;
        if (!known) faults.push_back(file.string() + ": unknown key \"" + key + "\"");
    }
    return faults;
}

} // namespace game
