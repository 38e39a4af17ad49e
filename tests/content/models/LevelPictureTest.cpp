// Pictures of the shipped Level1 and of the nine trains, checked by regions: the sky where the
// sky is, the track and the train where the camera sees them, the HUD's labels where the layout
// puts them, and nine locomotives that do not look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../../engine/render/RenderFixture.h"
#include "content/BuildList.h"
#include "content/TrainTable.h"
#include "content/models/TrainModels.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
#include "tools/Autopilot.h"

namespace {

using testing_support::changedAround;
using testing_support::colour;

constexpr int kW = 640, kH = 400;

class LevelPicture : public testing_support::RenderTest {
  protected:
    void loadLevel1() {
        content::registerScenes(engine().scenes());
        engine().prefs().setString(game::keys::IsgameStarted, "true");
        engine().scenes().loadSceneNow("Level1");
    }
    void play(double seconds, tools::Autopilot* pilot = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            if (pilot) pilot->beforeFrame();
            engine().step(1.0 / 60.0);
        }
    }
    glm::ivec2 onScreen(glm::vec3 world) {
        const tl::Camera* camera = tl::Camera::current(engine());
        const glm::vec3 s = camera->worldToScreenPoint(world, glm::vec2(kW, kH));
        return {static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)};
    }
    // Pixels in a rectangle of the 1280 × 800 layout close to `ink`.
    static int inkIn(const tl::PixelImage& image, glm::vec4 layoutRect, glm::vec3 ink) {
        int count = 0;
        const float sx = static_cast<float>(kW) / 1280.0f, sy = static_cast<float>(kH) / 800.0f;
        for (int y = static_cast<int>(layoutRect.y * sy); y < static_cast<int>(layoutRect.w * sy);
             ++y)
            for (int x = static_cast<int>(layoutRect.x * sx);
                 x < static_cast<int>(layoutRect.z * sx); ++x)
                if (glm::length(colour(image, {x, y}) - ink) < 0.12f) ++count;
        return count;
    }
    // The share of the top row that has the sky's colour: between the sky material's horizon
    // and top colours.
    float skyShare(const tl::PixelImage& image) {
        const auto& sky = *engine().system<tl::RenderSettings>().skybox;
        const glm::vec3 top(sky.topColor), horizon(sky.horizonColor);
        int count = 0;
        for (int x = 0; x < kW; ++x) {
            const glm::vec3 seen = colour(image, {x, 1});
            const float t = glm::clamp(glm::dot(seen - horizon, top - horizon) /
                                           glm::dot(top - horizon, top - horizon),
                                       0.0f, 1.0f);
            if (glm::length(seen - glm::mix(horizon, top, t)) < 0.1f) ++count;
        }
        return static_cast<float>(count) / kW;
    }
    void hide(const char* name, bool hidden) {
        for (const auto& o : engine().scenes().active().objects())
            if (o->name() == name) o->setActive(!hidden);
    }
};

TEST_F(LevelPicture, Level1AtTwelveSecondsShowsSkyAndTrain) {
    loadLevel1();
    play(12.0);
    tl::PixelImage picture;
    ASSERT_TRUE(draw(picture, kW, kH));

    // Not blank: many colours, none covering most of the picture.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kH; y += 4)
        for (int x = 0; x < kW; x += 4) {
            const glm::u8vec4 p = picture.at(x, y);
            colours.insert(p.r >> 3 | (p.g >> 3) << 5 | (p.b >> 3) << 10);
        }
    EXPECT_GT(colours.size(), 60u);

    EXPECT_GT(skyShare(picture), 0.25f);

    // The train shows where the camera looks at it: hiding its coaches changes the picture there.
    const game::TrainSelfControll* train = game::TrainSelfControll::instance;
    ASSERT_NE(train, nullptr);
    tl::GameObject* coach = nullptr;
    for (tl::GameObject* child : train->gameObject().children())
        if (child->name() == "Coach1") coach = child;
    ASSERT_NE(coach, nullptr);
    const glm::vec3 coachSide = coach->transform().position() + glm::vec3(0, 2.6f, 0);
    hide("CoachModel", true);
    tl::PixelImage noCoaches;
    ASSERT_TRUE(draw(noCoaches, kW, kH));
    hide("CoachModel", false);
    EXPECT_GT(changedAround(picture, noCoaches, onScreen(coachSide), 12), 300);
}

TEST_F(LevelPicture, Level1WhileDrivingShowsHudLabelsTrackAndLand) {
    loadLevel1();
    tools::Autopilot pilot(engine());
    play(30.0, &pilot);
    tl::PixelImage picture;
    ASSERT_TRUE(draw(picture, kW, kH));
    // XP in yellow left of the top centre, the countdown in white right of it, the speed at the
    // top left: the layout's places on the 1280 × 800 canvas.
    EXPECT_GT(inkIn(picture, {420, 20, 620, 110}, {1.0f, 0.85f, 0.2f}), 20);
    EXPECT_GT(inkIn(picture, {660, 20, 860, 110}, {1.0f, 1.0f, 1.0f}), 20);
    EXPECT_GT(inkIn(picture, {10, 10, 160, 100}, {1.0f, 1.0f, 1.0f}), 20);
    EXPECT_GT(skyShare(picture), 0.25f);

    // From the driver's seat the track runs ahead and the land lies all round: hiding either
    // changes much of the picture.
    for (const char* model : {"TrackModel", "Landscape"}) {
        hide(model, true);
        tl::PixelImage without;
        ASSERT_TRUE(draw(without, kW, kH));
        hide(model, false);
        EXPECT_GT(changedAround(picture, without, {kW / 2, kH / 2}, kH / 2), kW * kH / 40) << model;
    }
}

TEST_F(LevelPicture, TheNineLocomotivesLookDifferent) {
    buildStage(false);
    content::DataErrors errors;
    const auto trains = content::loadShippedTrainTable(errors);
    ASSERT_TRUE(trains) << errors.text();
    ASSERT_EQ(trains->trains.size(), 9u);
    m_camera->transform().setPosition({7, 4.0f, 13});
    m_camera->transform().lookAt({0, 2.0f, 2});
    std::vector<tl::PixelImage> pictures;
    for (const content::TrainDef& def : trains->trains) {
        tl::GameObject* loco = world.object("Locomotive" + std::to_string(def.number));
        content::models::addLocomotiveModel(engine().scenes().active(), *loco, def,
                                            def.style == "steam" ? 15.0f : 17.0f);
        engine().step(1.0 / 60);
        pictures.emplace_back();
        ASSERT_TRUE(draw(pictures.back()));
        loco->setActive(false);
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (glm::length(colour(pictures[a], {x, y}) - colour(pictures[b], {x, y})) >
                        0.1f)
                        ++differ;
            EXPECT_GT(differ, kWidth * kHeight / 25)
                << "trains " << a + 1 << " and " << b + 1 << " look alike";
        }
}

} // namespace
