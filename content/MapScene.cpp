/*
 * Builds the level map in code: a 3D land with a winding row of level buttons joined by tracks,
 * and flat pages over it for the objective, the free gift and the daily reward. The helpers make
 * the parts and hand back pointers; buildLevelSelectionScene calls them in order and wires the
 * parts to LevelSelection, which is created after everything it refers to. The level table is
 * copied into the objective pop-up while that is built. Button positions come from
 * mapButtonPosition, and the tracks and the start station are placed from them, so they move with
 * the row.
 */
#include "content/MapScene.h"

// [SECTION] The map world: sky, light, land and scenery
// [SECTION] Level buttons, their paths and the map train
// [SECTION] The map page: top bar, free-gift countdown
// [SECTION] The objective pop-up and the level table
// [SECTION] The free gift
// [SECTION] The seven-day reward board
// [SECTION] The scene

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/DataFile.h"
#include "content/LevelTable.h"
#include "content/MenuScenes.h"
#include "content/SettingsScreen.h"
#include "content/UiKit.h"
#include "content/models/ModelKit.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BalanceLabel.h"
#include "game/core/Format.h"
#include "game/frontend/LevelButton.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/frontend/RunCodePaste.h"
#include "game/rewards/DailyRewardNew1.h"
#include "game/rewards/FreeGiftCountDown.h"
#include "game/services/NewBannerHandler.h"

namespace content {

namespace {

using game::LevelSelection;
using models::rgb;

// Taken from LevelSelection so that the scene builds as many buttons as that class counts on. It
// must be at least 2, because mapButtonPosition divides by kLevels - 1.
constexpr int kLevels = LevelSelection::kMapLevels;
// The camera looks down on the row of buttons from behind and above.
constexpr float kCameraHeight = 9.0f;
constexpr float kCameraBack = -7.0f;
constexpr float kButtonRadius = 0.75f;
// A level picture larger than this many pixels is refused rather than decoded.
// Coins of the seven reward days.
const std::vector<int> kRewardCoins{100, 200, 300, 400, 500, 750, 1000};

const glm::vec4 kMapPanel{0.07f, 0.11f, 0.17f, 0.92f};
const glm::vec4 kPanelLight{0.14f, 0.2f, 0.3f, 0.95f};
using ui::palette::kGo;
using ui::palette::kGold;
using ui::palette::kMuted;
const glm::vec4 kWhite{1.0f};

// ---- [SECTION] The map world ----------------------------------------------------------------

void buildWorldLook(tl::Scene& s) {
    // These settings belong to the engine, not to the scene, so the values written here replace
    // whatever was set before.
    auto& settings = s.engine().system<tl::RenderSettings>();
    settings.fogMode = tl::RenderSettings::FogMode::Exponential;
    settings.fogDensity = 0.006f;
    settings.fogColor = {0.62f, 0.78f, 0.92f, 1.0f};
    settings.ambientLight = {0.42f, 0.45f, 0.5f, 1.0f};
    // The camera stands about 12 units from the row of buttons (9 up and 7.6 back), so 40 units
    // take in the row and the trees behind it, straight ahead of the camera.
    settings.shadowDistance = 40.0f;
    auto sky = tl::SkyMaterial::make();
    sky->name = "MapSky";
    sky->topColor = {0.3f, 0.55f, 0.9f, 1.0f};
    sky->horizonColor = {0.66f, 0.8f, 0.94f, 1.0f};
    sky->bottomColor = {0.4f, 0.5f, 0.4f, 1.0f};
    settings.skybox = sky;

    tl::GameObject* sun = s.createObject("Directional Light");
    sun->transform().setEulerAngles({55.0f, -35.0f, 0.0f});
    sun->addComponent<tl::Light>([](tl::Light& l) {
        l.color = {1.0f, 0.96f, 0.88f, 1.0f};
        l.intensity = 0.95f;
    });
}

/// A tree of the scenery: trunk and two crowns, in the painter.
void tree(models::MeshPainter& p, glm::vec3 at, float size) {
    // Every measure scales with `size`, from the foot up. At size 1 the trunk runs from 0 to 0.7,
    // the lower crown from 0.45 to 1.45 and the upper one from 0.99 to 1.71, so the parts overlap
    // and leave no gap.
    p.cylinder(at + glm::vec3(0, 0.35f * size, 0), 0.09f * size, 0.7f * size, 1, rgb(96, 66, 40),
               6);
    p.add(tl::MeshBuilder::sphere(0.5f * size, 8, 6), rgb(46, 128, 58),
          glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0.95f * size, 0)));
    p.add(tl::MeshBuilder::sphere(0.36f * size, 8, 6), rgb(62, 150, 70),
          glm::translate(glm::mat4(1.0f), at + glm::vec3(0.15f * size, 1.35f * size, 0)));
}

