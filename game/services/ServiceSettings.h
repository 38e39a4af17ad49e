#pragma once
/// The deployment settings of the services: the addresses of the remote documents and of the
/// pages the game links to, the application identifier, and the bounds of the downloads. They
/// come from `services.json` in the data directory and from the command line; nothing of a
/// particular deployment is built into the code. With nothing set, no remote document is
/// fetched and the game runs on its defaults.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace tl {
class Engine;
}

namespace game {

struct ServiceSettings {
    /// Full URL of the common document ("allcomman.xml").
    std::string commonUrl;
    /// URL of the folder "categoryxml" that holds one menu-ad document per game category.
    std::string menuAdFolderUrl;
    /// Full URL of the menu-ad document; when set it wins over the category's document.
    std::string menuAdUrl;
    /// The application identifier (package name) the menu-ad document is looked up by.
    std::string applicationId = "org.tracklight.game";
    /// The game's page in the application store, the publisher's other games, the privacy
    /// policy, the share link.
    std::string storeUrl, moreGamesUrl, privacyUrl, shareUrl;
    /// Bounds of a document download and of an image download.
    tl::HttpLimits documentLimits;
    tl::HttpLimits imageLimits = [] {
        tl::HttpLimits l;
        l.maxBodyBytes = 8u << 20;
        return l;
    }();
    /// Largest picture accepted, in pixels (width × height).
    std::size_t maxImagePixels = 2048u * 2048u;
};

/// The settings file's name inside the data directory.
inline constexpr const char* kServiceSettingsFile = "services.json";

/// Reads a settings file: a JSON object whose keys are "commonUrl", "menuAdFolderUrl",
/// "menuAdUrl", "applicationId", "storeUrl", "moreGamesUrl", "privacyUrl", "shareUrl" (texts)
/// and "connectSeconds", "totalSeconds" (numbers, applied to both kinds of download). A missing
/// file changes nothing and is no fault. Returns the faults (each naming the file and the key);
/// a faulty key changes nothing, the good keys still apply.
std::vector<std::string> loadServiceSettings(const std::filesystem::path& file,
                                             ServiceSettings& settings);

} // namespace game
