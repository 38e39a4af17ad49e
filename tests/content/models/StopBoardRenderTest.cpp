// The stop board as the driver sees it: drawn offscreen from the cab with the train's front
// 300 m and 150 m before the stop, it must stand out of the picture, above the platform's
// canopy and clear of everything else on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "../../game/RouteLevelFixture.h"
#include "content/models/StationModels.h"
#include "engine/platform/Screenshot.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/GameObject.h"
#include "game/core/Enums.h"
#include "game/level/ParkingSpot.h"

namespace {

constexpr int kBoardViewWidth = 640;
constexpr int kBoardViewHeight = 400;

// Pixels that differ clearly between two pictures of the same view.
int changedPixels(const tl::PixelImage& a, const tl::PixelImage& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec4 d = glm::ivec4(a.at(x, y)) - glm::ivec4(b.at(x, y));
            if (std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 90) ++n;
        }
    return n;
}

struct CabApproach {
    CabApproach() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        level.release();
        level.controller().CurCamView = game::CamView::DriveView;
        level.controller().TrainOnTrack->sendMessage("SetCam");
        level.frames(2);
    }
    // The train standing with its front `metres` before the stop's spot.
    void standBefore(float metres) {
        tl::GameObject* spot = nullptr;
        for (game::ParkingSpot* s : level.engine.findObjectsOfType<game::ParkingSpot>())
            if (s->gameObject().parent()->name().ends_with("B")) spot = &s->gameObject();
        ASSERT_NE(spot, nullptr);
        const glm::vec3 at = spot->transform().position() - spot->transform().forward() * metres;
        tl::RailPiece* piece = level.engine.findObjectOfType<tl::RailPiece>();
        ASSERT_NE(piece, nullptr);
        auto* rails = level.controller().TrainOnTrack->getComponent<tl::RailTrain>();
        ASSERT_TRUE(rails->place(*piece, piece->nearestTo(at).distance, 1));
        level.frames(2);
    }
    tl::GameObject& board() {
        if (tl::GameObject* station = level.engine.find("Station B"))
            for (tl::GameObject* o : station->children())
                if (o->name() == content::models::kStopBoard) return *o;
        throw std::runtime_error("no stop board at B");
    }
    bool draw(tl::PixelImage& out, const std::string& name) {
        std::string error;
        if (!tl::renderOffscreen(level.engine, kBoardViewWidth, kBoardViewHeight, out, error)) {
            problem = error;
            return false;
        }
        if (const char* dir = std::getenv("TRACKLIGHT_TEST_PICTURES"))
            tl::writePng(out, std::string(dir) + "/stop-board-" + name + ".png", error);
        return true;
    }
    testing_support::RouteLevel level;
    std::string problem;
};

TEST(StopBoardRender, ShowsFromTheCabThreeHundredMetresOut) {
    CabApproach cab;
    // The board's area in the picture, in pixels of 640 × 400, at each distance: a board of a
    // metre or two would cover a handful at 300 m, and a canopy in front of it fewer still.
    const std::pair<float, int> sights[] = {{300.0f, 16}, {150.0f, 60}};
    for (const auto& [metres, least] : sights) {
        SCOPED_TRACE(std::to_string(static_cast<int>(metres)) + " m");
        cab.standBefore(metres);
        tl::PixelImage with, without;
        if (!cab.draw(with, std::to_string(static_cast<int>(metres))))
            GTEST_SKIP() << "no OpenGL ES 3.0 context: " << cab.problem;
        cab.board().setActive(false);
        ASSERT_TRUE(cab.draw(without, std::to_string(static_cast<int>(metres)) + "-without"));
        cab.board().setActive(true);
        EXPECT_GE(changedPixels(with, without), least);
    }
}

} // namespace
