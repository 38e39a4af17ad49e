#include "engine/net/UntrustedXml.h"

namespace tl {

namespace {

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

// The position just past the end of `terminator` from `at`, or text.size().
std::size_t skipPast(std::string_view text, std::size_t at, std::string_view terminator) {
    const std::size_t end = text.find(terminator, at);
    return end == std::string_view::npos ? text.size() : end + terminator.size();
}

// Past a declaration such as <!DOCTYPE ...[ <!ENTITY ...> ]>: brackets and quotes are
// followed so that a '>' inside the internal subset does not end it.
std::size_t skipDeclaration(std::string_view text, std::size_t at) {
    int brackets = 0;
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            if (brackets > 0) --brackets;
        } else if (c == '>' && brackets == 0) {
            return i + 1;
        }
    }
    return text.size();
}

} // namespace

std::size_t xmlNestingDepth(std::string_view text, std::size_t stopAbove) {
    std::size_t depth = 0, deepest = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        if (startsWith(text, open, "<!--")) {
            i = skipPast(text, open + 4, "-->");
        } else if (startsWith(text, open, "<![CDATA[")) {
            i = skipPast(text, open + 9, "]]>");
        } else if (startsWith(text, open, "<?")) {
            i = skipPast(text, open + 2, "?>");
        } else if (startsWith(text, open, "<!")) {
            i = skipDeclaration(text, open + 2);
        } else if (startsWith(text, open, "</")) {
            if (depth > 0) --depth;
            i = skipPast(text, open + 2, ">");
        } else {
            // A start tag: to its '>' outside quoted attribute values; "/>" opens nothing.
            char quote = 0;
            std::size_t j = open + 1;
            bool selfClosing = false;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    selfClosing = text[j - 1] == '/';
                    break;
                }
            }
            if (!selfClosing) {
                ++depth;
                if (depth > deepest) deepest = depth;
                if (deepest > stopAbove) return deepest;
            }
            i = j + 1;
        }
    }
    return deepest;
}

bool parseUntrustedXml(pugi::xml_document& document, std::string_view text, std::string& error,
                       std::size_t maxDepth) {
    document.reset();
    const std::size_t depth = xmlNestingDepth(text, maxDepth);
    if (depth > maxDepth) {
        error = "elements nested deeper than " + std::to_string(maxDepth);
        return false;
    }
    // parse_default: no DTD reading, so declared entities are never expanded.
    const pugi::xml_parse_result r =
        document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!r) {
        error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
        document.reset();
        return false;
    }
    return true;
}

} // namespace tl
