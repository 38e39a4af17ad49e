/*
 * Opens the level objective pop-up for various level numbers and checks the figures, picture, lock
 * and start action it shows. Two tests call its static helpers for pictures and times directly;
 * the others use PopUpScene, which wires up a full pop-up and runs one frame to start it. From
 * there a test stores the unlock value, calls ShowObjective and then reads the labels or calls
 * GotoLeve, which acts on the level shown last.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ObjectivePopUp.h"

namespace {

using game::ObjectivePopUp;

// The mapping is irregular within 1 to 20, so sample levels are listed instead of computed: 7
// gives picture 0, but 11 gives 1 and 12 gives 2. The numbers outside that range (-3, 0, 21 and
// 25) all fall back to picture 2.
TEST(ObjectivePopUp, ThePictureFollowsTheLevelNumber) {
    const struct {
        int level, picture;
    } cases[] = {{1, 0},  {2, 0},  {3, 1},  {4, 1},  {5, 2}, {6, 2},  {7, 0},  {11, 1}, {12, 2},
                 {14, 0}, {17, 1}, {19, 0}, {20, 0}, {0, 2}, {21, 2}, {-3, 2}, {25, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ObjectivePopUp::pictureIndex(c.level), c.picture) << "level " << c.level;
}

// Minutes are not split into hours: 3725 seconds are 62 minutes and 5 seconds, shown as 62:05 with
// the seconds padded.
TEST(ObjectivePopUp, TimesShowMinutesAndTwoDigitSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{59, "0:59"},  {60, "1:00"}, {90, "1:30"},
                 {300, "5:00"}, {0, "0:00"},  {3725, "62:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(ObjectivePopUp::timeText(c.seconds), c.text);
}

/// The pop-up with every label, the picture, the progress bar and the play button, holding a
/// table of four levels.
struct PopUpScene {
    PopUpScene() {
        tl::Scene& s = world.scene();
        tl::GameObject* canvas = world.object("Canvas");
        canvas->addComponent<tl::Canvas>();
        auto element = [&](const std::string& name, tl::GameObject* parent, glm::vec2 anchor,
                           glm::vec2 size) {
            tl::GameObject* o = s.createObject(name, parent);
            o->addComponent<tl::RectTransform>([&](tl::RectTransform& r) {
                r.place(anchor, {0, 0}, size);
            });
            return o;
        };
        // The component sits on this outer object, while the panel below it is what opens and
        // closes. Hiding the panel therefore leaves the object with the component active.
        objective = element("Objective", canvas, {0.5f, 0.5f}, {800, 600});
        tl::GameObject* panel = element("ObjPopup", objective, {0.5f, 0.5f}, {800, 600});
        auto text = [&](const std::string& name) {
            return element(name, panel, {0.5f, 0.5f}, {200, 40})->addComponent<tl::Text>();
        };
        // The width of 400 is the length the pop-up must measure for its progress bar. The thumb
        // is anchored to the left edge, so its local x is the distance along the bar.
        tl::GameObject* bar = element("ScrollBG", panel, {0, 0}, {400, 10});
        tl::GameObject* thumb = element("ScrollThumb", bar, {0, 0.5f}, {20, 20});
        thumb->transform().setLocalPosition({0, 0, 0});
        for (int k = 0; k < 3; ++k)
            pictures[k] = tl::Texture::solid({0.1f * k, 0, 0, 1});
        // The tables start at level 1, so entry 2 describes level 3, and the four entries cover
        // levels 1 to 4. Everything is wired inside this initialiser, before the first frame runs.
        objective->addComponent<ObjectivePopUp>([&](ObjectivePopUp& p) {
            p.TotalTime = {300, 90, 59, 600};
            p.TotalStops = {2, 3, 4, 5};
            p.maxXP = {300, 200, 100, 1000};
            p.startStations = {"A1", "A2", "A3", "A4"};
            p.EndStations = {"B1", "B2", "B3", "B4"};
            for (int k = 0; k < 3; ++k)
                p.LevelImages[k] = pictures[k];
            p.StartStationText = text("From");
            p.EndStationText = text("To");
            p.LevelText = text("LevelText");
            p.Star1Target = text("Star1");
            p.Star2Target = text("Star2");
            p.Star3Target = text("Star3");
            p.StopsText = text("Stops");
            p.TimeText = text("Time");
            p.LvlImg =
                element("LvlImg", panel, {0.5f, 0.5f}, {300, 200})->addComponent<tl::Image>();
            p.ScrollBG = bar->addComponent<tl::Image>();
            p.ScrollThumb = thumb->addComponent<tl::Image>();
            p.LockImage = element("LockImage", panel, {0.5f, 0.5f}, {100, 100});
            p.playbtn = element("Play", panel, {0.5f, 0.5f}, {100, 50})
                            ->addComponent<tl::Image>([](tl::Image& i) {
                                i.setColor({0.2f, 0.8f, 0.3f, 1});
                            });
            p.ObjPopup = panel;
        });
        world.engine.scenes().addScene("Loading", [](tl::Scene&) {});
        // After this frame the panel is closed, instance is set and the bar has been measured; the
        // tests start from that state.
        world.frames(1);
    }
    ObjectivePopUp& popUp() { return *objective->getComponent<ObjectivePopUp>(); }
    std::string text(const tl::Ref<tl::Text>& t) { return t->text(); }

    testing_support::World world;
    tl::GameObject* objective = nullptr;
    std::shared_ptr<tl::Texture> pictures[3];
};

TEST(ObjectivePopUp, StartsClosedAndFillsEveryFigureOfTheLevel) {
    PopUpScene scene;
    ObjectivePopUp& p = scene.popUp();
    EXPECT_FALSE(p.ObjPopup->activeSelf());
    EXPECT_EQ(ObjectivePopUp::instance, &p);
    EXPECT_FLOAT_EQ(p.BGLength, 400.0f);

    scene.world.engine.prefs().setInt(game::keys::LevelsUnlocked, 4);
    // Level 3 has 100 XP at most, so the star targets are one third, two thirds and all of it, cut
    // to whole numbers: 33, 66 and 100.
    p.ShowObjective(3);
    EXPECT_TRUE(p.ObjPopup->activeSelf());
    EXPECT_EQ(scene.text(p.LevelText), "Level 3");
    EXPECT_EQ(scene.text(p.Star1Target), "33XP");
    EXPECT_EQ(scene.text(p.Star2Target), "66XP");
    EXPECT_EQ(scene.text(p.Star3Target), "100XP");
    EXPECT_EQ(scene.text(p.StopsText), "4");
    EXPECT_EQ(scene.text(p.TimeText), "0:59");
    EXPECT_EQ(scene.text(p.StartStationText), "A3");
    EXPECT_EQ(scene.text(p.EndStationText), "B3");
    EXPECT_EQ(p.LvlImg->texture(), scene.pictures[1]);
    // The bar spans 20 levels, not the four in the table, so level 3 puts the thumb at 60 of 400.
    EXPECT_FLOAT_EQ(p.ScrollThumb->transform().localPosition().x, 3.0f / 20.0f * 400.0f);
    EXPECT_FALSE(p.LockImage->activeSelf());
    EXPECT_TRUE(scene.world.engine.log().has(tl::LogLevel::Info, "Level - 12"));

    p.ShowObjective(1);
    EXPECT_EQ(scene.text(p.Star3Target), "300XP");
    EXPECT_EQ(scene.text(p.Star2Target), "200XP");
    EXPECT_EQ(scene.text(p.TimeText), "5:00");
    EXPECT_EQ(p.LvlImg->texture(), scene.pictures[0]);
    EXPECT_TRUE(p.LvlImg->enabled());

    // A picture that could not be loaded leaves the frame empty rather than a coloured block.
    p.LevelImages[0] = nullptr;
    // Level 2 uses picture 0, which is now missing. Level 3 uses picture 1, so showing it next
    // proves that the frame is switched on again.
    p.ShowObjective(2);
    EXPECT_FALSE(p.LvlImg->enabled());
    p.ShowObjective(3);
    EXPECT_TRUE(p.LvlImg->enabled());
}

TEST(ObjectivePopUp, ALockedLevelIsShownHalfTransparentAndStartsNothing) {
    PopUpScene scene;
    ObjectivePopUp& p = scene.popUp();
    tl::Engine& engine = scene.world.engine;
    // With 2 unlocked, level 3 is locked and level 2 is the highest that can start.
    engine.prefs().setInt(game::keys::LevelsUnlocked, 2);

    p.ShowObjective(3);
    EXPECT_TRUE(p.LockImage->activeSelf());
    // Only the alpha drops to 0.5. Showing level 2 next must restore it to 1, as the same button
    // serves every level.
    EXPECT_EQ(p.playbtn->color(), glm::vec4(0.2f, 0.8f, 0.3f, 0.5f));
    p.GotoLeve();
    EXPECT_EQ(game::Loading::LevelToGO, "Menu");
    EXPECT_FALSE(engine.scenes().loadPending());

    p.ShowObjective(2);
    EXPECT_FALSE(p.LockImage->activeSelf());
    EXPECT_EQ(p.playbtn->color(), glm::vec4(0.2f, 0.8f, 0.3f, 1.0f));
    // The target is set at once, but the scene changes only in the next frame, which is why one is
    // run before the scene is checked.
    p.GotoLeve();
    EXPECT_EQ(game::Loading::LevelToGO, "Level2");
    scene.world.frames(1);
    EXPECT_EQ(engine.scenes().active().name(), "Loading");
}

TEST(ObjectivePopUp, ALevelWithoutATableEntryIsReportedNotRead) {
    PopUpScene scene;
    ObjectivePopUp& p = scene.popUp();
    // Shown first so that the labels hold known figures, which makes it visible what the next call
    // leaves alone.
    p.ShowObjective(2);
    p.ShowObjective(25);
    EXPECT_EQ(scene.text(p.LevelText), "Level 25");
    EXPECT_EQ(scene.text(p.TimeText), "1:30"); // still level 2's
    // The title and the picture follow from the number alone, so they change even for level 25;
    // the time comes from the table and stays as it was.
    EXPECT_EQ(p.LvlImg->texture(), scene.pictures[2]);
    EXPECT_TRUE(scene.world.engine.log().hasContaining(tl::LogLevel::Error, "level 25"));
    // Levels count from 1 and the table has four entries, so 0 and 5 are the nearest numbers
    // outside it.
    EXPECT_FALSE(p.hasLevel(0));
    EXPECT_TRUE(p.hasLevel(4));
    EXPECT_FALSE(p.hasLevel(5));
}

} // namespace