// Ground and river go into one mesh, trees and hills into another, because attachMesh takes its
// last argument once for a whole mesh and the two need different values.
void buildLand(tl::Scene& s) {
    using namespace models;
    ModelLibrary& library = ModelLibrary::of(s);
    MeshPainter land;
    // Centred 0.1 below zero and 0.2 thick, so the top of the land is y = 0, the height that
    // buttons, river and trees are placed from. It spans x from -47 to 103 and z from -26 to 54.
    land.box({28, -0.1f, 14}, {150, 0.2f, 80}, rgb(74, 128, 58));
    // A river winds behind the row of levels, with a sandy bank.
    auto riverZ = [](float x) { return 5.4f + 0.9f * std::sin(0.23f * x); };
    // 120 straight pieces of 0.8 units follow the sine from x = -20 to 76. The river's middle
    // stays between z = 4.5 and 6.3, so its bank, 1.5 to each side, comes no nearer than about z =
    // 3, just behind the furthest button rims.
    for (int i = 0; i < 120; ++i) {
        const float x0 = -20.0f + 0.8f * static_cast<float>(i), x1 = x0 + 0.8f;
        const glm::vec3 a(x0, 0, riverZ(x0)), b(x1, 0, riverZ(x1));
        const glm::vec3 d = b - a;
        // The boxes below are long in z, so each is moved to the middle of its piece and turned by
        // the angle from +z towards the next point.
        const glm::mat4 along = glm::rotate(glm::translate(glm::mat4(1.0f), 0.5f * (a + b)),
                                            std::atan2(d.x, d.z), {0, 1, 0});
        // The extra 0.1 makes neighbouring pieces overlap, so that no wedge of grass shows where
        // the river bends.
        const float length = glm::length(d) + 0.1f;
        land.add(tl::MeshBuilder::box({3.0f, 0.02f, length}), rgb(196, 182, 136),
                 glm::translate(along, {0, 0.005f, 0}));
        // The water's top lies at 0.03 and the sand's at 0.015, so the two don't fight for the
        // same depth. The water is 0.9 narrower, which leaves 0.45 of bank showing on each side.
        land.add(tl::MeshBuilder::box({2.1f, 0.02f, length}), rgb(58, 112, 170),
                 glm::translate(along, {0, 0.02f, 0}));
    }
    attachMesh(s, nullptr, "Land", land.finish("MapLand"), library.painted(), false);

    MeshPainter scenery;
    // Trees and small hills away from the buttons and the river, the same on every build.
    for (int i = 0; i < 52; ++i) {
        // Sines of the index stand in for random numbers: the trees look scattered, yet tree i
        // always lands on the same spot.
        const float x = -10.0f + 1.4f * static_cast<float>(i) + 0.5f * std::sin(1.7f * i);
        // At least 2.2 beyond the river's middle, so the trunks clear the bank, which reaches 1.5.
        const float far = riverZ(x) + 2.2f + 1.6f * std::abs(std::sin(0.9f * i));
        tree(scenery, {x, 0, far}, 1.0f + 0.35f * std::abs(std::cos(1.3f * i)));
        if (i % 2 == 0)
            tree(scenery, {x + 0.6f, 0, riverZ(x) + 5.0f + std::abs(std::sin(2.3f * i))}, 1.3f);
        // Every fourth step also puts a tree on the camera's side of the row, near z = -3.4 to
        // -3.8. At size 0.7 it stays low, and the buttons' centres come no nearer than z = -1.2.
        if (i % 4 == 1)
            tree(scenery, {x + 0.3f, 0, -3.4f - 0.4f * std::abs(std::sin(2.1f * i))}, 0.7f);
    }
    // Eleven flattened spheres, sunk so that their tops reach y = 1.6. Each is 5.4 wide to either
    // side of its centre and the centres are 7 apart, so neighbours merge into one ridge. The
    // scale is applied before the move, so the -0.8 is not shrunk.
    for (int i = 0; i < 11; ++i) {
        const float x = -4.0f + 7.0f * static_cast<float>(i);
        scenery.add(
            tl::MeshBuilder::sphere(3.0f, 14, 8), rgb(70, 120, 60),
            glm::scale(glm::translate(glm::mat4(1.0f), {x, -0.8f, 14.0f}), {1.8f, 0.8f, 1.0f}));
    }
    attachMesh(s, nullptr, "Scenery", scenery.finish("MapScenery"), library.painted());
}

// ---- [SECTION] Level buttons, their paths and the map train ---------------------------------

/// A flat five-pointed star lying on the ground, facing up.
tl::Mesh starMesh(float outer, float inner) {
    tl::Mesh m;
    // Vertex 0 is the centre of the fan; the ten rim points take indices 1 to 10, which the index
    // loop below relies on.
    m.positions.push_back({0, 0, 0});
    for (int k = 0; k < 10; ++k) {
        // Starts at 90 degrees, so the first point of the star looks towards +z, and goes on in
        // steps of 36 degrees. Even steps lie on the outer radius and odd ones on the inner.
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(k) / 5.0f;
        const float r = k % 2 == 0 ? outer : inner;
        m.positions.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    for (std::uint32_t k = 0; k < 10; ++k) {
        // The remainder closes the fan: at k = 9, a is 10 and b wraps round to 1.
        const std::uint32_t a = 1 + k, b = 1 + (k + 1) % 10;
        m.indices.insert(m.indices.end(), {0, b, a}); // clockwise seen from above
    }
    // One normal for each vertex, so this has to follow the last position added.
    m.normals.assign(m.positions.size(), {0, 1, 0});
    return m;
}

// The shackle's legs start at 0.32, inside the body that ends at 0.35, and run up into the middle
// of the top bar at 0.56, so the four boxes read as one solid lock.
tl::Mesh padlockMesh() {
    models::MeshPainter p;
    p.box({0, 0.18f, 0}, {0.44f, 0.34f, 0.16f}, rgb(230, 180, 60));
    p.box({-0.15f, 0.44f, 0}, {0.07f, 0.24f, 0.07f}, rgb(200, 200, 210));
    p.box({0.15f, 0.44f, 0}, {0.07f, 0.24f, 0.07f}, rgb(200, 200, 210));
    p.box({0, 0.56f, 0}, {0.37f, 0.07f, 0.07f}, rgb(200, 200, 210));
    // The keyhole is on the -z side, where the camera stands, and sticks out 0.015 in front of the
    // body; flush with it, the two faces would flicker.
    p.box({0, 0.16f, -0.085f}, {0.06f, 0.12f, 0.02f}, rgb(60, 40, 20));
    return p.mesh();
}

/// The point between two buttons' positions the track bends through, so paths wind.
std::vector<glm::vec3> pathPoints(glm::vec3 from, glm::vec3 to) {
    std::vector<glm::vec3> points;
    // The sideways bend grows with the distance in x. The first path covers 3.2 units, so its
    // middle point moves 0.384 in z.
    const glm::vec3 side(0, 0, (to.x - from.x) * 0.12f);
    // Seven points make six pieces. The sine is zero at both ends and largest at k = 3, so a path
    // starts and ends at the given positions, and consecutive paths join without a step.
    for (int k = 0; k <= 6; ++k) {
        const float t = static_cast<float>(k) / 6.0f;
        const glm::vec3 bend = std::sin(t * glm::pi<float>()) * side;
        points.push_back(glm::mix(from, to, t) + bend + glm::vec3(0, 0.12f, 0));
    }
    return points;
}

/// The track drawn along a path: sleepers and two rails, one mesh per path.
std::shared_ptr<tl::Mesh> trackAlong(const std::vector<glm::vec3>& points) {
    models::MeshPainter p;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        // Takes back 0.11 of the 0.12 that pathPoints lifts its points by, so the bed is centred
        // 0.01 above the ground while the points themselves stay higher.
        const glm::vec3 a = points[k] - glm::vec3(0, 0.11f, 0),
                        b = points[k + 1] - glm::vec3(0, 0.11f, 0);
        const glm::vec3 d = b - a;
        const float length = glm::length(d);
        // Two points at the same place give no direction to turn the piece to, and there is
        // nothing to draw between them.
        if (length < 1e-4f) continue;
        const float yaw = std::atan2(d.x, d.z);
        const glm::mat4 along =
            glm::rotate(glm::translate(glm::mat4(1.0f), 0.5f * (a + b)), yaw, {0, 1, 0});
        // Bed and rails run 0.02 past the length of the piece, which hides the joints where the
        // track bends.
        p.add(tl::MeshBuilder::box({0.5f, 0.03f, length + 0.02f}), rgb(150, 130, 105), along);
        for (float x : {-0.16f, 0.16f})
            p.add(tl::MeshBuilder::box({0.05f, 0.05f, length + 0.02f}), rgb(120, 124, 132),
                  glm::translate(along, {x, 0.03f, 0}));
        // One sleeper for each full 0.3 units, but at least one, then spread evenly over the
        // piece. A piece of 0.75 gets two, at z = -0.1875 and 0.1875 from its middle.
        const int sleepers = std::max(1, static_cast<int>(length / 0.3f));
        for (int i = 0; i < sleepers; ++i) {
            const float z = -0.5f * length + (static_cast<float>(i) + 0.5f) * length / sleepers;
            p.add(tl::MeshBuilder::box({0.5f, 0.03f, 0.09f}), rgb(110, 80, 55),
                  glm::translate(along, {0, 0.015f, z}));
        }
    }
    return p.finish("MapTrack");
}

