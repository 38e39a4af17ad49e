/*
 * Builds four pop-up pages on one canvas that outlives scene loads. Each builder works in the same
 * order: it creates the shade, panel, texts and buttons, then adds the page's component and hands
 * it the objects it has to control, and last connects the buttons to that component. The
 * connections come last because addOnClick needs the finished component as its target. What the
 * pages do when opened or tapped is left to the components from game/services.
 */
#include "content/ServicePages.h"

#include <string>

#include "content/ServiceScreens.h"
#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/LCMoreGames.h"
#include "game/services/MenuAdPage.h"
#include "game/services/RatePage.h"
#include "game/services/SharePage.h"

namespace content {

namespace {

using ui::tinted;
using namespace ui::palette;
using namespace ui::anchor;

// Keeps the canvas, and the pages on it, across scene loads from the moment it wakes.
class KeepDialogsForRun : public tl::Behaviour<KeepDialogsForRun> {
  public:
    void awake() override { engine().dontDestroyOnLoad(&gameObject()); }
};

// The star row and the two bottom buttons are all created up front. RatePage receives the panel,
// the star fills, both bottom buttons and the description text, so it can change them without
// searching the scene.
void buildRatePage(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* page = ui::popUp(ui::group(s, canvas, "RatePage"));
    ui::image(s, page, "Shade", kCentre, {0, 0}, {1280, 800}, "", kDim);
    tl::GameObject* p =
        &ui::image(s, page, "PopUp", kCentre, {0, 0}, {760, 500}, "panel", kDialog)->gameObject();
    ui::label(s, p, "Title", {0.5f, 1.0f}, {0, -50}, {700, 70}, "ENJOYING TRACKLIGHT?", 48, kGold);
    tl::Text* desc = ui::label(s, p, "Desc", kCentre, {0, 100}, {680, 60},
                               "How many stars would you give the game?", 30);
    std::vector<tl::Button*> stars;
    // Kept in star order, so FillStars[0] is the fill of the leftmost star.
    std::vector<tl::Ref<tl::GameObject>> lit;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        // Centres lie 120 apart around the middle: -240, -120, 0, 120 and 240. With a width of 100
        // that leaves gaps of 20.
        tl::Button* star =
            ui::button(s, p, "Star" + n, kCentre, {-240.0f + 120.0f * static_cast<float>(i), 0},
                       {100, 100}, "star_empty");
        tl::Image* fill = ui::image(s, &star->gameObject(), "FillStar" + n, kCentre, {0, 0},
                                    {100, 100}, "star", kGold);
        // The fill covers its whole button, so it is taken out of pointer hits to leave the tap to
        // the star underneath.
        fill->setRaycastTarget(false);
        stars.push_back(star);
        lit.emplace_back(&fill->gameObject());
    }
    tl::Button* rate = tinted(ui::button(s, p, "RateBtn", {0.5f, 0.0f}, {0, 70}, {360, 88},
                                         "button", "Rate on the store"),
                              kGo);
    // Has the same anchor, offset and size as RateBtn, so the two overlap exactly. RatePage holds
    // both objects and has to show one at a time.
    tl::Button* thanks = tinted(
        ui::button(s, p, "ThankYouBtn", {0.5f, 0.0f}, {0, 70}, {360, 88}, "button", "Thank you"),
        kQuiet);
    tl::Button* close =
        ui::button(s, p, "RateCloseBtn", {1.0f, 1.0f}, {-20, -20}, {64, 64}, "close");
    game::RatePage* ratePage = page->addComponent<game::RatePage>([&](game::RatePage& r) {
        r.PopUp = p;
        r.FillStars = lit;
        r.RateBtn = &rate->gameObject();
        r.ThankYouBtn = &thanks->gameObject();
        r.Desc = desc;
    });
    // The argument is the number of stars, 1 to 5, not the index: the third star has i = 2 and
    // sends 3. Handlers are named by text, so renaming one in RatePage means changing the string
    // here too.
    for (int i = 0; i < 5; ++i)
        stars[static_cast<std::size_t>(i)]->addOnClick(*ratePage, "StarClick", i + 1);
    rate->addOnClick(*ratePage, "RateClick");
    thanks->addOnClick(*ratePage, "ThankYouClick");
    close->addOnClick(*ratePage, "Close");
}

void buildSharePage(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* page = ui::popUp(ui::group(s, canvas, "SharePage"));
    ui::image(s, page, "Shade", kCentre, {0, 0}, {1280, 800}, "", kDim);
    tl::GameObject* p =
        &ui::image(s, page, "PopUp", kCentre, {0, 0}, {720, 440}, "panel", kDialog)->gameObject();
    ui::label(s, p, "Title", {0.5f, 1.0f}, {0, -50}, {660, 70}, "SHARE TRACKLIGHT", 48, kGold);
    tl::Text* desc = ui::label(s, p, "Desc", kCentre, {0, 30}, {640, 90},
                               "Tell your friends about the trains you drive", 30);
    tl::Button* share = tinted(
        ui::button(s, p, "ShareBtn", {0.5f, 0.0f}, {0, 70}, {320, 88}, "button", "Share"), kGo);
    tl::Button* close =
        ui::button(s, p, "ShareCloseBtn", {1.0f, 1.0f}, {-20, -20}, {64, 64}, "close");
    // The close button is passed as an object as well as being wired below, so the page can
    // control the button itself and not just answer its click.
    game::SharePage* sharePage = page->addComponent<game::SharePage>([&](game::SharePage& sp) {
        sp.PopUp = p;
        sp.CloseBtn = &close->gameObject();
        sp.Desc = desc;
    });
    share->addOnClick(*sharePage, "ShareClick");
    close->addOnClick(*sharePage, "Close");
}

// The picture is itself the button: the Image that shows the advertisement sits on the object that
// takes the tap. It is 1120 wide on a shade of 1280, which leaves 80 on each side, enough for the
// close button's width of 72.
void buildMenuAdPage(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* page = ui::popUp(ui::group(s, canvas, "MenuAdPage"));
    ui::image(s, page, "Shade", kCentre, {0, 0}, {1280, 800}, "", glm::vec4(0, 0, 0, 0.85f));
    // Transparent until the page fades it in.
    tl::Button* picture = ui::button(s, page, "MenuAdImg", kCentre, {0, 0}, {1120, 700}, "");
    picture->gameObject().getComponent<tl::Image>()->setColor(glm::vec4(1, 1, 1, 0));
    // Beside the picture's corner, on the shade: a light picture must not hide it.
    tl::Button* close =
        ui::button(s, page, "MenuAdCloseBtn", {1.0f, 1.0f}, {-4, -50}, {72, 72}, "close");
    game::MenuAdPage* adPage = page->addComponent<game::MenuAdPage>([&](game::MenuAdPage& m) {
        // The same Image made transparent above; the page needs it to set the picture and raise
        // the alpha.
        m.MenuAdImg = picture->gameObject().getComponent<tl::Image>();
        m.CloseBtn = &close->gameObject();
    });
    picture->addOnClick(*adPage, "MenuAdClick");
    close->addOnClick(*adPage, "Close");
}

// A dialog over the page that opened it: the tiles lie on top of each other and the list shows
// one of them; the close button takes the player back.
void buildMoreGamesList(tl::Scene& s, tl::GameObject* canvas) {
    tl::GameObject* list = ui::popUp(ui::group(s, canvas, "LCMoreGames"));
    ui::image(s, list, "Shade", kCentre, {0, 0}, {1280, 800}, "", kDim);
    tl::GameObject* card =
        &ui::image(s, list, "Card", kCentre, {0, 0}, {480, 500}, "panel", kDialog)->gameObject();
    ui::label(s, card, "Title", {0.5f, 1.0f}, {0, -40}, {400, 60}, "MORE GAMES", 44, kGold);
    ui::label(s, card, "Hint", {0.5f, 0.0f}, {0, 22}, {440, 40}, "Tap the picture to see the game",
              24, kMuted);
    tl::Button* close =
        ui::button(s, card, "MGCloseBtn", {1.0f, 1.0f}, {-20, -20}, {64, 64}, "close");
    // Two views of the same tiles in the same order: the buttons for wiring clicks, the object
    // references for the component's list.
    std::vector<tl::Button*> tiles;
    std::vector<tl::Ref<tl::GameObject>> refs;
    for (int i = 0; i < kMoreGamesTiles; ++i) {
        // Every tile gets the same position and size, and an empty sprite name because no picture
        // is known at this point.
        tl::Button* tile = ui::button(s, card, "MGTile" + std::to_string(i + 1), kCentre, {0, -10},
                                      {320, 320}, "");
        tiles.push_back(tile);
        refs.emplace_back(&tile->gameObject());
    }
    game::LCMoreGames* moreGames =
        list->addComponent<game::LCMoreGames>([&](game::LCMoreGames& l) { l.MGList = refs; });
    // Sends the zero-based index, which matches the tile's place in MGList; the object names count
    // from 1, so "MGTile1" sends 0. The wiring needs its own loop because the component is created
    // from the complete list.
    for (int i = 0; i < kMoreGamesTiles; ++i)
        tiles[static_cast<std::size_t>(i)]->addOnClick(*moreGames, "MGBtnClick", i);
    close->addOnClick(*moreGames, "Close");
}

} // namespace

// The pages share one canvas, so the single keeper component on it carries all of them across
// scene loads. The canvas is returned for callers that need it; buildServiceObjects() ignores it.
tl::GameObject* buildServicePages(tl::Scene& s) {
    // Over the other service pages and every scene's own interface.
    tl::GameObject* canvas = ui::canvas(s, "ServiceDialogs", kServiceCanvasOrder + 1);
    canvas->addComponent<KeepDialogsForRun>();
    buildRatePage(s, canvas);
    buildSharePage(s, canvas);
    buildMenuAdPage(s, canvas);
    buildMoreGamesList(s, canvas);
    return canvas;
}

} // namespace content
