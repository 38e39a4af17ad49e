// The values of the remote configuration documents, read from whatever the depth guard and the
// XML parser let through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/UntrustedXml.h"
#include "game/services/RemoteValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!tl::parseUntrustedXml(document, text, error)) return 0;

    game::ValueReader common;
    game::CommonValues values;
    const bool complete = game::readCommonValues(document.child("GameData"), values, common);
    // A reading stops with a reason, and only then.
    if (complete == !common.fault.empty()) std::abort();
    const game::MoreGamesLinks links =
        game::readMoreGamesLinks(document.child("GameData").child("moregames"));
    if (links.links.size() > links.images.size() || links.images.size() > 10) std::abort();

    for (pugi::xml_node application : document.child("games").children()) {
        game::ValueReader menu;
        game::MenuAdValues ad;
        if (game::readMenuAdValues(application, ad, menu) == !menu.fault.empty()) std::abort();
    }
    return 0;
}