// The parents of the buttons and of the paths. Both get their children in level order, so the nth
// path ends at the nth button; LevelSelection receives the two containers.
struct MapLevels {
    tl::GameObject* levels = nullptr;
    tl::GameObject* paths = nullptr;
};

// Makes one button and one path for each level. `objective` has to exist already, because each
// LevelButton is given a pointer to it; that is why the scene builds the pop-up before the levels.
MapLevels buildLevels(tl::Scene& s, tl::GameObject* objective) {
    using namespace models;
    ModelLibrary& library = ModelLibrary::of(s);
    // Disc, star and padlock are built once and shared by all the buttons. The disc is a wide rim
    // up to y = 0.12 with a narrower plate on it, whose top is at 0.22.
    auto disc = library.mesh("MapButton", [] {
        MeshPainter p;
        p.cylinder({0, 0.06f, 0}, kButtonRadius + 0.08f, 0.12f, 1, rgb(245, 245, 245), 32);
        p.cylinder({0, 0.16f, 0}, kButtonRadius, 0.12f, 1, rgb(255, 255, 255), 32);
        return p.mesh();
    });
    auto closedLook = tl::Material::make({0.45f, 0.52f, 0.62f, 1.0f});
    auto star = library.mesh("MapStar", [] { return starMesh(0.3f, 0.13f); });
    auto starLook = tl::Material::make(kGold);
    starLook->emission = {0.25f, 0.2f, 0.05f};
    auto lock = library.mesh("MapLock", padlockMesh);

    MapLevels out;
    out.levels = s.createObject("LevelContainer");
    out.paths = s.createObject("PathsContainer");
    // Level 1 has no button before it, so its path starts at a made-up position 3.2 to the left
    // and 0.8 nearer to the camera. The station is built round the same point.
    glm::vec3 previous = mapButtonPosition(1) - glm::vec3(3.2f, 0, 0.8f);
    MeshPainter stationPlate; // where the map train waits before level 1
    stationPlate.box(previous + glm::vec3(-0.6f, 0.05f, 0), {1.6f, 0.1f, 0.9f}, rgb(180, 170, 160));
    stationPlate.box(previous + glm::vec3(-0.6f, 0.5f, 0.35f), {1.4f, 0.06f, 0.5f},
                     rgb(190, 60, 50));
    attachMesh(s, nullptr, "StartStation", stationPlate.finish("MapStation"), library.painted());

    for (int level = 1; level <= kLevels; ++level) {
        const glm::vec3 at = mapButtonPosition(level);
        tl::GameObject* button =
            attachMesh(s, out.levels, "Level" + std::to_string(level), disc, closedLook);
        button->transform().setPosition(at);
        button->addComponent<tl::BoxCollider>([](tl::BoxCollider& c) {
            // A square box over a round disc, from 0.1 below the ground to 0.5 above it, so it
            // takes in the plate's top at 0.22 and the number at 0.3.
            c.size = {2 * kButtonRadius, 0.6f, 2 * kButtonRadius};
            c.center = {0, 0.2f, 0};
        });
        tl::GameObject* number = s.createObject("Number", button);
        number->transform().setLocalPosition({0, 0.3f, 0});
        // Lays the number flat on the disc, to be read from above.
        number->transform().setLocalEulerAngles({90, 0, 0});
        // Only size and colour are set here, not the digits; the text is handed to LevelButton as
        // LevelTex.
        auto* text = number->addComponent<tl::TextMesh>([](tl::TextMesh& t) {
            t.lineHeight = 0.8f;
            t.color = {0.1f, 0.12f, 0.16f, 1.0f};
        });
        tl::GameObject* padlock = attachMesh(s, button, "Lock", lock, library.painted());
        padlock->transform().setLocalPosition({0.5f, 0.25f, -0.5f});
        // Leans the lock's front, its -z side, upwards to meet the camera's steep view.
        padlock->transform().setLocalEulerAngles({35, 0, 0});
        padlock->transform().setLocalScale(glm::vec3(1.5f));
        std::vector<tl::Ref<tl::GameObject>> stars;
        for (int k = 0; k < 3; ++k) {
            tl::GameObject* mark =
                attachMesh(s, button, "Star" + std::to_string(k + 1), star, starLook, false);
            // The stars lie in front of the disc at x = -0.62, 0 and 0.62, the middle one 0.12
            // nearer to the camera, so the row curves. With an outer radius of 0.3 they don't
            // touch.
            mark->transform().setLocalPosition(
                {0.62f * static_cast<float>(k - 1), 0.25f, -1.05f + (k == 1 ? -0.12f : 0.0f)});
            stars.emplace_back(mark);
        }
        // The stars go in from left to right, so index 0 is Star1.
        button->addComponent<game::LevelButton>([&](game::LevelButton& b) {
            b.StarImages = stars;
            b.LockImg = padlock;
            b.LevelTex = text;
            b.Objective = objective;
        });

        tl::GameObject* path = s.createObject("Path" + std::to_string(level), out.paths);
        const std::vector<glm::vec3> points = pathPoints(previous, at);
        for (std::size_t k = 0; k < points.size(); ++k) {
            tl::GameObject* point = s.createObject("Point" + std::to_string(k), path);
            point->transform().setPosition(points[k]);
        }
        // Added after the points, so the first seven children of a path are its points and the
        // track is the last. Code that walks a path's children meets the track as well.
        attachMesh(s, path, "Track", trackAlong(points), library.painted(), false);
        // The next path starts where this button stands, so path n runs from button n - 1 to
        // button n.
        previous = at;
    }
    return out;
}

