#include "game/services/XMLReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/net/Http.h"
#include "engine/net/UntrustedXml.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebView.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdManager.h"
#include "game/services/LCMoreGames.h"
#include "game/services/MenuAdPage.h"
#include "game/services/ServiceConfig.h"
#include "game/services/WelcomeGiftPage.h"

namespace game {

namespace {

constexpr std::size_t kMaxAdInEntries = 6;
constexpr int kMaxImageLinks = 10;

// Reads elements and attributes of one document for the hub; the first fault is logged and
// ends the reading (every call after it is skipped by the caller's early return).
class ValueReader {
  public:
    ValueReader(tl::Log& log, std::string document) : m_log(log), m_document(std::move(document)) {}

    bool fault(const std::string& what) {
        m_log.error("---------- " + m_document + " reading stopped: " + what);
        return false;
    }
    bool element(pugi::xml_node parent, const char* name, pugi::xml_node& out) {
        out = parent ? parent.child(name) : pugi::xml_node();
        return out ? true : fault(std::string("no element \"") + name + "\"");
    }
    bool text(pugi::xml_node node, const char* name, std::string& out) {
        const pugi::xml_attribute a = node.attribute(name);
        if (!a)
            return fault(std::string("no attribute \"") + name + "\" in \"" + node.name() + "\"");
        out = a.value();
        return true;
    }
    bool integer(pugi::xml_node node, const char* name, int& out) {
        std::string value;
        if (!text(node, name, value)) return false;
        int parsed = 0;
        if (!parseInt(value, parsed)) return malformed(node, name, value, "an integer");
        out = parsed;
        return true;
    }
    bool number(pugi::xml_node node, const char* name, float& out) {
        std::string value;
        if (!text(node, name, value)) return false;
        float parsed = 0;
        if (!parseFloat(value, parsed)) return malformed(node, name, value, "a number");
        out = parsed;
        return true;
    }
    // The list is emptied and then filled piece by piece, so a fault leaves the pieces before it.
    bool list(pugi::xml_node node, const char* name, std::vector<int>& out) {
        std::string value;
        if (!text(node, name, value)) return false;
        out.clear();
        return parseIntList(value, out)
                   ? true
                   : malformed(node, name, value, "a list of integers joined by _");
    }

  private:
    bool malformed(pugi::xml_node node, const char* name, const std::string& value,
                   const char* want) {
        return fault(std::string("\"") + node.name() + "\" \"" + name + "\" is not " + want +
                     ": \"" + value + "\"");
    }
    tl::Log& m_log;
    std::string m_document;
};

// The common document's values, top to bottom; false once a fault has ended the reading.
bool applyCommonValues(pugi::xml_node root, AdManager& hub, ValueReader& r) {
    pugi::xml_node e;
    if (!root) return r.fault("no element \"GameData\"");
    if (!r.element(root, "PopUpLvls", e) || !r.list(e, "RateInLvls", hub.RatingPopInLevels) ||
        !r.list(e, "ShareInLvls", hub.SharingPopInLevels))
        return false;
    if (!r.element(root, "Coins", e) || !r.integer(e, "RateCoins", hub.RateCoins) ||
        !r.integer(e, "ShareCoins", hub.ShareCoins))
        return false;
    if (!r.element(root, "AdType", e) || !r.list(e, "RotationType", hub.RotationAdsList) ||
        !r.list(e, "RotationRewardType", hub.RotationVideoAdsList))
        return false;
    hub.SetInitialAdIndex();
    if (!r.element(root, "Desc", e) || !r.text(e, "RateDesc", hub.RateDesc) ||
        !r.text(e, "ShareDesc", hub.ShareDesc))
        return false;
    if (!r.element(root, "Addelay", e) || !r.number(e, "lcaddelay", hub.LcAdDelay) ||
        !r.number(e, "lfaddelay", hub.LfAdDelay) || !r.number(e, "prelfdelay", hub.PreLfAdDelay))
        return false;
    float upgrade = 0;
    if (!r.number(e, "upldelay", upgrade)) return false;
    hub.LsAdDelay = upgrade;
    hub.UpgradeAdDelay = upgrade;
    if (!r.integer(e, "Addelay", hub.AdDelay)) return false;
    hub.LastAdShownTime = -static_cast<float>(hub.AdDelay);
    if (!r.element(root, "shareLink", e) || !r.text(e, "urlFB", hub.ShareUrl)) return false;

    std::string pages;
    if (!r.element(root, "AdIn", e) || !r.text(e, "pages", pages)) return false;
    std::vector<int> entries;
    const bool wellFormed = parseIntList(pages, entries);
    // Entries go into their slots one by one, so a fault keeps the slots before it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= kMaxAdInEntries)
            return r.fault("\"AdIn\" \"pages\" has more than 6 entries: \"" + pages + "\"");
        hub.AdInPages[i] = entries[i];
    }
    if (!wellFormed)
        return r.fault("\"AdIn\" \"pages\" is not a list of integers joined by _: \"" + pages +
                       "\"");
    return true;
}

} // namespace

