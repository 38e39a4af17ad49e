#pragma once
/// The values of the two remote configuration documents, read from their parsed XML into plain
/// structures: elements and attributes in document order, numbers checked, the first fault
/// ending the reading with the values before it kept. Nothing here touches the scene, so the
/// reading can be fuzzed and tested on its own; XMLReader copies the values into the hub.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace game {

/// Splits a "_"-joined list of decimal integers. False at the first piece that is not an
/// integer (an empty value or a doubled "_" included); `out` then holds the pieces before it.
bool parseIntList(std::string_view text, std::vector<int>& out);
/// A decimal integer with an optional sign and nothing around it.
bool parseInt(std::string_view text, int& out);
/// A decimal number with "." as the separator.
bool parseFloat(std::string_view text, float& out);

/// Reads elements and attributes of one document. A read that fails returns false and keeps
/// its reason as a sentence in `fault`; the caller stops reading there.
class ValueReader {
  public:
    /// The first fault met, empty while there is none.
    std::string fault;

    /// Records `what` as the fault (when it is the first) and returns false.
    bool fail(const std::string& what);
    bool element(pugi::xml_node parent, const char* name, pugi::xml_node& out);
    bool text(pugi::xml_node node, const char* name, std::string& out);
    bool integer(pugi::xml_node node, const char* name, int& out);
    bool number(pugi::xml_node node, const char* name, float& out);
    /// The list is emptied and then filled piece by piece, so a fault leaves the pieces before it.
    bool list(pugi::xml_node node, const char* name, std::vector<int>& out);

  private:
    bool malformed(pugi::xml_node node, const char* name, const std::string& value,
                   const char* want);
};

/// The common document's values (the hub's fields of the same names).
struct CommonValues {
    std::vector<int> RatingPopInLevels, SharingPopInLevels;
    int RateCoins = 0, ShareCoins = 0;
    std::vector<int> RotationAdsList, RotationVideoAdsList;
    std::string RateDesc, ShareDesc;
    float LcAdDelay = 0, LfAdDelay = 0, PreLfAdDelay = 0, LsAdDelay = 0, UpgradeAdDelay = 0;
    int AdDelay = 0;
    float LastAdShownTime = 0;
    std::string ShareUrl;
    std::array<int, 6> AdInPages{};
    /// Both rotation lists were read, so the rotation starts again from their beginning.
    bool rotationListsRead = false;
};

/// Reads the common document under its root element ("GameData") into `values`, top to
/// bottom; false at the first fault, with the values before it written.
bool readCommonValues(pugi::xml_node root, CommonValues& values, ValueReader& reader);

/// The menu-ad document's links for this application (the hub's fields of the same names).
struct MenuAdValues {
    std::string MenuAdImgLink, MenuAdLinkTo, MgLink, ExitLink;
};

/// Reads the links of the application's element of the menu-ad document; false at the first
/// fault, with the links before it written.
bool readMenuAdValues(pugi::xml_node application, MenuAdValues& values, ValueReader& reader);

/// The cross-promotion links of the "moregames" element: "mgImgLink1" to "mgImgLink10" as
/// present, then a store link "mgLinktoK" for each image position K that has one.
struct MoreGamesLinks {
    std::vector<std::string> images, links;
};
MoreGamesLinks readMoreGamesLinks(pugi::xml_node moreGames);

} // namespace game
