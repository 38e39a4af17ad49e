// The level's read-outs and driving controls stand clear of each other and inside the screen on
// the design screen and on phones up to 20:9, the throttle slider at full throttle too.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/PrefKeys.h"
#include "game/level/TrainController.h"

namespace {

bool overlap(const tl::Rect& a, const tl::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(LevelHudLayout, ControlsAndReadOutsStandClearOnEveryScreenShape) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    auto table = content::loadShippedLevelTable(errors);
    ASSERT_TRUE(route && trains && table) << errors.text();

    const char* names[] = {"SpeedBoard",  "AheadBoard", "ScoreBoard",  "SpeedDial", "AccelSlider",
                           "BrakeButton", "HornButton", "PauseButton", "TurnSlider"};
    const glm::ivec2 screens[] = {{1280, 800}, {800, 480}, {2400, 1080}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        testing_support::World w;
        w.engine.prefs().setString(game::keys::IsgameStarted, "true");
        w.engine.system<tl::Input>().setScreenSize(screen.x, screen.y);
        w.engine.scenes().addScene(
            "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, &*table, *trains); });
        w.engine.scenes().loadSceneNow("Level1");
        w.frames(2);
        game::TrainController& level = *game::TrainController::instance;
        level.ShowUI();
        level.UIControlles->setActive(true);
        level.AccelSlider->setValue(1.0f); // the handle at the top of its track
        w.frames(2);

        std::vector<std::pair<std::string, tl::Rect>> placed;
        for (const char* name : names) {
            tl::GameObject* o = w.engine.find(name);
            ASSERT_TRUE(o && o->activeInHierarchy()) << name;
            placed.emplace_back(name, o->getComponent<tl::RectTransform>()->screenRect());
        }
        tl::GameObject* handle = w.engine.find("Handle");
        ASSERT_TRUE(handle);
        placed.emplace_back("throttle handle",
                            handle->getComponent<tl::RectTransform>()->screenRect());
        const tl::Rect whole{{0, 0}, glm::vec2(screen)};
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const tl::Rect& r = placed[i].second;
            EXPECT_TRUE(r.min.x >= whole.min.x && r.min.y >= whole.min.y &&
                        r.max().x <= whole.max().x && r.max().y <= whole.max().y)
                << placed[i].first << " leaves the screen";
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                if (placed[i].first != "AccelSlider" || placed[j].first != "throttle handle") {
                    EXPECT_FALSE(overlap(r, placed[j].second))
                        << placed[i].first << " over " << placed[j].first;
                }
            }
        }
    }
}

} // namespace
