/*
 * Checks a prefs command against a small table of verbs, then reads or writes the given store and
 * prints the result. Usage problems are settled before any verb runs, and the integers of a set
 * command are parsed in full before the store is touched. Results and messages go to separate
 * streams, and the return value serves as the exit code.
 */
#include "app/PrefsCommand.h"

#include "engine/prefs/Prefs.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "usage: prefs (get|get-int|get-array|has) KEY | list | (set-int|set-text|set-array) KEY "
    "VALUE";

struct Verb {
    std::string_view name;
    std::size_t words; // words after the verb
};

// The word counts here are what make the later reads of args[1] and args[2] valid, so a new verb
// needs its correct count as well as a branch in runPrefsCommand.
constexpr Verb kVerbs[] = {{"get", 1},  {"get-int", 1}, {"get-array", 1}, {"has", 1},
                           {"list", 0}, {"set-int", 2}, {"set-text", 2},  {"set-array", 2}};

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Parses a whole word as an int32, or says on `err` why it is not one.
std::optional<std::int32_t> parseInt(std::string_view word, std::string_view what,
                                     std::ostream& err) {
    std::string_view digits = trimSpaces(word);
    // from_chars does not accept a leading plus, so one is removed: "+5" becomes 5. The plus stays
    // in "+-5", which is then refused instead of being read as -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        err << "prefs: " << what << " '" << word
            << "' is outside the 32-bit range (-2147483648 to 2147483647)\n";
        return std::nullopt;
    }
    // from_chars stops quietly at the first character it cannot use, so "12x" yields 12 with `end`
    // at the x; only a word used up to its end counts.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        err << "prefs: " << what << " '" << word << "' is not an integer\n";
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<std::int32_t>> parseArray(std::string_view text, std::ostream& err) {
    std::vector<std::int32_t> values;
    // A blank text is an empty array, but a blank element is an error: "1,,2" fails at element 2
    // and "1," fails there as well.
    if (trimSpaces(text).empty()) return values;
    std::size_t index = 1;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string what = "element " + std::to_string(index);
        // For "1, 2" the first pass takes "1" and leaves " 2"; the second finds no comma, so
        // substr runs to the end, and parseInt trims the space.
        const auto value = parseInt(text.substr(0, comma), what, err);
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
        ++index;
    }
}

void printValue(std::ostream& out, const tl::Prefs::Value& value) {
    // get_if returns null when the value holds the other type, so the std::get below is only
    // reached for text and does not throw.
    if (const auto* number = std::get_if<std::int32_t>(&value))
        out << *number;
    else
        out << std::get<std::string>(value);
}

// A write into a store that fell back to memory "succeeds" and is lost at exit: that is a
// failure too.
int writeResult(const tl::Prefs& prefs, bool ok, std::string_view key, std::ostream& err) {
    if (ok && prefs.problem().empty()) return 0;
    err << "prefs: could not store '" << key << "'";
    if (!prefs.problem().empty()) err << ": " << prefs.problem();
    err << '\n';
    return 1;
}

} // namespace

int runPrefsCommand(const std::vector<std::string>& args, tl::Prefs& prefs, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) {
        err << "prefs: missing command\n" << kUsage << '\n';
        return 2;
    }
    const std::string_view verb = args[0];
    const Verb* found = nullptr;
    for (const Verb& v : kVerbs)
        if (v.name == verb) found = &v;
    if (found == nullptr) {
        err << "prefs: unknown command '" << verb << "'\n" << kUsage << '\n';
        return 2;
    }
    const std::size_t given = args.size() - 1;
    // Extra words are refused as well as missing ones, so a text value containing spaces must
    // arrive as a single argument.
    if (given != found->words) {
        const char* shape = found->words == 0   ? "no arguments"
                            : found->words == 1 ? "KEY"
                                                : "KEY VALUE";
        err << "prefs: '" << verb << "' takes " << shape << ", got " << given
            << (given == 1 ? " argument" : " arguments") << '\n'
            << kUsage << '\n';
        return 2;
    }

    if (verb == "list") {
        for (const auto& [key, value] : prefs.entries()) {
            out << key << " = ";
            printValue(out, value);
            out << '\n';
        }
        return 0;
    }

    // Of the verbs, only list takes no key, and it has returned by now, so args[1] exists.
    const std::string& key = args[1];
    if (verb == "get") {
        const auto value = prefs.get(key);
        if (!value) {
            err << "prefs: no value stored under '" << key << "'\n";
            return 1;
        }
        printValue(out, *value);
        out << '\n';
        return 0;
    }
    if (verb == "get-int") {
        out << prefs.getInt(key) << '\n';
        return 0;
    }
    if (verb == "get-array") {
        // Starting with an empty separator puts commas only between elements: 1, 2, 3 prints
        // "1,2,3", and an empty array prints just the newline.
        const char* separator = "";
        for (const std::int32_t v : prefs.getIntArray(key)) {
            out << separator << v;
            separator = ",";
        }
        out << '\n';
        return 0;
    }
    if (verb == "has") {
        out << (prefs.hasKey(key) ? "true" : "false") << '\n';
        return 0;
    }

    const std::string& text = args[2];
    if (verb == "set-text") return writeResult(prefs, prefs.setString(key, text), key, err);
    if (verb == "set-int") {
        const auto value = parseInt(text, "value", err);
        if (!value) return 2;
        return writeResult(prefs, prefs.setInt(key, *value), key, err);
    }
    // set-array
    const auto values = parseArray(text, err);
    // One bad element rejects the whole list, leaving the stored array as it was.
    if (!values) return 2;
    return writeResult(prefs, prefs.setIntArray(key, *values), key, err);
}
