/*
 * Reads typed values out of parsed JSON and turns whatever does not fit into a fault with a
 * slash-separated place. The typed readers go through field(), which settles the object check and
 * the absent key, so each adds just its own type test. A fault gives back a fallback instead of
 * stopping, so one pass over a document can gather many faults. parseJson comes before all this: a
 * callback watches the parser for repeated keys, and a document is handed on only when the text is
 * valid and no key repeats.
 */
#include "content/JsonFields.h"

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace content {

namespace {
// array() returns a reference, so its failure result must outlive the call.
const nlohmann::json kEmptyArray = nlohmann::json::array();
}

// A null return covers both an absent key and a parent that is not an object; `optional` silences
// only the first. A key written with the value null counts as present, so the caller's type test
// refuses it even when the field is optional. The pointer leads into `obj` and lives no longer
// than it does.
const nlohmann::json* JsonFields::field(const nlohmann::json& obj, const std::string& place,
                                        const char* key, bool optional) {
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

double JsonFields::number(const nlohmann::json& obj, const std::string& place, const char* key,
                          double fallback, bool optional) {
    const nlohmann::json* v = field(obj, place, key, optional);
    if (!v) return fallback;
    // The type test must stand first, since get<double>() throws on a text or an object. Whole
    // numbers pass too: 5 reads as 5.0.
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        fault(at(place, key), "expected a number");
        return fallback;
    }
    return v->get<double>();
}

double JsonFields::number(const nlohmann::json& obj, const std::string& place, const char* key,
                          double fallback) {
    return number(obj, place, key, fallback, false);
}

int JsonFields::integer(const nlohmann::json& obj, const std::string& place, const char* key,
                        int fallback, bool optional) {
    const nlohmann::json* v = field(obj, place, key, optional);
    if (!v) return fallback;
    // 3.0 is refused, because the library stores it as a floating-point number. The range is
    // tested in long long before narrowing to int: 3000000000 is over INT_MAX and gives a fault
    // instead of a wrapped value.
    if (!v->is_number_integer() || v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX) {
        fault(at(place, key), "expected a whole number");
        return fallback;
    }
    return v->get<int>();
}

int JsonFields::integer(const nlohmann::json& obj, const std::string& place, const char* key,
                        int fallback) {
    return integer(obj, place, key, fallback, false);
}

bool JsonFields::flag(const nlohmann::json& obj, const std::string& place, const char* key,
                      bool fallback) {
    const nlohmann::json* v = field(obj, place, key, true);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        fault(at(place, key), "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

// Passing a fallback makes the key optional here, whereas number() and integer() with just a
// fallback still fault when it is absent.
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

// Callers can loop over the result without a check, as a fault yields no elements. The elements
// themselves are not tested here.
const nlohmann::json& JsonFields::array(const nlohmann::json& obj, const std::string& place,
                                        const char* key) {
    const nlohmann::json* v = field(obj, place, key, false);
    if (!v) return kEmptyArray;
    if (!v->is_array()) {
        fault(at(place, key), "expected an array");
        return kEmptyArray;
    }
    return *v;
}

// Both margin edges are allowed. With length 1000, startMargin 50 and endMargin 100, places 50 and
// 900 pass, while 950 is told it must be at most 900 m.
std::string placeOnLineFault(double at, double length, double startMargin, double endMargin) {
    const auto metres = [](double m) {
        // Rounding down keeps the named limit reachable: a limit of 899.7 is shown as 899 m, which
        // passes, where 900 m would not.
        return std::to_string(static_cast<long long>(std::floor(m))) + " m";
    };
    if (at < 0.0 || at > length)
        return "lies off the line (the line is " + metres(length) + " long)";
    if (at < startMargin)
        return "lies in the first " + metres(startMargin) + " of the line, which are kept free";
    if (at > length - endMargin)
        return "lies in the last " + metres(endMargin) + " of the line (" + metres(length) +
               " long), which are kept free: it must be at most " + metres(length - endMargin);
    return "";
}

namespace {

// Follows the parser through the document to find keys written twice in one object, which the
// library would otherwise settle in silence by keeping the last.
class DuplicateKeys {
  public:
    // Returning true keeps every parsed value; false would make the library drop it from the
    // document.
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        (void)depth;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // childPlace() is worked out before the push, while the parent is still the last
            // frame.
            m_frames.push_back({childPlace(), event == Event::array_start, {}, {}, 0});
            break;
        case Event::key: {
            Frame& top = m_frames.back();
            top.key = parsed.get<std::string>();
            // insert() reports false for a key already in this object. In {"a":[{"b":1,"b":2}]}
            // the second b gives "/a/0/b"; later repeats do not replace the first one found.
            if (!top.keys.insert(top.key).second && m_first.empty())
                m_first = top.place + "/" + top.key;
            break;
        }
        case Event::object_end:
        case Event::array_end:
            // The closed frame goes first, so that elementDone() advances the index of the array
            // around it.
            m_frames.pop_back();
            elementDone();
            break;
        case Event::value:
            elementDone();
            break;
        }
        return true;
    }
    /// The place of the first key written twice, or "".
    const std::string& first() const { return m_first; }

  private:
    // One object or array still open. Objects use `keys` and `key`, arrays use `index`.
    struct Frame {
        std::string place;
        bool isArray;
        std::set<std::string> keys;
        std::string key;
        std::size_t index;
    };
    std::string childPlace() const {
        if (m_frames.empty()) return "";
        const Frame& parent = m_frames.back();
        return parent.place + "/" + (parent.isArray ? std::to_string(parent.index) : parent.key);
    }
    void elementDone() {
        // A value at the top level has no frame around it, and members of an object are placed by
        // key, so only arrays count.
        if (!m_frames.empty() && m_frames.back().isArray) ++m_frames.back().index;
    }
    std::vector<Frame> m_frames;
    std::string m_first;
};

} // namespace

std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& file,
                                        DataErrors& errors) {
    DuplicateKeys duplicates;
    try {
        // The parser takes its callback by value. Without std::ref the repeats would be noted in a
        // copy, and `duplicates` here would stay empty.
        nlohmann::json parsed = nlohmann::json::parse(text, std::ref(duplicates));
        if (!duplicates.first().empty()) {
            errors.add(file, duplicates.first(),
                       "this key is written twice in one object; keep one");
            return std::nullopt;
        }
        return parsed;
    } catch (const nlohmann::json::exception& e) {
        // Parse errors carry the line and column; a number past the range of a double
        // ("1e400") is refused by the library as out of range.
        errors.add(file, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

} // namespace content