bool parseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') ++begin; // from_chars takes a minus, not a plus
    if (begin == end || (*begin == '-' && begin != text.data())) return false;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

bool parseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') ++begin;
    if (begin == end || (*begin == '-' && begin != text.data())) return false;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseIntList(std::string_view text, std::vector<int>& out) {
    std::size_t from = 0;
    for (;;) {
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

void XMLReader::start() {
    startRoutine(LoadAllCommonXML());
    startRoutine(LoadMenuAdXML());
}

tl::Routine XMLReader::fetchDocument(std::string url, std::string_view startLine,
                                     std::string_view documentName,
                                     std::shared_ptr<pugi::xml_document>& into, bool& fetched) {
    fetched = false;
    tl::Log& log = engine().log();
    AdManager* hub = AdManager::instance;
    if (!hub) co_return;
    if (!hub->isWifi_OR_Data_Availble()) {
        log.info("No Internet Connection to get XML data");
        co_return;
    }
    if (url.empty()) {
        log.info(std::string("no address is set for the ") + std::string(documentName));
        co_return;
    }
    log.error(startLine);
    auto request = engine().system<tl::Http>().get(
        url, engine().system<ServiceConfig>().settings.documentLimits);
    co_await tl::untilDone(request);
    if (!request->error().empty()) {
        log.error("---------- error DoSomething");
        log.info(url + ": " + request->error());
        co_return;
    }
    log.error("implement code");
    into = std::make_shared<pugi::xml_document>();
    std::string why;
    if (!tl::parseUntrustedXml(*into, request->body(), why))
        log.error("----------------Error loading :\n" + why);
    log.error("------------------------ loaded");
    fetched = true;
}

tl::Routine XMLReader::LoadAllCommonXML() {
    bool fetched = false;
    const std::string url = AdManager::instance ? AdManager::instance->AllCommonUrl : "";
    co_await fetchDocument(url, "------------------------XML Reader Start", "common document",
                           m_common, fetched);
    if (!fetched) co_return;
    MainNode = m_common->child("GameData");
    ReadAllCommonXmlData();
}

tl::Routine XMLReader::LoadMenuAdXML() {
    bool fetched = false;
    const std::string url = AdManager::instance ? AdManager::instance->MenuAdUrl : "";
    co_await fetchDocument(url, "------------------------MenuAdXML Reader Start",
                           "menu-ad document", m_menuAd, fetched);
    if (fetched) {
        MainMenuAdNode = m_menuAd->child("games");
        ReadMenuAdXmlData();
    }
    // The menu waits only for a picture that is on its way.
    if (!m_menuPictureRequested)
        if (AdManager* hub = AdManager::instance) hub->menuPictureWillNotCome();
}

void XMLReader::ReadAllCommonXmlData() {
    AdManager* hub = AdManager::instance;
    if (!hub || !MainNode) return; // text that was not XML: nothing to apply
    tl::Log& log = engine().log();
    log.error("---------- ReadingXmlData ------------");
    ValueReader r(log, "common document");
    if (!applyCommonValues(MainNode, *hub, r)) return;

    MoreGamesNode = MainNode.child("moregames");
    if (!MoreGamesNode) return;
    hub->MgImgLinkList.clear();
    for (int k = 1; k <= kMaxImageLinks; ++k)
        if (pugi::xml_attribute a =
                MoreGamesNode.attribute(("mgImgLink" + std::to_string(k)).c_str()))
            hub->MgImgLinkList.push_back(a.value());
    hub->MgLinkToList.clear();
    const int images = static_cast<int>(hub->MgImgLinkList.size());
    for (int k = 1; k <= images; ++k)
        if (pugi::xml_attribute a =
                MoreGamesNode.attribute(("mgLinkto" + std::to_string(k)).c_str()))
            hub->MgLinkToList.push_back(a.value());
    hub->MgImgList.assign(hub->MgImgLinkList.size(), nullptr);
    if (!hub->MgImgLinkList.empty()) startRoutine(DownloadImg(hub->MgImgLinkList[0], 0));
}

int XMLReader::IsFoundMGLink(int Index) {
    AdManager* hub = AdManager::instance;
    if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgLinkList.size())) return -1;
    const std::string& link = hub->MgImgLinkList[static_cast<std::size_t>(Index)];
    const int count = static_cast<int>(std::min(hub->MgImgLinkList.size(), hub->MgImgList.size()));
    for (int i = 0; i < count; ++i)
        if (i != Index && hub->MgImgLinkList[static_cast<std::size_t>(i)] == link &&
            hub->MgImgList[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

std::shared_ptr<tl::Texture> XMLReader::decodePicture(const std::string& bytes,
                                                      const std::string& url) {
    std::string why;
    auto texture =
        tl::decodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                        engine().system<ServiceConfig>().settings.maxImagePixels, why);
    if (!texture)
        engine().log().error(url + ": " + why);
    else
        texture->mipmaps = false;
    return texture;
}

tl::Routine XMLReader::DownloadImg(std::string url, int Index) {
    AdManager* hub = AdManager::instance;
    if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgList.size())) co_return;
    const int found = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    if (found >= 0) {
        hub->MgImgList[static_cast<std::size_t>(Index)] =
            hub->MgImgList[static_cast<std::size_t>(found)];
    } else {
        auto request = engine().system<tl::Http>().get(
            url, engine().system<ServiceConfig>().settings.imageLimits);
        co_await tl::untilDone(request);
        hub = AdManager::instance;
        if (!hub || Index >= static_cast<int>(hub->MgImgList.size())) co_return;
        // A failed tile download leaves the tile without a picture; the chain goes on.
        std::shared_ptr<tl::Texture> picture;
        if (request->error().empty())
            picture = decodePicture(request->body(), url);
        else
            engine().log().error(url + ": " + request->error());
        hub->MgImgList[static_cast<std::size_t>(Index)] = std::move(picture);
    }
    if (NextMGIndex < static_cast<int>(hub->MgLinkToList.size()) &&
        NextMGIndex < static_cast<int>(hub->MgImgLinkList.size()))
        startRoutine(
            DownloadImg(hub->MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex));
    LCMoreGames* list = LCMoreGames::instance;
    if (list && !list->IsCreatedMGList && NextMGIndex >= static_cast<int>(hub->MgImgList.size()))
        list->CreateMGList(NextMGIndex);
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* hub = AdManager::instance;
    if (!hub || !MainMenuAdNode) return;
    tl::Log& log = engine().log();
    const std::string& appId = engine().system<ServiceConfig>().settings.applicationId;
    pugi::xml_node app = MainMenuAdNode.child(appId.c_str());
    if (app) {
        log.info("---------- found");
    } else {
        log.info("not found");
        app = MainMenuAdNode.child("common");
    }
    ValueReader r(log, "menu-ad document");
    if (!app) {
        r.fault("no element \"" + appId + "\" nor \"common\"");
        return;
    }
    if (!r.text(app, "mimg", hub->MenuAdImgLink) || !r.text(app, "linkto", hub->MenuAdLinkTo) ||
        !r.text(app, "MgLink", hub->MgLink) || !r.text(app, "exitLink", hub->ExitLink))
        return;
    tl::WebView& web = engine().system<tl::WebView>();
    web.preloadExitView(hub->ExitLink);
    web.preloadMoreGamesView(hub->MgLink);
    if (!hub->MenuAdImgLink.empty()) {
        m_menuPictureRequested = true;
        startRoutine(LoadMenuAd());
    }
}