tl::GameObject* buildMapTrain(tl::Scene& s) {
    using namespace models;
    MeshPainter p; // forward is +z
    p.box({0, 0.28f, 0.05f}, {0.36f, 0.26f, 0.7f}, rgb(200, 40, 36));
    p.cylinder({0, 0.34f, 0.2f}, 0.15f, 0.45f, 2, rgb(40, 40, 46), 12);
    p.box({0, 0.42f, -0.2f}, {0.4f, 0.34f, 0.26f}, rgb(200, 40, 36));
    p.box({0, 0.61f, -0.2f}, {0.46f, 0.05f, 0.32f}, rgb(40, 40, 46));
    p.cylinder({0, 0.55f, 0.33f}, 0.05f, 0.18f, 1, rgb(40, 40, 46), 8);
    p.box({0, 0.12f, 0.05f}, {0.3f, 0.08f, 0.78f}, rgb(30, 30, 30));
    // One cylinder across the train serves for both wheels of an axle: 0.4 long against a frame
    // 0.3 wide, it shows 0.05 on each side. With a radius of 0.09 and its centre at 0.1, it all
    // but touches the ground.
    for (float z : {-0.2f, 0.05f, 0.3f})
        p.cylinder({0, 0.1f, z}, 0.09f, 0.4f, 0, rgb(230, 200, 60), 10);
    tl::GameObject* train =
        attachMesh(s, nullptr, "Train", p.finish("MapTrain"), ModelLibrary::of(s).painted());
    // Scales the whole model about its origin at ground level, so the wheels stay down. No
    // position is set here; the scene hands the train to LevelSelection.
    train->transform().setLocalScale(glm::vec3(1.3f));
    return train;
}

tl::Camera* buildMapCamera(tl::Scene& s) {
    tl::GameObject* o = s.createObject("MyCam");
    o->setTag("MainCamera");
    // Starts at the x of level 1, since mapButtonPosition(1) is also kCameraMinX. The target below
    // has the same x, so the view looks straight along +z and about 50 degrees down, without a
    // turn to the side.
    o->transform().setPosition({LevelSelection::kCameraMinX, kCameraHeight, kCameraBack});
    o->transform().lookAt({LevelSelection::kCameraMinX, 0.0f, 0.6f});
    return o->addComponent<tl::Camera>([](tl::Camera& c) {
        c.fieldOfView = 42.0f;
        c.farClip = 120.0f;
    });
}

// ---- [SECTION] The map page -----------------------------------------------------------------

struct MapPage {
    tl::GameObject* canvas = nullptr;
    tl::Text* countdownText = nullptr;
    tl::Button* back = nullptr;
    tl::Text* balance = nullptr;
};

