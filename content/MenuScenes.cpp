/*
 * Assembles the title menu and the loading page in code, along with pieces that other scenes can
 * reuse: the fader, the exit dialog and the mute button. Each page builder adds the sound manager
 * and fader first, then a canvas with the shared backdrop, then its widgets, and last the game
 * component that runs the page. Widgets come first because the component's setup lambda stores raw
 * pointers to them, and clicks are bound last because addOnClick needs the finished component. The
 * lambdas mostly capture locals by reference, so they rely on being run before the builder
 * returns.
 */
#include "content/MenuScenes.h"

#include "content/ConsentSettings.h"
#include "content/GameSounds.h"
#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/ButtonRow.h"
#include "game/frontend/ButtonSound.h"
#include "game/frontend/ExitPopUp.h"
#include "game/frontend/Loading.h"
#include "game/frontend/Menu.h"
#include "game/frontend/Mute.h"
#include "game/frontend/RotateUI.h"
#include "game/frontend/SceneFader.h"
#include "game/services/LCMoreGames.h"
#include "game/services/NewBannerHandler.h"
#include "game/services/RateBtnHandler.h"
#include "game/services/ServiceConfig.h"

namespace content {

namespace {

// Used both as the full backdrop fill and as the colour of the topmost sky band, so the sky runs
// into the fill without an edge. Changing one use alone would show a seam.
const glm::vec4 kNight(0.05f, 0.08f, 0.13f, 1.0f);
const glm::vec4 kDusk(0.13f, 0.18f, 0.28f, 1.0f);
const glm::vec4 kMenuGold(1.0f, 0.82f, 0.3f, 1.0f);
// The neutral button tint. The go and stop colours of the palette are kept for buttons such as
// PLAY and BACK, or YES and the quit icon.
const glm::vec4 kSteel(0.28f, 0.42f, 0.6f, 1.0f);
const glm::vec4 kMenuPanel(0.1f, 0.13f, 0.19f, 1.0f);

// Every button of these pages is made here, directly or through iconButton, so the click sound
// cannot be forgotten on one of them. The tint goes onto the Image that ui::button is expected to
// put on the same object; the pointer is used without a check.
tl::Button* soundButton(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        const std::string& sprite, const std::string& caption, glm::vec4 tint) {
    tl::Button* b = ui::button(s, parent, name, anchor, position, size, sprite, caption);
    b->gameObject().getComponent<tl::Image>()->setColor(tint);
    b->gameObject().addComponent<game::ButtonSound>();
    return b;
}

// Both parts are returned because the mute button swaps the icon's sprite later, while most
// callers keep only the button.
struct IconButton {
    tl::Button* button;
    tl::Image* icon;
};

/// A square button with a white icon.
IconButton iconButton(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                      glm::vec2 anchor, glm::vec2 position, float size, const std::string& icon,
                      glm::vec4 tint) {
    tl::Button* b =
        soundButton(s, parent, name, anchor, position, {size, size}, "button", "", tint);
    // The glyph is a centred child at 62 percent of the button's side, so a 96 unit button gets an
    // icon of about 59.5 units and keeps a tinted rim.
    tl::Image* glyph = ui::image(s, &b->gameObject(), name + "Icon", {0.5f, 0.5f}, {0, 0},
                                 glm::vec2(size * 0.62f), icon);
    // The icon covers the middle of its button and must not take the pointer in its place.
    glyph->setRaycastTarget(false);
    return {b, glyph};
}

/// Sky bands, a low sun and a line of track across the bottom of the screen.
void backdrop(tl::Scene& s, tl::GameObject* canvas, tl::GameObject*& flare) {
    // The parts hang under one group on the caller's canvas. Callers build the backdrop before the
    // rest of the page, so it comes first among the canvas's children.
    tl::GameObject* back = ui::group(s, canvas, "Backdrop");
    back->addComponent<tl::Image>([](tl::Image& i) { i.setColor(kNight); });
    // A dusk sky in thin bands, from a warm horizon to the night above.
    const int bands = 40;
    for (int i = 0; i < bands; ++i) {
        // Dividing by bands - 1 makes t run from exactly 0 to exactly 1, so the count must stay
        // above one. Band 0 is the warm horizon, band 19 (t about 0.49) is nearly pure dusk, band
        // 20 begins the blend to night and band 39 is kNight itself.
        const float t = static_cast<float>(i) / (bands - 1);
        const glm::vec4 colour =
            t < 0.5f ? glm::mix(glm::vec4(0.78f, 0.45f, 0.3f, 1.0f), kDusk, t * 2.0f)
                     : glm::mix(kDusk, kNight, (t - 0.5f) * 2.0f);
        // Bands step by 16 units but are 17 high, so neighbours overlap by one unit and no gap
        // shows between them. The first starts at 170, the height of the ground strip.
        ui::image(s, back, "Sky" + std::to_string(i), {0.5f, 0.0f},
                  {0, 170.0f + 16.0f * static_cast<float>(i)}, {2400, 17}, "", colour)
            ->setRaycastTarget(false);
    }
    tl::Image* glow = ui::image(s, back, "FlareObj", {0.5f, 0.0f}, {-380, 200}, {420, 420}, "glow",
                                glm::vec4(1.0f, 0.78f, 0.45f, 0.8f));
    glow->setRaycastTarget(false);
    glow->gameObject().addComponent<game::RotateUI>([](game::RotateUI& r) { r.speed = 0.05f; });
    // Handed back through the reference so that the menu can pass the glow on to its Menu
    // component.
    flare = &glow->gameObject();
    ui::image(s, back, "Ground", {0.5f, 0.0f}, {0, 0}, {2400, 170}, "",
              glm::vec4(0.1f, 0.14f, 0.12f, 1.0f))
        ->setRaycastTarget(false);
    // Forty sleepers 60 units apart run from -1170 to 1170, evenly about the centre of the 2400
    // wide ground. Changing the count or the spacing means changing the start offset too.
    for (int i = 0; i < 40; ++i)
        ui::image(s, back, "Sleeper" + std::to_string(i), {0.5f, 0.0f},
                  {-1170.0f + 60.0f * static_cast<float>(i), 86}, {18, 70}, "",
                  glm::vec4(0.3f, 0.24f, 0.18f, 1.0f))
            ->setRaycastTarget(false);
    for (float y : {66.0f, 106.0f})
        ui::image(s, back, "Rail", {0.5f, 0.0f}, {0, y}, {2400, 7}, "",
                  glm::vec4(0.7f, 0.72f, 0.75f, 1.0f))
            ->setRaycastTarget(false);
}

} // namespace

// Lives on a canvas of its own, with its own sort order, so it does not depend on the canvas of
// the page. The cover starts fully transparent and SceneFader receives its Image.
void buildSceneFader(tl::Scene& s) {
    tl::GameObject* root = ui::canvas(s, "SceneFader", kFaderSortOrder);
    tl::GameObject* cover = ui::group(s, root, "Fader");
    auto* image = cover->addComponent<tl::Image>([](tl::Image& i) {
        i.setColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
        // The overlay is only a picture: clicks go through to the page under it.
        i.setRaycastTarget(false);
    });
    root->addComponent<game::SceneFader>([&](game::SceneFader& f) { f.Fader = image; });
}

// Builds the quit dialog on a separate canvas: a 60 percent black veil with the panel as its
// child, so switching the veil's object switches the whole dialog. ExitPopUp sits on the root
// instead, outside the object it is given as ExitInNoNet, and both answers go to it.
void addExitPopUp(tl::Scene& s) {
    tl::GameObject* root = ui::canvas(s, "ExitPopUp", kExitDialogSortOrder);
    tl::GameObject* dialog = ui::group(s, root, "ExitInNoNet");
    dialog->addComponent<tl::Image>(
        [](tl::Image& i) { i.setColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f)); });
    tl::Image* panel =
        ui::image(s, dialog, "PopUp", {0.5f, 0.5f}, {0, 0}, {640, 380}, "panel", kMenuPanel);
    tl::GameObject* p = &panel->gameObject();
    ui::label(s, p, "ExitTitle", {0.5f, 1.0f}, {0, -40}, {560, 70}, "Quit game?", 52, kMenuGold);
    ui::label(s, p, "ExitText", {0.5f, 0.5f}, {0, 30}, {560, 60}, "Your progress is saved.", 30);
    tl::Button* yes = soundButton(s, p, "YesBtn", {0.5f, 0.0f}, {-130, 50}, {220, 86}, "button",
                                  "YES", ui::palette::kStop);
    tl::Button* no = soundButton(s, p, "NoBtn", {0.5f, 0.0f}, {130, 50}, {220, 86}, "button", "NO",
                                 ui::palette::kGo);
    ui::mainButton(no); // the confirm key never quits by accident
    auto* exit = root->addComponent<game::ExitPopUp>([&](game::ExitPopUp& e) {
        e.ExitInNoNet = dialog;
        e.PopUp = p;
        e.YesBtn = &yes->gameObject();
        e.NoBtn = &no->gameObject();
    });
    // Handlers are bound by name, so these strings must stay in step with the names ExitPopUp
    // answers to.
    yes->addOnClick(*exit, "YesClick");
    no->addOnClick(*exit, "NoClick");
}

