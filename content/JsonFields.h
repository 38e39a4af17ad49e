#pragma once
/// Typed field reads from nlohmann::json with the place of each fault. Private to content/.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

#include "content/DataFile.h"

namespace content {

class JsonFields {
  public:
    JsonFields(std::string file, DataErrors& errors) : m_file(std::move(file)), m_errors(errors) {}

    void fault(const std::string& place, const std::string& message) {
        m_errors.add(m_file, place, message);
    }

    /// A required field; a fault and `fallback` when absent or of the wrong type.
    double number(const nlohmann::json& obj, const std::string& place, const char* key,
                  double fallback = 0.0);
    int integer(const nlohmann::json& obj, const std::string& place, const char* key,
                int fallback = 0);
    std::string text(const nlohmann::json& obj, const std::string& place, const char* key);
    /// An optional field: `fallback` when absent, a fault when present with the wrong type.
    double number(const nlohmann::json& obj, const std::string& place, const char* key,
                  double fallback, bool optional);
    int integer(const nlohmann::json& obj, const std::string& place, const char* key, int fallback,
                bool optional);
    bool flag(const nlohmann::json& obj, const std::string& place, const char* key, bool fallback);
    std::string text(const nlohmann::json& obj, const std::string& place, const char* key,
                     const std::string& fallback);
    /// An array field (required); an empty array and a fault otherwise.
    const nlohmann::json& array(const nlohmann::json& obj, const std::string& place,
                                const char* key);

    static std::string at(const std::string& place, const char* key) { return place + "/" + key; }
    static std::string at(const std::string& place, std::size_t index) {
        return place + "/" + std::to_string(index);
    }

  private:
    const nlohmann::json* field(const nlohmann::json& obj, const std::string& place,
                                const char* key, bool optional);

    std::string m_file;
    DataErrors& m_errors;
};

/// Why a place `at` metres along a line `length` metres long is refused, or "" when it is fine:
/// off the line, or within the `startMargin` metres kept free at its start or the `endMargin`
/// metres kept free at its end.
std::string placeOnLineFault(double at, double length, double startMargin, double endMargin);

/// Parses text as JSON; nullopt with a fault naming the line when it is not JSON.
std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& file,
                                        DataErrors& errors);

/// Reads a whole data file: parses `text` as JSON and gives it to `read(json, fields)`, which
/// reads the value and notes each fault through the fields. Every fault goes to `errors`; the
/// value only comes back when there was none.
template <typename Read>
auto readJsonFile(const std::string& text, const std::string& file, DataErrors& errors, Read read)
    -> std::optional<decltype(read(std::declval<const nlohmann::json&>(),
                                   std::declval<JsonFields&>()))> {
    const std::optional<nlohmann::json> json = parseJson(text, file, errors);
    if (!json) return std::nullopt;
    DataErrors local;
    JsonFields fields(file, local);
    auto value = read(*json, fields);
    errors.append(local);
    if (!local.empty()) return std::nullopt;
    return value;
}

} // namespace content