// Lays out the page but binds no clicks: LevelSelection doesn't exist yet, so the Back button, the
// balance and the countdown text go back to the caller in MapPage.
MapPage buildPage(tl::Scene& s) {
    MapPage page;
    page.canvas = ui::canvas(s, "MapCanvas", 0);
    tl::Image* bar = ui::image(s, page.canvas, "TopBar", {0.5f, 1.0f}, {0, 0}, {1280, 96}, "",
                               {0.05f, 0.08f, 0.13f, 0.78f});
    // Parts that only show something are taken out of raycasts, here and below, so a finger on
    // them reaches what lies behind.
    bar->setRaycastTarget(false);
    // From edge to edge on any screen shape.
    auto* barRect = bar->gameObject().getComponent<tl::RectTransform>();
    barRect->setAnchors({0, 1}, {1, 1});
    // With the anchors at both edges the width is an addition to the screen's own, so 0 means the
    // full width. The vertical anchors coincide, so 96 is the real height.
    barRect->setSizeDelta({0, 96});
    page.back =
        ui::button(s, page.canvas, "BackButton", {0, 1}, {18, -14}, {132, 68}, "button", "Back");
    page.back->gameObject().getComponent<tl::Image>()->setColor({0.25f, 0.34f, 0.48f, 1.0f});
    ui::label(s, page.canvas, "Title", {0.5f, 1.0f}, {0, -10}, {600, 76}, "Select Level", 46,
              kWhite);
    tl::Image* coin = ui::image(s, page.canvas, "CoinIcon", {1, 1}, {-236, -24}, {48, 48}, "coin");
    coin->setRaycastTarget(false);
    page.balance =
        ui::label(s, page.canvas, "Balance", {1, 1}, {-24, -16}, {200, 64}, "0", 36, kGold);
    page.balance->setAlignment(tl::Text::Alignment::MiddleRight);

    tl::Image* gift =
        ui::image(s, page.canvas, "GiftTimer", {0, 0}, {18, 18}, {330, 64}, "panel", kMapPanel);
    gift->setRaycastTarget(false);
    ui::label(s, &gift->gameObject(), "GiftTimerCaption", {0, 0.5f}, {16, 0}, {200, 56},
              "Free gift in", 26, kMuted)
        ->setAlignment(tl::Text::Alignment::MiddleLeft);
    page.countdownText = ui::label(s, &gift->gameObject(), "TimerGui", {1, 0.5f}, {-16, 0},
                                   {110, 56}, "10:00", 30, kGold);
    page.countdownText->setAlignment(tl::Text::Alignment::MiddleRight);
    // On a backing of its own: the map under it is bright.
    tl::Image* hint =
        ui::image(s, page.canvas, "HintBack", {0.5f, 0}, {0, 18}, {560, 52}, "panel", kMapPanel);
    hint->setRaycastTarget(false);
    ui::label(s, &hint->gameObject(), "Hint", {0.5f, 0.5f}, {0, 0}, {540, 40},
              "Drag to scroll the map, tap a level to play", 22, kWhite);
    // Bottom right is the one corner without a control or the countdown.
    page.canvas->addComponent<game::NewBannerHandler>(
        [](game::NewBannerHandler& h) { h.bannerBottomRight = true; });
    return page;
}

// ---- [SECTION] The objective pop-up and the level table -------------------------------------

struct PopUpParts {
    tl::GameObject* objective = nullptr;
    tl::Button* play = nullptr;
    tl::Button* close = nullptr;
    tl::Button* left = nullptr;
    tl::Button* right = nullptr;
};

// A picture that can't be loaded is logged and comes back as null; the map is still built, with
// that place in LevelImages left empty.
std::shared_ptr<tl::Texture> loadPicture(tl::Scene& s, int number) {
    const std::string file = (dataDirectory() / levelPictureFile(number)).string();
    std::string error;
    auto texture = tl::loadImageFile(file, kMaxLevelPicturePixels, error);
    if (!texture) s.engine().log().error("Level picture " + std::to_string(number) + ": " + error);
    return texture;
}

/// A label and its value, one row of the objective's figures.
tl::Text* figure(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                 const std::string& caption, glm::vec2 at) {
    ui::label(s, parent, name + "Caption", {0, 1}, at, {150, 40}, caption, 24, kMuted)
        ->setAlignment(tl::Text::Alignment::MiddleLeft);
    // The value starts where its 150-wide caption ends: a caption at x = 440 puts it at 590 to
    // 840, inside the 860 panel. The dash stands until ObjectivePopUp writes a figure. Only the
    // value is returned, since the caption stays as it is.
    tl::Text* value =
        ui::label(s, parent, name, {0, 1}, at + glm::vec2(150, 0), {250, 40}, "-", 28, kWhite);
    value->setAlignment(tl::Text::Alignment::MiddleLeft);
    return value;
}

