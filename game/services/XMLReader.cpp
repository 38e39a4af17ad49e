/*
 * Downloads two XML documents in parallel routines and copies their values into the hub. Each
 * document goes through the same steps: fetch and parse, pick the root node, read into a plain
 * value struct, write the struct back. The common document then starts a chain of tile images,
 * fetched one after another, and the menu-ad document starts the download of one menu picture. The
 * hub is the shared state, and it can disappear while a routine waits, so it is looked up again
 * after a download. The menu may be waiting for the picture, so the failure paths that still have
 * a hub tell it that none will come.
 */
#include "game/services/XMLReader.h"

#include <algorithm>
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

// The hub's values, copied out before a document is read and back after it, so a reading
// that stops at a fault keeps the values before the fault and the defaults after it.
CommonValues commonValuesOf(const AdManager& hub) {
    // A field added to CommonValues has to be copied both here and in applyCommonValues, or the
    // value read from the document is lost.
    CommonValues v;
    v.RatingPopInLevels = hub.RatingPopInLevels;
    v.SharingPopInLevels = hub.SharingPopInLevels;
    v.RateCoins = hub.RateCoins;
    v.ShareCoins = hub.ShareCoins;
    v.RotationAdsList = hub.RotationAdsList;
    v.RotationVideoAdsList = hub.RotationVideoAdsList;
    v.RateDesc = hub.RateDesc;
    v.ShareDesc = hub.ShareDesc;
    v.LcAdDelay = hub.LcAdDelay;
    v.LfAdDelay = hub.LfAdDelay;
    v.PreLfAdDelay = hub.PreLfAdDelay;
    v.LsAdDelay = hub.LsAdDelay;
    v.UpgradeAdDelay = hub.UpgradeAdDelay;
    v.AdDelay = hub.AdDelay;
    v.LastAdShownTime = hub.LastAdShownTime;
    v.ShareUrl = hub.ShareUrl;
    v.AdInPages = hub.AdInPages;
    return v;
}

void applyCommonValues(const CommonValues& v, AdManager& hub) {
    hub.RatingPopInLevels = v.RatingPopInLevels;
    hub.SharingPopInLevels = v.SharingPopInLevels;
    hub.RateCoins = v.RateCoins;
    hub.ShareCoins = v.ShareCoins;
    hub.RotationAdsList = v.RotationAdsList;
    hub.RotationVideoAdsList = v.RotationVideoAdsList;
    hub.RateDesc = v.RateDesc;
    hub.ShareDesc = v.ShareDesc;
    hub.LcAdDelay = v.LcAdDelay;
    hub.LfAdDelay = v.LfAdDelay;
    hub.PreLfAdDelay = v.PreLfAdDelay;
    hub.LsAdDelay = v.LsAdDelay;
    hub.UpgradeAdDelay = v.UpgradeAdDelay;
    hub.AdDelay = v.AdDelay;
    hub.LastAdShownTime = v.LastAdShownTime;
    hub.ShareUrl = v.ShareUrl;
    hub.AdInPages = v.AdInPages;
}

void logReadingStopped(tl::Log& log, const std::string& document, const ValueReader& r) {
    log.error("---------- " + document + " reading stopped: " + r.fault);
}

} // namespace

void XMLReader::start() {
    startRoutine(LoadAllCommonXML());
    startRoutine(LoadMenuAdXML());
}

// The address is taken by value because the routine outlives the call. The two references point
// into the reader and into the waiting caller's frame, so the caller must await this routine to
// its end.
tl::Routine XMLReader::fetchDocument(std::string url, std::string_view startLine,
                                     std::string_view documentName,
                                     std::shared_ptr<pugi::xml_document>& into, bool& fetched) {
    // Cleared first, so each early exit below reports that nothing was fetched.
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
    log.info(startLine);
    auto request = engine().system<tl::Http>().get(
        url, engine().system<ServiceConfig>().settings.documentLimits);
    co_await tl::untilDone(request);
    if (!request->error().empty()) {
        log.info("---------- error DoSomething");
        log.info(url + ": " + request->error());
        co_return;
    }
    log.info("implement code");
    into = std::make_shared<pugi::xml_document>();
    std::string why;
    // A parse error is logged but still counts as fetched. If the root element is then missing,
    // the caller gets an empty node and the reading method returns without touching the hub.
    if (!tl::parseUntrustedXml(*into, request->body(), why))
        log.error("----------------Error loading :\n" + why);
    log.info("------------------------ loaded");
    fetched = true;
}

tl::Routine XMLReader::LoadAllCommonXML() {
    bool fetched = false;
    // Copied into the routine, so the address stays valid even if the hub goes away during the
    // download.
    const std::string url = AdManager::instance ? AdManager::instance->AllCommonUrl : "";
    co_await fetchDocument(url, "------------------------XML Reader Start", "common document",
                           m_common, fetched);
    if (!fetched) co_return;
    // Nodes do not own their text; this one is valid only as long as m_common keeps the document.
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
        // This runs to its end before the check below, so m_menuPictureRequested is already set
        // when a picture was named.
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
    log.info("---------- ReadingXmlData ------------");
    ValueReader r;
    CommonValues values = commonValuesOf(*hub);
    // The values are applied even when reading stopped early, since those before the fault are
    // good and the others still hold what the hub had.
    const bool complete = readCommonValues(MainNode, values, r);
    applyCommonValues(values, *hub);
    // The starting ad position depends on the rotation lists, so it is set again once new lists
    // are in the hub.
    if (values.rotationListsRead) hub->SetInitialAdIndex();
    if (!complete) {
        logReadingStopped(log, "common document", r);
        return;
    }

    MoreGamesNode = MainNode.child("moregames");
    if (!MoreGamesNode) return;
    MoreGamesLinks links = readMoreGamesLinks(MoreGamesNode);
    hub->MgImgLinkList = std::move(links.images);
    hub->MgLinkToList = std::move(links.links);
    // One empty slot per image link; a null slot means that the picture has not arrived or has
    // failed.
    hub->MgImgList.assign(hub->MgImgLinkList.size(), nullptr);
    // Only the first download is started here; each link of the chain starts the next.
    if (!hub->MgImgLinkList.empty()) startRoutine(DownloadImg(hub->MgImgLinkList[0], 0));
}