tl::Routine XMLReader::LoadMenuAd() {
    AdManager* hub = AdManager::instance;
    if (!hub) co_return;
    const std::string url = hub->MenuAdImgLink;
    auto request =
        engine().system<tl::Http>().get(url, engine().system<ServiceConfig>().settings.imageLimits);
    co_await tl::untilDone(request);
    hub = AdManager::instance;
    if (!hub) co_return;
    std::string error = request->error();
    std::shared_ptr<tl::Texture> picture;
    if (error.empty()) {
        const std::size_t pixels = engine().system<ServiceConfig>().settings.maxImagePixels;
        picture = tl::decodeImage(reinterpret_cast<const std::uint8_t*>(request->body().data()),
                                  request->body().size(), pixels, error);
    }
    if (!picture) {
        engine().log().info("menuAd not loaded=" + error);
        hub->menuPictureWillNotCome();
        co_return;
    }
    picture->mipmaps = false;
    engine().log().info(std::string("---------- OpenMenuScene from XML Reader is Menuloaded=") +
                        (hub->IsMenuLoaded ? "True" : "False"));
    hub->menuAdImg = std::move(picture);
    if (MenuAdPage* page = MenuAdPage::instance) page->SetMenuAdTexture();
    const bool giftShowing =
        WelcomeGiftPage::instance && WelcomeGiftPage::instance->gameObject().activeInHierarchy();
    if (!giftShowing && engine().prefs().getString(keys::IsGotWelcomeGift, "false") == "true")
        hub->startOpenMenuScene(0.0f, true);
}

} // namespace game
