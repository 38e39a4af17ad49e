/*
 * Turns text and XML attributes into checked values. The parse functions at the bottom accept a
 * piece only if all of it is a number; ValueReader adds the lookup and words the fault; the read
 * functions chain its calls so that the first false stops everything after it. Because values are
 * written as they are read, a false result means partly filled, not untouched, and the reader's
 * fault says where it stopped.
 */
#include "game/services/RemoteValues.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {
// Has to equal the size of CommonValues::AdInPages, as it is the only bound checked before writing
// a slot.
constexpr std::size_t kMaxAdInEntries = 6;
constexpr int kMaxImageLinks = 10;
} // namespace

bool parseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') ++begin; // from_chars takes a minus, not a plus
    // Once a plus has been skipped, begin no longer equals the start of the text, so a minus here
    // means "+-5" and is refused. A lone "+" leaves nothing and fails too.
    if (begin == end || (*begin == '-' && begin != text.data())) return false;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // The end check refuses trailing characters. "12a" returns false but has already put 12 into
    // out, so callers that must keep their old value parse into a local.
    return ec == std::errc() && ptr == end;
}

bool parseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') ++begin;
    if (begin == end || (*begin == '-' && begin != text.data())) return false;
    float value = 0;
    // The fixed format knows no exponent: "1e3" stops at the "e" and fails the end check.
    // from_chars does accept "inf" and "nan", which is why isfinite is tested as well.
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseIntList(std::string_view text, std::vector<int>& out) {
    std::size_t from = 0;
    for (;;) {
        // "3_7_12" is cut at 1 and 3 and gives 3, 7 and 12. For "3_" the next search starts at the
        // text's length, where substr still gives an empty piece, so parseInt fails and 3 stays in
        // out.
        const std::size_t cut = text.find('_', from);
        const std::string_view piece =
            text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
        int value = 0;
        if (!parseInt(piece, value)) return false;
        out.push_back(value);
        if (cut == std::string_view::npos) return true;
        from = cut + 1;
    }
}

bool ValueReader::fail(const std::string& what) {
    // Later faults are ignored, so the message keeps naming the place where reading first went
    // wrong.
    if (fault.empty()) fault = what;
    return false;
}

bool ValueReader::element(pugi::xml_node parent, const char* name, pugi::xml_node& out) {
    // A null parent is treated like a missing child: out becomes a null node and the fault names
    // the wanted element.
    out = parent ? parent.child(name) : pugi::xml_node();
    return out ? true : fail(std::string("no element \"") + name + "\"");
}

bool ValueReader::text(pugi::xml_node node, const char* name, std::string& out) {
    const pugi::xml_attribute a = node.attribute(name);
    // Only a missing attribute is a fault; one that is present but empty gives an empty string and
    // succeeds.
    if (!a) return fail(std::string("no attribute \"") + name + "\" in \"" + node.name() + "\"");
    out = a.value();
    return true;
}

bool ValueReader::integer(pugi::xml_node node, const char* name, int& out) {
    std::string value;
    if (!text(node, name, value)) return false;
    // Parsed into a local so that a malformed value leaves the caller's field, such as a default,
    // as it was.
    int parsed = 0;
    if (!parseInt(value, parsed)) return malformed(node, name, value, "an integer");
    out = parsed;
    return true;
}

bool ValueReader::number(pugi::xml_node node, const char* name, float& out) {
    std::string value;
    if (!text(node, name, value)) return false;
    float parsed = 0;
    if (!parseFloat(value, parsed)) return malformed(node, name, value, "a number");
    out = parsed;
    return true;
}

bool ValueReader::list(pugi::xml_node node, const char* name, std::vector<int>& out) {
    std::string value;
    if (!text(node, name, value)) return false;
    // Cleared only once the attribute is found, so a missing attribute keeps the previous list
    // while a malformed one replaces it with its leading pieces.
    out.clear();
    return parseIntList(value, out)
               ? true
               : malformed(node, name, value, "a list of integers joined by _");
}

bool ValueReader::malformed(pugi::xml_node node, const char* name, const std::string& value,
                            const char* want) {
    return fail(std::string("\"") + node.name() + "\" \"" + name + "\" is not " + want + ": \"" +
                value + "\"");
}

