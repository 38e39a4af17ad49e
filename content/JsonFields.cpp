#include "content/JsonFields.h"

#include <climits>
#include <cmath>

namespace content {

namespace {
const nlohmann::json kEmptyArray = nlohmann::json::array();
}

const nlohmann::json* JsonFields::field(const nlohmann::json& obj, const std::string& place, const char* key,
                                        bool optional) {
    if (!obj.is_object()) {
        fault(place, "expected an object");
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (!optional) fault(at(place, key), "missing");
        return nullptr;
    }
    return &*it;
}

double JsonFields::number(const nlohmann::json& obj, const std::string& place, const char* key, double fallback,
                          bool optional) {
    const nlohmann::json* v = field(obj, place, key, optional);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        fault(at(place, key), "expected a number");
        return fallback;
    }
    return v->get<double>();
}

double JsonFields::number(const nlohmann::json& obj, const std::string& place, const char* key, double fallback) {
    return number(obj, place, key, fallback, false);
}

int JsonFields::integer(const nlohmann::json& obj, const std::string& place, const char* key, int fallback,
                        bool optional) {
    const nlohmann::json* v = field(obj, place, key, optional);
    if (!v) return fallback;
    if (!v->is_number_integer() || v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX) {
        fault(at(place, key), "expected a whole number");
        return fallback;
    }
    return v->get<int>();
}

int JsonFields::integer(const nlohmann::json& obj, const std::string& place, const char* key, int fallback) {
    return integer(obj, place, key, fallback, false);
}

bool JsonFields::flag(const nlohmann::json& obj, const std::string& place, const char* key, bool fallback) {
    const nlohmann::json* v = field(obj, place, key, true);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        fault(at(place, key), "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string JsonFields::text(const nlohmann::json& obj, const std::string& place, const char* key,
                             const std::string& fallback) {
    const nlohmann::json* v = field(obj, place, key, true);
    if (!v) return fallback;
    if (!v->is_string()) {
        fault(at(place, key), "expected a text");
        return fallback;
    }
    return v->get<std::string>();
}

std::string JsonFields::text(const nlohmann::json& obj, const std::string& place, const char* key) {
    const nlohmann::json* v = field(obj, place, key, false);
    if (!v) return {};
    if (!v->is_string()) {
        fault(at(place, key), "expected a text");
        return {};
    }
    return v->get<std::string>();
}

const nlohmann::json& JsonFields::array(const nlohmann::json& obj, const std::string& place, const char* key) {
    const nlohmann::json* v = field(obj, place, key, false);
    if (!v) return kEmptyArray;
    if (!v->is_array()) {
        fault(at(place, key), "expected an array");
        return kEmptyArray;
    }
    return *v;
}

std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& file, DataErrors& errors) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors carry the line and column; a number past the range of a double
        // ("1e400") is refused by the library as out of range.
        errors.add(file, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

} // namespace content
