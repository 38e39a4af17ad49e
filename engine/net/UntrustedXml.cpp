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

// Past a declaration such as <!DOCTYPE ...[ <!ENTITY ...> ]>, ended where the XML parser ends
// it: at a '>' outside quotes, comments and processing instructions once every nested "<!"
// group is closed. Square brackets are plain characters to the parser, so they must be to us
// too: counting them let an unbalanced '[' hide the rest of a document from the depth count.
// Conditional sections ("<![ ... ]]>", which may nest) are skipped as a whole.
std::size_t skipDeclaration(std::string_view text, std::size_t at) {
    std::size_t groups = 0;
    std::size_t i = at;
    while (i < text.size()) {
        const char c = text[i];
        if (startsWith(text, i, "<!--")) {
            i = skipPast(text, i + 4, "-->");
        } else if (startsWith(text, i, "<![")) {
            std::size_t sections = 1;
            for (i += 3; i < text.size() && sections > 0;) {
                if (startsWith(text, i, "<![")) {
                    ++sections;
                    i += 3;
                } else if (startsWith(text, i, "]]>")) {
                    --sections;
                    i += 3;
                } else {
                    ++i;
                }
            }
        } else if (startsWith(text, i, "<!")) {
            ++groups;
            i += 2;
        } else if (startsWith(text, i, "<?")) {
            i = skipPast(text, i + 2, "?>");
        } else if (c == '"' || c == '\'') {
            i = skipPast(text, i + 1, std::string_view(&c, 1));
        } else if (c == '>') {
            if (groups == 0) return i + 1;
            --groups;
            ++i;
        } else {
            ++i;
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
