/*
 * Builds the welcome-gift and coins-added pop-ups on a shared canvas, and the loading overlay on a
 * canvas given by the caller. The pop-ups follow one pattern: create the visible parts, add the
 * page's component with references to the parts it controls, then connect the buttons to it.
 * buildServiceScreens() has to run first, since the canvas it returns is the one
 * buildServiceObjects() passes on for the overlay.
 */
#include "content/ServiceScreens.h"

#include <string>

#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/ButtonRow.h"
#include "game/services/CoinsAddedPopUp.h"
#include "game/services/ServiceConfig.h"
#include "game/services/WelcomeGiftPage.h"

namespace content {

namespace {

using ui::tinted;
using namespace ui::palette;

// Apart from the usual page parts, this one lays out its bottom buttons with a ButtonRow, because
// the privacy button is shown only when there is a policy address to open.
void buildWelcomeGiftPage(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* page = ui::popUp(ui::group(s, canvas, "WelcomeGiftPage"));
    ui::image(s, page, "Shade", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "", kDim);
    tl::Image* panel =
        ui::image(s, page, "PopUp", {0.5f, 0.5f}, {0, 0}, {720, 480}, "panel", kDialog);
    tl::GameObject* p = &panel->gameObject();
    ui::label(s, p, "Title", {0.5f, 1.0f}, {0, -50}, {660, 70}, "WELCOME GIFT", 52, kGold);
    ui::image(s, p, "Coin", {0.5f, 0.5f}, {-150, 40}, {110, 110}, "coin");
    // The amount is fixed text here and again in Desc below, so the two have to be changed
    // together.
    ui::label(s, p, "Amount", {0.5f, 0.5f}, {60, 40}, {300, 90}, "1000", 72, kGold);
    tl::Text* desc = ui::label(s, p, "Desc", {0.5f, 0.5f}, {0, -60}, {640, 70},
                               "Accept the privacy policy and start with 1000 coins", 28);
    tl::Button* claim = ui::mainButton(tinted(
        ui::button(s, p, "AcceptGiftBtn", {0.5f, 0.0f}, {110, 60}, {300, 84}, "button", "Accept"),
        kGo));
    tl::Button* privacy = tinted(ui::button(s, p, "PrivacyBtn", {0.5f, 0.0f}, {-190, 60}, {260, 84},
                                            "button", "Privacy policy"),
                                 kQuiet);
    tl::Button* close = ui::button(s, p, "CloseBtn", {1.0f, 1.0f}, {-20, -20}, {64, 64}, "close");
    page->addComponent<game::WelcomeGiftPage>([&](game::WelcomeGiftPage& w) {
        w.PopUp = p;
        w.ClaimBtn = &claim->gameObject();
        w.Desc = desc;
    });
    // Without a privacy page set there is nothing to read: the accept button stands alone.
    auto* row = p->addComponent<game::ButtonRow>([](game::ButtonRow& r) {
        r.centred = true;
        // Equals the distance between the offsets the buttons were created with, 110 - (-190) =
        // 300.
        r.spacing = 300.0f;
    });
    // Read once while the scene is built, so a later change of the setting does not reach this
    // row. The lambda below captures the string by value because it outlives this function's
    // locals.
    const std::string policy = s.engine().system<game::ServiceConfig>().settings.privacyUrl;
    // Listed from left to right. The accept button has an empty condition, as it does not depend
    // on any setting.
    row->buttons = {{&privacy->gameObject(), [policy] { return !policy.empty(); }},
                    {&claim->gameObject(), {}}};
    // Has to follow the assignment of buttons, or there would be nothing to place.
    row->arrange();
    game::WelcomeGiftPage* gift = page->getComponent<game::WelcomeGiftPage>();
    claim->addOnClick(*gift, "AcceptPolicy");
    // Handlers are looked up by text, so this string must stay letter for letter as
    // WelcomeGiftPage spells it.
    privacy->addOnClick(*gift, "Prviacy");
    close->addOnClick(*gift, "Close");
}

void buildCoinsAddedPopUp(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* page = ui::popUp(ui::group(s, canvas, "CoinsAddedPopUp"));
    ui::image(s, page, "Shade", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "", kDim);
    tl::Image* panel =
        ui::image(s, page, "PopUp", {0.5f, 0.5f}, {0, 0}, {640, 420}, "panel", kDialog);
    tl::GameObject* p = &panel->gameObject();
    ui::label(s, p, "Title", {0.5f, 1.0f}, {0, -50}, {600, 70}, "COINS ADDED", 50, kGold);
    tl::Text* desc = ui::label(s, p, "Desc", {0.5f, 0.5f}, {0, 60}, {580, 60}, "Thank you!", 34);
    ui::image(s, p, "Coin", {0.5f, 0.5f}, {-220, -20}, {70, 70}, "coin");
    // Starts empty and is handed to the component as RewardDesc to be filled in. The video
    // button's +1000, by contrast, is fixed in its caption.
    tl::Text* amount =
        ui::label(s, p, "RewardDesc", {0.5f, 0.5f}, {30, -20}, {460, 60}, "", 32, kGold);
    tl::Button* video = tinted(ui::button(s, p, "WatchVideoBtn", {0.5f, 0.0f}, {0, 60}, {380, 84},
                                          "button", "Watch a video: +1000"),
                               kGo);
    tl::Button* close =
        ui::button(s, p, "CoinsCloseBtn", {1.0f, 1.0f}, {-20, -20}, {64, 64}, "close");
    page->addComponent<game::CoinsAddedPopUp>([&](game::CoinsAddedPopUp& c) {
        c.PopUp = p;
        c.CloseBtn = &close->gameObject();
        c.Desc = desc;
        c.RewardDesc = amount;
    });
    game::CoinsAddedPopUp* popUp = page->getComponent<game::CoinsAddedPopUp>();
    video->addOnClick(*popUp, "Watchvideorewardbuttonfunction");
    close->addOnClick(*popUp, "Close");
}

} // namespace

// Hangs from the service canvas, so it survives scene loads along with it. The returned object
// goes to AdManager as Loading.
tl::GameObject* buildLoadingOverlay(tl::Scene& s, tl::GameObject& canvas) {
    // A band along the bottom: the start scene's title and station stay in view above it.
    tl::GameObject* overlay = ui::group(s, &canvas, "Loading");
    tl::Image* band = ui::image(s, overlay, "Band", {0.5f, 0.0f}, {0, 0}, {1280, 110}, "",
                                glm::vec4(0.03f, 0.05f, 0.08f, 0.82f));
    // Keeps the band from catching taps meant for what lies beneath it.
    band->setRaycastTarget(false);
    auto* stretch = band->gameObject().getComponent<tl::RectTransform>();
    // Anchoring to both bottom corners makes the width follow the parent.
    stretch->setAnchors({0, 0}, {1, 0});
    // With stretched anchors the x value is added to the parent's width, so the 1280 set at
    // creation must be replaced by 0; y stays the plain height of 110.
    stretch->setSizeDelta({0, 110});
    ui::label(s, overlay, "Caption", {0.5f, 0.0f}, {0, 30}, {900, 50}, "Loading...", 36);
    // Hidden until the holder of the returned object switches it on.
    overlay->setActive(false);
    return overlay;
}

// Does not keep the canvas across scene loads by itself: the caller adds the keeper component to
// the object returned here.
tl::GameObject* buildServiceScreens(tl::Scene& s) {
    tl::GameObject* canvas = ui::canvas(s, "ServicePages", kServiceCanvasOrder);
    buildWelcomeGiftPage(s, canvas);
    buildCoinsAddedPopUp(s, canvas);
    return canvas;
}

} // namespace content