// Builds the pop-up and fills its ObjectivePopUp component, but leaves the buttons unbound,
// because the arrows belong to LevelSelection, which is created later. `table` may be null; it is
// read only during this call, and the component keeps copies.
PopUpParts buildObjectivePopUp(tl::Scene& s, tl::GameObject* parent, const LevelTable* table) {
    PopUpParts parts;
    // The pop-up waits switched off until the map opens it (two seconds in, or on a tap).
    parts.objective = ui::popUp(ui::group(s, parent, "Objective"));
    tl::GameObject* panelRoot = ui::group(s, parts.objective, "ObjPopup");
    // More than twice the width of the 1280 × 800 layout, so the shade also covers wider screens.
    // Unlike the decorations it stays in raycasts, which keeps taps from reaching the page behind.
    ui::image(s, panelRoot, "Dim", {0.5f, 0.5f}, {0, 0}, {2600, 1600}, "", {0, 0, 0, 0.55f});
    tl::Image* panel =
        ui::image(s, panelRoot, "Panel", {0.5f, 0.5f}, {0, -10}, {860, 620}, "panel", kMapPanel);
    tl::GameObject* p = &panel->gameObject();
    tl::Image* header =
        ui::image(s, p, "Header", {0.5f, 1}, {0, -14}, {820, 72}, "panel", kPanelLight);
    header->setRaycastTarget(false);
    tl::Text* title = ui::label(s, &header->gameObject(), "LevelText", {0.5f, 0.5f}, {0, 0},
                                {500, 64}, "Level", 44, kGold);

    // The picture with its frame, and the lock over it while the level is closed.
    tl::Image* frame =
        ui::image(s, p, "PictureFrame", {0, 1}, {30, -104}, {380, 226}, "", {0.9f, 0.9f, 0.9f, 1});
    frame->setRaycastTarget(false);
    // Six units smaller than the frame on each side, which is what makes the frame show as a
    // border. It is also what remains visible behind a picture that is missing.
    ui::image(s, &frame->gameObject(), "PictureBack", {0.5f, 0.5f}, {0, 0}, {368, 214}, "",
              {0.16f, 0.2f, 0.26f, 1})
        ->setRaycastTarget(false);
    tl::Image* picture =
        ui::image(s, &frame->gameObject(), "LvlImg", {0.5f, 0.5f}, {0, 0}, {368, 214}, "");
    picture->setRaycastTarget(false);
    // Created after the picture because later siblings lie on top. The group lets shade, icon and
    // text be switched together.
    tl::GameObject* lock = ui::group(s, &frame->gameObject(), "LockImage");
    ui::image(s, lock, "LockShade", {0.5f, 0.5f}, {0, 0}, {368, 214}, "", {0, 0, 0, 0.55f})
        ->setRaycastTarget(false);
    ui::image(s, lock, "LockIcon", {0.5f, 0.5f}, {0, 16}, {88, 88}, "lock")
        ->setRaycastTarget(false);
    ui::label(s, lock, "LockText", {0.5f, 0.5f}, {0, -60}, {340, 40}, "Finish the level before", 24,
              kWhite);

    tl::Text* time = figure(s, p, "TimeText", "Time", {440, -110});
    tl::Text* stops = figure(s, p, "StopsText", "Stops", {440, -160});
    tl::Text* from = figure(s, p, "StartStationText", "From", {440, -210});
    tl::Text* to = figure(s, p, "EndStationText", "To", {440, -260});
    // Station names are longer than the figures above them and have the same 250 units, so their
    // type is smaller.
    for (tl::Text* t : {from, to})
        t->setFontSize(24);

    // Star targets: one, two and three stars over the XP each needs.
    ui::label(s, p, "TargetsCaption", {0, 1}, {30, -392}, {300, 36}, "Star targets", 24, kMuted)
        ->setAlignment(tl::Text::Alignment::MiddleLeft);
    tl::Text* targets[3] = {};
    for (int k = 0; k < 3; ++k) {
        // The boxes start at x = 40, 310 and 580; each is 250 wide, so the last ends at 830,
        // within the panel's 860.
        const glm::vec2 at(40.0f + 270.0f * static_cast<float>(k), -432);
        tl::GameObject* box = &ui::image(s, p, "Target" + std::to_string(k + 1), {0, 1}, at,
                                         {250, 64}, "panel", kPanelLight)
                                   ->gameObject();
        box->getComponent<tl::Image>()->setRaycastTarget(false);
        // Box k shows k + 1 stars: the third one has them at x = 10, 44 and 78.
        for (int j = 0; j <= k; ++j)
            ui::image(s, box, "Star", {0, 0.5f}, {10.0f + 34.0f * static_cast<float>(j), 0},
                      {34, 34}, "star", kGold)
                ->setRaycastTarget(false);
        targets[k] = ui::label(s, box, "Star" + std::to_string(k + 1) + "Target", {1, 0.5f},
                               {-12, 0}, {130, 56}, "0XP", 28, kWhite);
        targets[k]->setAlignment(tl::Text::Alignment::MiddleRight);
    }

    // Where the level lies among the twenty: a bar with a thumb.
    tl::Image* bar = ui::image(s, p, "ScrollBG", {0, 1}, {48, -350}, {336, 12}, "slider_track",
                               {0.25f, 0.3f, 0.38f, 1});
    bar->setRaycastTarget(false);
    // A child of the bar, anchored at its left end, so its x offset counts along the bar from the
    // first level's end.
    tl::Image* thumb = ui::image(s, &bar->gameObject(), "ScrollThumb", {0, 0.5f}, {0, 0}, {30, 30},
                                 "slider_handle", kGold);
    thumb->setRaycastTarget(false);
    ui::label(s, p, "ScrollFirst", {0, 1}, {18, -341}, {28, 30}, "1", 20, kMuted);
    // Fixed text: it has to be changed together with LevelSelection::kMapLevels.
    ui::label(s, p, "ScrollLast", {0, 1}, {388, -341}, {40, 30}, "20", 20, kMuted);

    parts.play = ui::button(s, p, "PlayButton", {1, 1}, {-40, -300}, {250, 84}, "button", "Play");
    parts.play->gameObject().getComponent<tl::Image>()->setColor(kGo);
    // Makes Play the button that the confirm key presses while the pop-up is open.
    ui::mainButton(parts.play);
    parts.close = ui::button(s, p, "CloseButton", {1, 1}, {12, 12}, {64, 64}, "close");
    // The arrows hang on the root, not on the panel, because they stand beside it: the panel
    // reaches 430 from the middle and the arrows begin at 464.
    parts.left =
        ui::button(s, panelRoot, "LeftArrow", {0.5f, 0.5f}, {-500, -10}, {72, 72}, "arrow_left");
    parts.right =
        ui::button(s, panelRoot, "RightArrow", {0.5f, 0.5f}, {500, -10}, {72, 72}, "arrow_right");
    ui::label(s, p, "Hint", {0, 0}, {40, 40}, {380, 40}, "Stop at every station on time", 22,
              kMuted)
        ->setAlignment(tl::Text::Alignment::MiddleLeft);

    parts.objective->addComponent<game::ObjectivePopUp>([&](game::ObjectivePopUp& o) {
        if (table)
            for (const LevelEntry& e : table->entries) {
                // The lists run in parallel: index 0 is level 1 in each, because the table is in
                // level order. A field added here must be pushed for every entry, or the later
                // levels would read a neighbour's value. Without a table the lists stay empty.
                o.TotalTime.push_back(e.TotalTime);
                o.TotalStops.push_back(e.TotalStops);
                o.maxXP.push_back(e.maxXP);
                o.startStations.push_back(e.startStation);
                o.EndStations.push_back(e.endStation);
            }
        // Picture files count from 1 and the array from 0.
        for (int k = 0; k < 3; ++k)
            o.LevelImages[static_cast<std::size_t>(k)] = loadPicture(s, k + 1);
        o.StartStationText = from;
        o.EndStationText = to;
        o.LevelText = title;
        o.Star1Target = targets[0];
        o.Star2Target = targets[1];
        o.Star3Target = targets[2];
        o.StopsText = stops;
        o.TimeText = time;
        o.LvlImg = picture;
        // Child is the panel alone, while ObjPopup below is the root that also holds the shade and
        // the arrows.
        o.Child = p;
        o.ScrollBG = bar;
        o.ScrollThumb = thumb;
        o.LockImage = lock;
        o.playbtn = parts.play->gameObject().getComponent<tl::Image>();
        o.scrollingBar = &bar->gameObject();
        o.ObjPopup = panelRoot;
    });
    return parts;
}