// Each call makes an independent button with its own Mute component, which gets the icon to change
// and, optionally, a text for the state. The menu uses it twice, in the corner and in the settings
// panel.
tl::Button* addMuteButton(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                          glm::vec2 anchor, glm::vec2 position, float size, tl::Text* caption) {
    auto [b, icon] = iconButton(s, parent, name, anchor, position, size, "sound_on", kSteel);
    auto* mute = b->gameObject().addComponent<game::Mute>([&](game::Mute& m) {
        m.muteSprite = "sound_off";
        m.unmuteSprite = "sound_on";
        m.musicSprite = icon;
        m.stateText = caption;
        m.muteCaption = "Sound off";
        m.unmuteCaption = "Sound on";
    });
    // The odd spelling is the handler's name; correcting it here alone would break the binding.
    b->addOnClick(*mute, "taggleMute");
    return b;
}

void buildMenuScene(tl::Scene& s) {
    buildSoundManager(s);
    buildSceneFader(s);
    tl::GameObject* canvas = ui::canvas(s, "MenuCanvas");
    tl::GameObject* flare = nullptr;
    backdrop(s, canvas, flare);
    // A marker without a picture. Its offset lies 80 units right of and 50 below the one the glow
    // starts with, and Menu receives both objects.
    tl::GameObject* flareEnd =
        ui::element(s, canvas, "FlarePos", {0.5f, 0.0f}, {-300, 150}, {10, 10});

    tl::GameObject* titleCam = ui::group(s, canvas, "TitleCam");
    tl::GameObject* titleSetup = ui::group(s, titleCam, "TitleSetup");
    tl::Text* title = ui::label(s, titleSetup, "Title", {0.5f, 1.0f}, {0, -130}, {1000, 150},
                                "TRACKLIGHT", 124, kMenuGold);
    ui::label(s, titleSetup, "Subtitle", {0.5f, 1.0f}, {0, -268}, {900, 50},
              "passenger train driver", 36, glm::vec4(0.85f, 0.9f, 1.0f, 1.0f));
    // The title starts hidden. Menu gets this object as well as its parent and the title text.
    titleSetup->setActive(false);

    tl::GameObject* buttons = ui::group(s, canvas, "AllButns");
    tl::Button* play = soundButton(s, buttons, "PlayButton", {0.5f, 0.5f}, {0, 10}, {400, 104},
                                   "button", "PLAY", ui::palette::kGo);
    tl::Button* settings = soundButton(s, buttons, "SettingsButton", {0.5f, 0.5f}, {0, -100},
                                       {400, 80}, "button", "SETTINGS", kSteel);
    tl::Button* moreGames = soundButton(s, buttons, "MoreGamesButton", {0.5f, 0.5f}, {0, -195},
                                        {400, 80}, "button", "MORE GAMES", kSteel);
    // Corner icons are 96 wide and stand 110 apart, leaving 14 units between them: two from the
    // right edge at -40 and -150, three from the left at 40, 150 and 260.
    tl::Button* achievements =
        iconButton(s, buttons, "AchievementsButton", {1.0f, 1.0f}, {-40, -40}, 96, "trophy", kSteel)
            .button;
    tl::Button* leaderboard =
        iconButton(s, buttons, "LeaderBoardButton", {1.0f, 1.0f}, {-150, -40}, 96, "podium", kSteel)
            .button;
    tl::Button* sound = addMuteButton(s, buttons, "SoundButton", {0.0f, 1.0f}, {40, -40}, 96);
    tl::Button* quit = iconButton(s, buttons, "QuitButton", {0.0f, 1.0f}, {150, -40}, 96, "close",
                                  ui::palette::kStop)
                           .button;
    tl::Button* rate =
        iconButton(s, buttons, "RateButton", {0.0f, 1.0f}, {260, -40}, 96, "star", kSteel).button;
    // This button is not bound to Menu below; its behaviour comes from its own component, though
    // Menu still lists it among the small buttons.
    rate->gameObject().addComponent<game::RateBtnHandler>();

    tl::Image* settingsPanel = ui::image(s, canvas, "SettingsPanel", {0.5f, 0.5f}, {0, 0},
                                         {620, 520}, "panel", kMenuPanel);
    tl::GameObject* sp = &settingsPanel->gameObject();
    ui::label(s, sp, "SettingsTitle", {0.5f, 1.0f}, {0, -46}, {560, 70}, "Settings", 54, kMenuGold);
    ui::label(s, sp, "SoundLabel", {0.5f, 0.5f}, {-70, 70}, {260, 60}, "Sound", 40);
    addMuteButton(s, sp, "SettingsSound", {0.5f, 0.5f}, {110, 70}, 96);
    // The advertising answers stay changeable from the settings, above the settings panel.
    ConsentSettings* consent = buildConsentSettings(s, canvas);
    soundButton(s, sp, "ConsentButton", {0.5f, 0.5f}, {0, -50}, {400, 80}, "button",
                "ADS & PRIVACY", kSteel)
        ->addOnClick(*consent, "Open");
    tl::Button* close = soundButton(s, sp, "SettingsClose", {0.5f, 0.0f}, {0, 50}, {260, 84},
                                    "button", "BACK", ui::palette::kGo);
    // Hidden only after its contents are built; SETTINGS and BACK reach it through ShowSettings.
    sp->setActive(false);

    auto* menu = canvas->addComponent<game::Menu>([&](game::Menu& m) {
        m.SettingsPanel = sp;
        m.TitleSetup = titleSetup;
        m.FlareObj = flare;
        m.TitleCam = titleCam;
        m.AllButns = buttons;
        m.MenuButtons = {&play->gameObject(), &settings->gameObject(), &moreGames->gameObject()};
        m.miniButtons = {&sound->gameObject(), &quit->gameObject(), &rate->gameObject(),
                         &leaderboard->gameObject(), &achievements->gameObject()};
        m.Title = &title->gameObject();
        m.FlarePos = flareEnd;
        // Read once while the scene is built, so ServiceConfig must already be available from the
        // engine by then.
        m.MoreGamesUrl = s.engine().system<game::ServiceConfig>().settings.moreGamesUrl;
    });
    play->addOnClick(*menu, "Play");
    // One handler serves both directions: true from SETTINGS, false from BACK.
    settings->addOnClick(*menu, "ShowSettings", true);
    close->addOnClick(*menu, "ShowSettings", false);
    moreGames->addOnClick(*menu, "mGames");
    // The last of the column: without a page to open it is simply not there.
    buttons->addComponent<game::ButtonRow>([&](game::ButtonRow& r) {
        r.layOut = false;
        // The check captures its own url value, because it is kept by the component after this
        // function has returned. It reads the address back from Menu, so Menu has to be set up
        // first.
        r.buttons = {{&moreGames->gameObject(),
                      [url = menu->MoreGamesUrl] { return game::moreGamesAvailable(url); }}};
    });
    achievements->addOnClick(*menu, "Achievment");
    leaderboard->addOnClick(*menu, "LeaderBoard");
    quit->addOnClick(*menu, "Quit");
    // Bottom right is clear of every control of the page.
    canvas->addComponent<game::NewBannerHandler>(
        [](game::NewBannerHandler& h) { h.bannerBottomRight = true; });
    addExitPopUp(s);
}