// Lets a repeated link reuse a picture instead of downloading it again. With the links A, B, A and
// the first picture present, Index 2 gives 0; if that first download failed, the result is -1 and
// A is requested once more.
int XMLReader::IsFoundMGLink(int Index) {
    AdManager* hub = AdManager::instance;
    if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgLinkList.size())) return -1;
    const std::string& link = hub->MgImgLinkList[static_cast<std::size_t>(Index)];
    // The two lists are separate and may differ in length, so the search stops at the shorter one.
    const int count = static_cast<int>(std::min(hub->MgImgLinkList.size(), hub->MgImgList.size()));
    for (int i = 0; i < count; ++i)
        if (i != Index && hub->MgImgLinkList[static_cast<std::size_t>(i)] == link &&
            hub->MgImgList[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

// Returns null and logs the reason when the bytes are not a picture or exceed the pixel limit.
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
    // Set before the wait, so the member already names the following position while this picture
    // loads.
    NextMGIndex = Index + 1;
    if (found >= 0) {
        hub->MgImgList[static_cast<std::size_t>(Index)] =
            hub->MgImgList[static_cast<std::size_t>(found)];
    } else {
        auto request = engine().system<tl::Http>().get(
            url, engine().system<ServiceConfig>().settings.imageLimits);
        co_await tl::untilDone(request);
        // The hub may have been destroyed or its list resized during the download, so both are
        // checked again before the slot is written.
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
    // The next tile needs both a link target and an image link, so the chain ends with the shorter
    // list.
    if (NextMGIndex < static_cast<int>(hub->MgLinkToList.size()) &&
        NextMGIndex < static_cast<int>(hub->MgImgLinkList.size()))
        startRoutine(
            DownloadImg(hub->MgImgLinkList[static_cast<std::size_t>(NextMGIndex)], NextMGIndex));
    // The tile list is built when the position after this one reaches the end: with three slots,
    // after Index 2, when NextMGIndex is 3. It is skipped when the page does not exist or has its
    // list already.
    LCMoreGames* list = LCMoreGames::instance;
    if (list && !list->IsCreatedMGList && NextMGIndex >= static_cast<int>(hub->MgImgList.size()))
        list->CreateMGList(NextMGIndex);
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* hub = AdManager::instance;
    if (!hub || !MainMenuAdNode) return;
    tl::Log& log = engine().log();
    const std::string& appId = engine().system<ServiceConfig>().settings.applicationId;
    // The element is named after the application identifier itself; "common" serves applications
    // that have no element of their own.
    pugi::xml_node app = MainMenuAdNode.child(appId.c_str());
    if (app) {
        log.info("---------- found");
    } else {
        log.info("not found");
        app = MainMenuAdNode.child("common");
    }
    ValueReader r;
    if (!app) {
        r.fail("no element \"" + appId + "\" nor \"common\"");
        logReadingStopped(log, "menu-ad document", r);
        return;
    }
    // Starts from the hub's present values, so a field that is not reached keeps its old value
    // when the struct is copied back.
    MenuAdValues values{hub->MenuAdImgLink, hub->MenuAdLinkTo, hub->MgLink, hub->ExitLink};
    const bool complete = readMenuAdValues(app, values, r);
    hub->MenuAdImgLink = values.MenuAdImgLink;
    hub->MenuAdLinkTo = values.MenuAdLinkTo;
    hub->MgLink = values.MgLink;
    hub->ExitLink = values.ExitLink;
    // After a fault neither the web views nor the picture are requested, even if their links were
    // read; LoadMenuAdXML then releases the menu.
    if (!complete) {
        logReadingStopped(log, "menu-ad document", r);
        return;
    }
    tl::WebView& web = engine().system<tl::WebView>();
    web.preloadExitView(hub->ExitLink);
    web.preloadMoreGamesView(hub->MgLink);
    if (!hub->MenuAdImgLink.empty()) {
        // Set before the routine starts, so LoadMenuAdXML leaves it to LoadMenuAd to report on the
        // picture.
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
    // Holds the download error first and then, if that is empty, the decoding error, so a single
    // branch below handles both failures.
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
    // Stored in the hub before the page is told, so the picture is kept even when no page exists
    // yet.
    hub->menuAdImg = std::move(picture);
    if (MenuAdPage* page = MenuAdPage::instance) page->SetMenuAdTexture();
    // The menu must not open over the welcome gift. While the gift is showing, or before the
    // preference says "true" (a missing entry reads as "false"), the menu is not opened from here;
    // closing the gift page lets the hub go on.
    const bool giftShowing =
        WelcomeGiftPage::instance && WelcomeGiftPage::instance->gameObject().activeInHierarchy();
    if (!giftShowing && engine().prefs().getString(keys::IsGotWelcomeGift, "false") == "true")
        hub->startOpenMenuScene(0.0f, true);
}

} // namespace game