// ---- [SECTION] The free gift ----------------------------------------------------------------

struct GiftParts {
    tl::GameObject* panel = nullptr;
    tl::Button* claim = nullptr;
    tl::GameObject* child = nullptr;
};

// Returns the panel, the coin and the claim button, because LevelSelection runs the gift: it needs
// the three objects, and the click is bound once it exists.
GiftParts buildFreeGift(tl::Scene& s) {
    GiftParts parts;
    tl::GameObject* canvas = ui::canvas(s, "FreeGiftCanvas", 5);
    parts.panel = ui::popUp(ui::group(s, canvas, "FreeGift"));
    ui::image(s, parts.panel, "Dim", {0.5f, 0.5f}, {0, 0}, {2600, 1600}, "", {0, 0, 0, 0.6f});
    tl::GameObject* box = &ui::image(s, parts.panel, "GiftPanel", {0.5f, 0.5f}, {0, 0}, {560, 420},
                                     "panel", kMapPanel)
                               ->gameObject();
    ui::label(s, box, "GiftTitle", {0.5f, 1}, {0, -20}, {500, 64}, "Free gift!", 48, kGold);
    parts.child = &ui::image(s, box, "FreeGiftChild", {0.5f, 0.5f}, {0, 20}, {150, 150}, "coin")
                       ->gameObject();
    // Fixed text: the scene passes no amount on, so this label doesn't follow a change of the sum
    // made elsewhere.
    ui::label(s, box, "GiftAmount", {0.5f, 0.5f}, {0, -80}, {400, 50}, "500 coins", 36, kWhite);
    parts.claim = ui::mainButton(
        ui::button(s, box, "freeClaim", {0.5f, 0}, {0, 30}, {240, 84}, "button", "Claim"));
    parts.claim->gameObject().getComponent<tl::Image>()->setColor(kGo);
    // Only the panel is switched off, not its canvas, so whoever holds the panel can show it with
    // one call.
    parts.panel->setActive(false);
    return parts;
}

// ---- [SECTION] The seven-day reward board ---------------------------------------------------

void buildRewardBoard(tl::Scene& s) {
    // Unlike the gift, the board returns nothing: the component that runs it sits on the board
    // itself, so the claim button is bound right here. The board is left switched on.
    tl::GameObject* canvas = ui::canvas(s, "RewardCanvas", 4);
    tl::GameObject* board = ui::popUp(ui::group(s, canvas, "DailyReward"));
    ui::image(s, board, "Dim", {0.5f, 0.5f}, {0, 0}, {2600, 1600}, "", {0, 0, 0, 0.6f});
    tl::GameObject* panel =
        &ui::image(s, board, "RewardPanel", {0.5f, 0.5f}, {0, 0}, {1120, 520}, "panel", kMapPanel)
             ->gameObject();
    ui::label(s, panel, "RewardTitle", {0.5f, 1}, {0, -18}, {800, 64}, "Daily reward", 48, kGold);
    ui::label(s, panel, "RewardHint", {0.5f, 1}, {0, -80}, {900, 40},
              "Come back every day for bigger rewards", 26, kMuted);

    // Three parallel lists with one element for each day, day 1 at index 0, in step with
    // kRewardCoins.
    std::vector<tl::Ref<tl::Image>> tiles, todaySpots, checkSpots;
    for (int day = 1; day <= 7; ++day) {
        // The tiles' centres run from x = -450 for day 1 to 450 for day 7. At 136 wide and 150
        // apart they leave gaps of 14.
        const glm::vec2 at(-450.0f + 150.0f * static_cast<float>(day - 1), 10);
        tl::Image* tile = ui::image(s, panel, "Day" + std::to_string(day), {0.5f, 0.5f}, at,
                                    {136, 190}, "panel", {0.2f, 0.28f, 0.4f, 0.45f});
        tile->setRaycastTarget(false);
        tl::GameObject* t = &tile->gameObject();
        ui::label(s, t, "DayText", {0.5f, 1}, {0, -8}, {130, 40}, "Day " + std::to_string(day), 26,
                  kWhite);
        ui::image(s, t, "Coin", {0.5f, 0.5f}, {0, 6}, {64, 64}, "coin")->setRaycastTarget(false);
        // The labels and the component's totalcoinsadded read the same list, so they can't
        // disagree. It must hold at least seven values, as day 7 reads index 6.
        ui::label(s, t, "Coins", {0.5f, 0}, {0, 10}, {130, 40},
                  std::to_string(kRewardCoins[static_cast<std::size_t>(day - 1)]), 28, kGold);
        tiles.emplace_back(tile);
        // Makes an unseen image that only marks a position. It is a child of the panel, not of the
        // tile, and is anchored like the highlight and the check mark, so its position means the
        // same for them.
        auto spot = [&](const std::string& name, glm::vec2 offset) {
            tl::Image* marker = ui::image(s, panel, name + std::to_string(day), {0.5f, 0.5f},
                                          at + offset, {10, 10}, "", glm::vec4(0.0f));
            marker->setRaycastTarget(false);
            return marker;
        };
        todaySpots.emplace_back(spot("TodayPos", {0, 0}));
        // Up and to the right of the tile's centre: the check mark, 56 wide, then ends just at the
        // tile's right edge (40 + 28 = 68).
        checkSpots.emplace_back(spot("CheckPos", {40, 60}));
    }
    // Begins on day 1's tile and is 7 units larger all round. It is created after the tiles and
    // lies over them, so it has to be translucent for the day and the coins to show through.
    tl::Image* today = ui::image(s, panel, "Today", {0.5f, 0.5f}, {-450, 10}, {150, 204}, "panel",
                                 {1.0f, 0.82f, 0.25f, 0.35f});
    today->setRaycastTarget(false);
    tl::Image* check =
        ui::image(s, panel, "CheckMark", {0.5f, 0.5f}, {-2000, 0}, {56, 56}, "button", kGo);
    check->setRaycastTarget(false);
    check->gameObject().setActive(false); // until a claim puts it on the day's tile
    ui::label(s, &check->gameObject(), "Tick", {0.5f, 0.5f}, {0, 0}, {56, 56}, "\u2713", 40,
              kWhite);
    // The board's own counter, on a line of its own between the tiles and the claim button.
    tl::Text* counter = ui::label(s, panel, "RewardCoinsText", {0.5f, 0}, {0, 122}, {600, 40},
                                  "Reward coins: 0", 28, kGold);
    tl::Button* claim = ui::mainButton(
        ui::button(s, panel, "ClaimButton", {0.5f, 0}, {0, 30}, {260, 84}, "button", "Claim"));
    // Colours the button green like the other buttons that go ahead.
    claim->gameObject().getComponent<tl::Image>()->setColor(kGo);
    auto* reward = board->addComponent<game::DailyRewardNew1>([&](game::DailyRewardNew1& r) {
        r.daytex = tiles;
        r.TodayPos = todaySpots;
        r.CheckPos = checkSpots;
        r.today = today;
        r.checkMark = check;
        r.totalcoinsadded = kRewardCoins;
        r.RewardCoinsText = counter;
    });
    claim->addOnClick(*reward, "ClaimBtn");
}

} // namespace