// Shares the fader, sound manager and backdrop with the menu but adds no buttons and no exit
// dialog.
void buildLoadingScene(tl::Scene& s) {
    buildSoundManager(s);
    buildSceneFader(s);
    tl::GameObject* canvas = ui::canvas(s, "LoadingCanvas");
    tl::GameObject* flare = nullptr;
    backdrop(s, canvas, flare);
    ui::label(s, canvas, "Title", {0.5f, 1.0f}, {0, -170}, {1000, 130}, "TRACKLIGHT", 100,
              kMenuGold);
    tl::Image* wheel = ui::image(s, canvas, "Wheel", {0.5f, 0.5f}, {0, 40}, {96, 96}, "cam_view_4",
                                 glm::vec4(0.85f, 0.9f, 1.0f, 0.9f));
    // The sign is opposite to the glow's, so the wheel turns the other way, and 120 times as fast.
    wheel->gameObject().addComponent<game::RotateUI>([](game::RotateUI& r) { r.speed = -6.0f; });
    ui::label(s, canvas, "LoadingLabel", {0.5f, 0.5f}, {0, -50}, {600, 50}, "Loading...", 38);
    ui::image(s, canvas, "BarBack", {0.5f, 0.5f}, {0, -120}, {820, 44}, "slider_track",
              glm::vec4(0.12f, 0.14f, 0.18f, 0.95f));
    // Centred on the same point as its track and slightly smaller, 808 by 34 inside 820 by 44,
    // which leaves a rim of 6 units at the ends and 5 above and below.
    tl::Image* bar =
        ui::image(s, canvas, "Bar", {0.5f, 0.5f}, {0, -120}, {808, 34}, "slider_fill", kMenuGold);
    bar->setFillMethod(tl::Image::FillMethod::Horizontal);
    // Starts empty; from here on the bar belongs to Loading, which receives it below.
    bar->setFillAmount(0.0f);
    bar->setRaycastTarget(false);
    // The tip lies over the bright horizon: on a backing of its own.
    tl::Image* tipBack =
        ui::image(s, canvas, "InfoBack", {0.5f, 0.5f}, {0, -200}, {1040, 64}, "panel",
                  glm::vec4(kMenuPanel.r, kMenuPanel.g, kMenuPanel.b, 0.85f));
    tipBack->setRaycastTarget(false);
    // Left blank here, since Loading gets both this text and the three messages for it.
    tl::Text* tip = ui::label(s, &tipBack->gameObject(), "InfoText", {0.5f, 0.5f}, {0, 0},
                              {1000, 50}, "", 32, glm::vec4(0.9f, 0.92f, 1.0f, 1.0f));
    canvas->addComponent<game::Loading>([&](game::Loading& l) {
        l.Bar = bar;
        l.infotext = tip;
        l.infoMsgs = {game::Loading::tip(0), game::Loading::tip(1), game::Loading::tip(2)};
    });
}

} // namespace content