// The order of the reads decides what survives a fault. With a bad "ShareCoins", both level lists
// and RateCoins are set, while the rotation lists and everything below keep their defaults.
bool readCommonValues(pugi::xml_node root, CommonValues& v, ValueReader& r) {
    pugi::xml_node e;
    if (!root) return r.fail("no element \"GameData\"");
    if (!r.element(root, "PopUpLvls", e) || !r.list(e, "RateInLvls", v.RatingPopInLevels) ||
        !r.list(e, "ShareInLvls", v.SharingPopInLevels))
        return false;
    if (!r.element(root, "Coins", e) || !r.integer(e, "RateCoins", v.RateCoins) ||
        !r.integer(e, "ShareCoins", v.ShareCoins))
        return false;
    if (!r.element(root, "AdType", e) || !r.list(e, "RotationType", v.RotationAdsList) ||
        !r.list(e, "RotationRewardType", v.RotationVideoAdsList))
        return false;
    // Set only after both lists succeed, and it stays true if a later element fails.
    v.rotationListsRead = true;
    if (!r.element(root, "Desc", e) || !r.text(e, "RateDesc", v.RateDesc) ||
        !r.text(e, "ShareDesc", v.ShareDesc))
        return false;
    if (!r.element(root, "Addelay", e) || !r.number(e, "lcaddelay", v.LcAdDelay) ||
        !r.number(e, "lfaddelay", v.LfAdDelay) || !r.number(e, "prelfdelay", v.PreLfAdDelay))
        return false;
    float upgrade = 0;
    if (!r.number(e, "upldelay", upgrade)) return false;
    // One attribute, "upldelay", feeds both delays.
    v.LsAdDelay = upgrade;
    v.UpgradeAdDelay = upgrade;
    if (!r.integer(e, "Addelay", v.AdDelay)) return false;
    // Minus the delay makes the wait already over at time zero: with AdDelay 30 this is -30, and 0
    // - (-30) is the full 30.
    v.LastAdShownTime = -static_cast<float>(v.AdDelay);
    if (!r.element(root, "shareLink", e) || !r.text(e, "urlFB", v.ShareUrl)) return false;

    std::string pages;
    if (!r.element(root, "AdIn", e) || !r.text(e, "pages", pages)) return false;
    std::vector<int> entries;
    // The result is held back until the good entries are stored: "4_2_x" fills slots 0 and 1 and
    // only then fails.
    const bool wellFormed = parseIntList(pages, entries);
    // Entries go into their slots one by one, so a fault keeps the slots before it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A seventh entry fails with the first six stored. This check comes before the wellFormed
        // one, so a list that is both too long and malformed is reported as too long.
        if (i >= kMaxAdInEntries)
            return r.fail("\"AdIn\" \"pages\" has more than 6 entries: \"" + pages + "\"");
        v.AdInPages[i] = entries[i];
    }
    if (!wellFormed)
        return r.fail("\"AdIn\" \"pages\" is not a list of integers joined by _: \"" + pages +
                      "\"");
    return true;
}

bool readMenuAdValues(pugi::xml_node app, MenuAdValues& v, ValueReader& r) {
    return r.text(app, "mimg", v.MenuAdImgLink) && r.text(app, "linkto", v.MenuAdLinkTo) &&
           r.text(app, "MgLink", v.MgLink) && r.text(app, "exitLink", v.ExitLink);
}

MoreGamesLinks readMoreGamesLinks(pugi::xml_node moreGames) {
    MoreGamesLinks found;
    for (int k = 1; k <= kMaxImageLinks; ++k)
        if (pugi::xml_attribute a = moreGames.attribute(("mgImgLink" + std::to_string(k)).c_str()))
            found.images.push_back(a.value());
    // Links are looked up by count of images found, not by their attribute numbers: with only
    // mgImgLink1 and mgImgLink3 present, mgLinkto1 and mgLinkto2 are tried. Absent links are
    // skipped, so links can be shorter than images.
    const int images = static_cast<int>(found.images.size());
    for (int k = 1; k <= images; ++k)
        if (pugi::xml_attribute a = moreGames.attribute(("mgLinkto" + std::to_string(k)).c_str()))
            found.links.push_back(a.value());
    return found;
}

} // namespace game