// Spreads the buttons evenly in x, level 1 at kCameraMinX and the last level at kCameraMaxX, and
// weaves them in z between -1.2 and 2.0. Level 1 has i = 0 and z = 0.4; level 2 has z = 1.6 ×
// sin(1.15) + 0.4, about 1.86. The level is not clamped.
glm::vec3 mapButtonPosition(int level) {
    const float step = (LevelSelection::kCameraMaxX - LevelSelection::kCameraMinX) /
                       static_cast<float>(kLevels - 1);
    const float i = static_cast<float>(level - 1);
    return {LevelSelection::kCameraMinX + step * i, 0.0f, 1.6f * std::sin(1.15f * i) + 0.4f};
}

// ---- [SECTION] The scene --------------------------------------------------------------------

void buildLevelSelectionScene(tl::Scene& s) {
    DataErrors errors;
    const std::optional<LevelTable> table = loadShippedLevelTable(errors);
    // A failed table is logged and the map goes on: the buttons need no table, and the pop-up is
    // given a null one.
    if (!table) s.engine().log().error("The level map has no level table:\n" + errors.text());

    buildWorldLook(s);
    buildLand(s);
    tl::Camera* camera = buildMapCamera(s);
    MapPage page = buildPage(s);
    // Before the objective pop-up, so that its shade covers the button as it covers the page.
    settingsButton(s, page.canvas, "SettingsButton", {0, 1}, {164, -14}, {190, 68}, "Settings",
                   addSettingsPage(s));
    // A friend's run, pasted from the clipboard, plays in a replay of its own.
    tl::Button* paste = ui::button(s, page.canvas, "PasteCodeButton", {0, 1}, {20, -96}, {334, 60},
                                   "button", "Watch run code");
    paste->gameObject().getComponent<tl::Image>()->setColor(ui::palette::kQuiet);
    paste->addOnClick(*paste->gameObject().addComponent<game::RunCodePaste>(), "PasteCode");
    // The pointer leads into the local `table`, which is enough because the pop-up copies what it
    // needs before the call returns.
    PopUpParts popUp = buildObjectivePopUp(s, page.canvas, table ? &*table : nullptr);
    popUp.objective->setActive(false);
    MapLevels levels = buildLevels(s, popUp.objective);
    tl::GameObject* train = buildMapTrain(s);
    GiftParts gift = buildFreeGift(s);
    buildRewardBoard(s);

    // One countdown lives for the run; the copy here hands it this page's text when one
    // already runs.
    s.createObject("FreeGiftCountDown")
        ->addComponent<game::FreeGiftCountDown>([&](game::FreeGiftCountDown& c) {
            c.TimerGui = page.countdownText;
            // Ten minutes, to match the "10:00" that buildPage puts in the label at the start.
            c.Minutes = 10.0f;
            c.Seconds = 0.0f;
        });

    // Comes after the world, the page and the pop-ups because it is handed parts of each; the
    // clicks that call it can be bound only from here on.
    tl::GameObject* map = s.createObject("LevelSelection");
    auto* selection = map->addComponent<LevelSelection>([&](LevelSelection& m) {
        m.LevelContainer = levels.levels;
        m.PathsContainer = levels.paths;
        m.Train = train;
        m.MyCam = camera;
        m.freeClaim = &gift.claim->gameObject();
        m.FreeGift = gift.panel;
        m.FreeGiftChild = gift.child;
        m.Objective = popUp.objective;
    });
    // Gets no reference to set: it is placed on the very object that carries the balance text.
    page.balance->gameObject().addComponent<game::BalanceLabel>();
    page.back->addOnClick(*selection, "Back");
    gift.claim->addOnClick(*selection, "ClaimFreeGift");
    // buildObjectivePopUp put this component on the pop-up, so the lookup finds it even though the
    // object is switched off.
    auto* objective = popUp.objective->getComponent<game::ObjectivePopUp>();
    // Play and Close go to the pop-up, the arrows to LevelSelection. The methods are named as
    // text, so each name must match the class exactly, "GotoLeve" included; the compiler doesn't
    // check it.
    popUp.play->addOnClick(*objective, "GotoLeve");
    popUp.close->addOnClick(*objective, "CloseObj");
    popUp.left->addOnClick(*selection, "Goleft");
    popUp.right->addOnClick(*selection, "GoRight");
    addExitPopUp(s);
}

} // namespace content
