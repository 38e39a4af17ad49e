#pragma once
/// The remote configuration: at start it fetches the common document and the menu-ad document
/// at once (two routines, either may finish first) and copies their values into the hub; the
/// cross-promotion images and the menu-advertisement image follow. Nothing fetched is saved:
/// every run starts from the defaults. Any fault (no network, a failed or oversized download,
/// text that is not XML or is nested too deep, a missing or malformed value) leaves the values
/// not yet read at their defaults and goes to the log.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/services/RemoteValues.h"

namespace tl {
class Texture;
}

namespace game {

class AdManager;

class XMLReader : public tl::Behaviour<XMLReader> {
  public:
    /// Root element of the common document ("GameData") and of the menu-ad document ("games").
    pugi::xml_node MainNode;
    pugi::xml_node MainMenuAdNode;
    /// The "moregames" element of the common document.
    pugi::xml_node MoreGamesNode;
    /// Position of the next cross-promotion image to fetch.
    int NextMGIndex = 0;

    void start() override;

    tl::Routine LoadAllCommonXML();
    tl::Routine LoadMenuAdXML();
    /// Applies the common document under MainNode to the hub, in document order, stopping at
    /// the first fault.
    void ReadAllCommonXmlData();
    /// Applies the menu-ad document under MainMenuAdNode to the hub.
    void ReadMenuAdXmlData();
    /// One link of the image chain: the tile image at `Index`, then the next one.
    tl::Routine DownloadImg(std::string url, int Index);
    /// The lowest other position with the same image link whose image is present, or -1.
    int IsFoundMGLink(int Index);
    tl::Routine LoadMenuAd();

  private:
    /// Fetches and parses one document into `into`; `fetched` is false (with the log lines
    /// written) when nothing arrived to read.
    tl::Routine fetchDocument(std::string url, std::string_view startLine,
                              std::string_view documentName,
                              std::shared_ptr<pugi::xml_document>& into, bool& fetched);
    std::shared_ptr<tl::Texture> decodePicture(const std::string& bytes, const std::string& url);

    // The parsed documents; the nodes above point into them.
    std::shared_ptr<pugi::xml_document> m_common, m_menuAd;
    /// The menu-ad document named a picture and its download has started.
    bool m_menuPictureRequested = false;
};

} // namespace game
