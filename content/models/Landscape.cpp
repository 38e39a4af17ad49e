#include "content/models/Landscape.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <set>
#include <unordered_map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/TrafficPlaces.h"
#include "content/models/Landform.h"
#include "content/models/ModelKit.h"
#include "engine/base/Random.h"
#include "engine/base/SideBySide.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/frontend/PlayerSettings.h"

// Index of this file:
// [SECTION] Clearings and the ground's paint
// [SECTION] Trees and houses
// [SECTION] The level's landform, planned on a worker, then built

namespace content::models {

namespace {

constexpr float kTile = 160.0f;         // metres per side of a terrain tile
constexpr int kTileCells = 20;          // cells per side of a tile
constexpr float kLandReach = 520.0f;    // metres of land either side of the line
constexpr float kRoadOffset = 17.0f;    // the village road, right of the line
constexpr float kVillageReach = 260.0f; // metres of road either side of a station

// [SECTION] Clearings and the ground's paint

struct Clearing {
    glm::vec2 at;
    float radius;
};

// The places kept clear of houses and trees, by square cells: a clearing is listed in every
// cell its circle's bounds touch, so a point is tested only against the clearings of its own
// cell, with the same test as against them all.
class Clearings {
  public:
    void add(Clearing c) {
        const glm::ivec2 lo = cellOf(c.at - c.radius), hi = cellOf(c.at + c.radius);
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x)
                m_cells[key({x, y})].push_back(c);
    }
    bool contain(glm::vec2 p) const {
        const auto it = m_cells.find(key(cellOf(p)));
        if (it == m_cells.end()) return false;
        for (const Clearing& c : it->second)
            if (glm::length(p - c.at) < c.radius) return true;
        return false;
    }

  private:
    static constexpr float kCell = 32.0f;
    static glm::ivec2 cellOf(glm::vec2 p) { return glm::ivec2(glm::floor(p / kCell)); }
    static std::uint64_t key(glm::ivec2 c) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
               static_cast<std::uint32_t>(c.y);
    }
    std::unordered_map<std::uint64_t, std::vector<Clearing>> m_cells;
};

// The colours of a country's ground: grass near the line and on the hills, dry patches, and
// for farmland the crops of its fields.
struct GroundPaint {
    glm::vec3 low, high, dry;
    bool fields = false;
    bool snow = false;
    float seaLevel = 0.0f;
    bool sea = false;
};

GroundPaint groundPaintOf(const SceneryDef& scenery, bool snow, const Landform& land) {
    GroundPaint g{rgb(86, 128, 58), rgb(128, 146, 72), rgb(150, 150, 92)};
    switch (scenery.country) {
    case Country::Meadows:
        break;
    case Country::Farmland:
        g = {rgb(98, 136, 60), rgb(122, 140, 70), rgb(176, 160, 88), true};
        break;
    case Country::Woods:
        g = {rgb(64, 106, 48), rgb(84, 118, 56), rgb(110, 112, 64)};
        break;
    case Country::Moor:
        g = {rgb(110, 112, 64), rgb(112, 84, 92), rgb(138, 116, 76)};
        break;
    case Country::Coast:
        g = {rgb(104, 138, 70), rgb(132, 148, 86), rgb(170, 162, 112)};
        break;
    case Country::Town:
        g = {rgb(92, 138, 62), rgb(112, 142, 70), rgb(132, 140, 86)};
        break;
    }
    if (scenery.ground) {
        g.low = *scenery.ground;
        g.high = glm::min(*scenery.ground * 1.15f, glm::vec3(1.0f));
        g.dry = glm::mix(*scenery.ground, rgb(160, 150, 100), 0.5f);
    }
    g.snow = snow;
    g.sea = land.hasSea();
    g.seaLevel = land.seaLevel();
    return g;
}

glm::vec3 groundColour(const GroundPaint& g, float x, float z, float height, float hilliness,
                       float wobble) {
    if (g.snow) return glm::mix(rgb(222, 228, 236), rgb(245, 247, 250), wobble);
    if (g.sea && height < g.seaLevel + 1.6f)
        return glm::mix(rgb(196, 182, 140), rgb(214, 202, 160), wobble);
    glm::vec3 c =
        glm::mix(glm::mix(g.low, g.high, glm::clamp(hilliness, 0.0f, 1.0f)), g.dry, 0.25f * wobble);
    if (g.fields) {
        // A patchwork of fields some 70 m across: pasture, ripe wheat, fresh ploughing.
        const int fx = static_cast<int>(std::floor(x / 70.0f)),
                  fz = static_cast<int>(std::floor(z / 55.0f));
        const int crop = ((fx * 73856093) ^ (fz * 19349663)) & 3;
        if (crop == 1) c = glm::mix(rgb(196, 170, 84), rgb(210, 186, 100), wobble);
        if (crop == 2) c = glm::mix(rgb(120, 92, 62), rgb(134, 104, 70), wobble);
    }
    return c;
}

// The sea over a tile whose ground dips below the water somewhere.
void addWater(tl::Scene& s, tl::GameObject* parent, const Landform& land, glm::vec2 origin) {
    ModelLibrary& library = ModelLibrary::of(s);
    auto mesh = library.mesh("SeaTile", [] {
        return tl::MeshBuilder::grid({kTile, kTile}, {1, 1});
    });
    auto water = library.material(
        "Sea", [] { return tl::Material::make(glm::vec4(rgb(46, 96, 128), 1.0f)); });
    tl::GameObject* o = attachMesh(s, parent, "Sea", mesh, water, false);
    o->transform().setPosition({origin.x, land.seaLevel(), origin.y});
}

struct TerrainTile {
    glm::vec2 origin{0.0f}; // the tile's centre on the ground
    tl::Mesh mesh;
    bool wet = false; // whether the ground dips below the sea somewhere on it
};

TerrainTile makeTerrainTile(const Landform& land, const GroundPaint& paint, int tx, int tz) {
    // Samples of the land on the tile's vertices and one ring beyond, so the grid's normals,
    // which look half a cell either way, come out the same on both sides of a tile's edge.
    constexpr float kStep = kTile / kTileCells;
    constexpr int kSide = kTileCells + 3;
    std::vector<Landform::Sample> lattice(static_cast<std::size_t>(kSide * kSide));
    const auto sampleAt = [&](int i, int j) -> const Landform::Sample& {
        return lattice[static_cast<std::size_t>(std::clamp(j, 0, kSide - 1) * kSide +
                                                std::clamp(i, 0, kSide - 1))];
    };
    const auto latticeHeight = [&](float x, float z) {
        const float fx = (x + kTile / 2.0f) / kStep + 1.0f, fz = (z + kTile / 2.0f) / kStep + 1.0f;
        const int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fz));
        const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
        const float low = glm::mix(sampleAt(i, j).height, sampleAt(i + 1, j).height, u);
        const float high = glm::mix(sampleAt(i, j + 1).height, sampleAt(i + 1, j + 1).height, u);
        return glm::mix(low, high, v);
    };
    TerrainTile tile;
    tile.origin =
        glm::vec2((static_cast<float>(tx) + 0.5f) * kTile, (static_cast<float>(tz) + 0.5f) * kTile);
    const glm::vec2 origin = tile.origin;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            lattice[static_cast<std::size_t>(j * kSide + i)] =
                land.sample(origin.x - kTile / 2.0f + static_cast<float>(i - 1) * kStep,
                            origin.y - kTile / 2.0f + static_cast<float>(j - 1) * kStep);
    tl::Mesh grid = tl::MeshBuilder::grid({kTile, kTile}, {kTileCells, kTileCells}, latticeHeight);
    grid.colors.clear();
    for (const glm::vec3& v : grid.positions) {
        const float x = origin.x + v.x, z = origin.y + v.z;
        const float wobble = 0.5f + 0.5f * std::sin(x * 0.09f) * std::cos(z * 0.07f);
        const int i = static_cast<int>(std::lround((v.x + kTile / 2.0f) / kStep)) + 1;
        const int j = static_cast<int>(std::lround((v.z + kTile / 2.0f) / kStep)) + 1;
        const Landform::Sample& at = sampleAt(i, j);
        grid.colors.push_back(
            glm::vec4(groundColour(paint, x, z, at.height, at.distance / 240.0f, wobble), 1.0f));
    }
    grid.markChanged();
    tile.mesh = std::move(grid);
    tile.wet = std::any_of(lattice.begin(), lattice.end(),
                           [&](const Landform::Sample& a) { return a.height < land.seaLevel(); });
    return tile;
}

// The tiles along the whole line, each a pure function of the land and its place: they are
// made side by side on worker threads (the same meshes in whatever order), in the order of
// their places.
std::vector<TerrainTile> makeTerrain(const Landform& land, const GroundPaint& paint) {
    std::set<std::pair<int, int>> tiles;
    const int reach = static_cast<int>(std::ceil(kLandReach / kTile));
    for (const glm::vec3& p : land.line()) {
        const int tx = static_cast<int>(std::floor(p.x / kTile)),
                  tz = static_cast<int>(std::floor(p.z / kTile));
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx) {
                const glm::vec2 centre((static_cast<float>(tx + dx) + 0.5f) * kTile,
                                       (static_cast<float>(tz + dz) + 0.5f) * kTile);
                if (glm::length(centre - glm::vec2(p.x, p.z)) < kLandReach + kTile * 0.5f)
                    tiles.insert({tx + dx, tz + dz});
            }
    }
    const std::vector<std::pair<int, int>> places(tiles.begin(), tiles.end());
    return tl::makeSideBySide<TerrainTile>(places.size(), [&](std::size_t i) {
        return makeTerrainTile(land, paint, places[i].first, places[i].second);
    });
}

// [SECTION] Trees and houses

tl::Mesh pineMesh(bool snow) {
    MeshPainter p;
    p.cylinder({0, 0.8f, 0}, 0.18f, 1.6f, 1, rgb(92, 64, 40), 6);
    const glm::vec3 needles = snow ? rgb(70, 96, 80) : rgb(38, 84, 44);
    for (int i = 0; i < 3; ++i) {
        const float w = 3.6f - 0.9f * static_cast<float>(i);
        tl::Mesh cone = loft({{0.0f, w, w, -w / 2, 1.0f},
                              {2.6f - 0.4f * static_cast<float>(i), 0.08f, 0.08f, -0.04f, 1.0f}},
                             9);
        // A loft runs along z: stand it up.
        glm::mat4 t = glm::translate(glm::mat4(1.0f), {0, 1.2f + 1.4f * static_cast<float>(i), 0});
        t = glm::rotate(t, -glm::half_pi<float>(), glm::vec3(1, 0, 0));
        p.add(std::move(cone), needles * (1.0f + 0.1f * static_cast<float>(i)), t);
    }
    return std::move(p.mesh());
}

tl::Mesh broadleafMesh(bool snow) {
    MeshPainter p;
    p.cylinder({0, 1.3f, 0}, 0.22f, 2.6f, 1, rgb(96, 70, 48), 6);
    const glm::vec3 leaves = snow ? rgb(200, 206, 212) : rgb(62, 112, 48);
    p.add(tl::MeshBuilder::sphere(2.2f, 8, 5), leaves,
          glm::scale(glm::translate(glm::mat4(1.0f), {0, 4.2f, 0}), {1, 0.85f, 1}));
    p.add(tl::MeshBuilder::sphere(1.5f, 6, 4), leaves * 1.12f,
          glm::translate(glm::mat4(1.0f), {0.9f, 5.3f, 0.4f}));
    return std::move(p.mesh());
}

struct HouseStyle {
    glm::vec3 walls, roof;
    glm::vec3 size;
};

tl::Mesh houseMesh(const HouseStyle& h) {
    MeshPainter p;
    const glm::vec3 size = h.size;
    p.box({0, size.y / 2.0f - 0.5f, 0}, {size.x, size.y + 1.0f, size.z}, h.walls);
    // Gabled roof: a prism along z.
    const float rise = size.x * 0.45f;
    const std::vector<glm::vec2> gable{
        {-size.x / 2 - 0.4f, 0.0f}, {0.0f, rise}, {size.x / 2 + 0.4f, 0.0f}};
    const std::vector<glm::vec3> along{{0, size.y, -size.z / 2 - 0.4f},
                                       {0, size.y, size.z / 2 + 0.4f}};
    tl::ExtrudeOptions closed;
    closed.closedProfile = true;
    closed.caps = true;
    p.add(tl::MeshBuilder::extrude(gable, along, closed), h.roof);
    // Windows and a door on both long sides, a chimney.
    const glm::vec3 glass = rgb(52, 62, 76);
    for (float side : {-1.0f, 1.0f}) {
        for (float z = -size.z / 2 + 1.6f; z < size.z / 2 - 1.0f; z += 2.6f) {
            p.box({side * (size.x / 2 + 0.02f), 1.5f, z}, {0.06f, 1.1f, 1.0f}, glass);
            if (size.y > 4.5f)
                p.box({side * (size.x / 2 + 0.02f), 4.3f, z}, {0.06f, 1.1f, 1.0f}, glass);
        }
        p.box({side * (size.x / 2 + 0.03f), 1.05f, 0.0f}, {0.06f, 2.1f, 1.0f}, rgb(90, 52, 36));
    }
    p.box({size.x * 0.2f, size.y + rise * 0.7f, size.z * 0.25f}, {0.6f, rise, 0.6f},
          rgb(120, 70, 60));
    return std::move(p.mesh());
}

const HouseStyle kHouses[] = {
    {rgb(226, 214, 190), rgb(150, 62, 46), {6.5f, 3.2f, 8.0f}},
    {rgb(200, 190, 170), rgb(70, 72, 80), {7.5f, 5.6f, 9.5f}},
    {rgb(176, 112, 84), rgb(96, 52, 40), {6.0f, 3.0f, 7.0f}},
    {rgb(236, 232, 222), rgb(60, 84, 110), {8.0f, 5.8f, 11.0f}},
    {rgb(214, 196, 150), rgb(132, 70, 52), {5.5f, 3.0f, 6.5f}},
};

// [SECTION] The level's landform, planned on a worker, then built

glm::quat facing(glm::vec3 dir) {
    return glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0));
}

} // namespace

Landform levelLandform(const RouteDef& route, const std::vector<glm::vec3>& trackLine) {
    const RoutePath path = RoutePath::build(route.origin, route.heading, route.track);
    return Landform(trackLine, landSeed(route.level),
                    {static_cast<float>(route.scenery.hills), route.scenery.seaSide},
                    trafficBedLines(route.traffic, path));
}

struct LandscapePlan::Plan {
    Landform land;
    GroundPaint paint;
    std::vector<TerrainTile> tiles;
    struct House {
        int style;
        glm::vec3 position;
        glm::quat rotation;
    };
    // A station's road (at least two points) and the houses along it.
    struct Village {
        tl::Mesh road, roadLine;
        std::vector<House> houses;
    };
    std::vector<Village> villages;
    struct Tree {
        bool pine;
        glm::vec3 position;
        glm::quat rotation;
        float size;
    };
    std::vector<Tree> trees;
};

namespace {

// Where everything of the landscape goes, drawn from the level's seed in one order; nothing
// here touches a scene, so it runs on a worker.
std::unique_ptr<LandscapePlan::Plan> planLandscape(const RouteDef& route, const RoutePath& path,
                                                   const std::vector<glm::vec3>& trackLine,
                                                   float treeShare) {
    using Plan = LandscapePlan::Plan;
    const std::uint32_t seed = landSeed(route.level);
    const SceneryDef& scenery = route.scenery;
    Landform land = levelLandform(route, trackLine);
    const GroundPaint paint = groundPaintOf(scenery, route.isSnow, land);
    std::vector<TerrainTile> tiles = makeTerrain(land, paint);
    auto plan = std::make_unique<Plan>(Plan{std::move(land), paint, std::move(tiles), {}, {}});
    const Landform& ground = plan->land;

    // Stations and their villages: the platforms, building and yard are kept clear, the road
    // runs beside the line there and the houses stand along it.
    Clearings clear;
    std::vector<std::pair<double, double>> villages;
    for (const StationDef& st : route.stations) {
        for (double d = st.at - st.platformLength - 10.0; d <= st.at + 15.0; d += 8.0) {
            const glm::vec3 p = path.positionAt(d) - path.rightAt(d) * 9.0f;
            clear.add({{p.x, p.z}, 12.0f});
        }
        // A built-up country's roads reach further out of the station; an empty one's less far.
        const double reach = kVillageReach * (0.5 + 0.5 * scenery.houses);
        villages.push_back(
            {st.at - st.platformLength / 2.0 - reach, st.at - st.platformLength / 2.0 + reach});
    }
    tl::Random random(seed);
    for (const auto& [from, to] : villages) {
        std::vector<glm::vec3> roadLine;
        for (double d = std::max(0.0, from); d <= std::min(path.length(), to); d += 8.0) {
            const glm::vec3 p = path.positionAt(d) + path.rightAt(d) * kRoadOffset;
            roadLine.push_back({p.x, ground.heightAt(p.x, p.z) + 0.06f, p.z});
            clear.add({{p.x, p.z}, 6.0f});
        }
        if (roadLine.size() < 2) continue;
        const std::vector<glm::vec2> road{{-3.0f, 0.0f}, {3.0f, 0.0f}};
        const std::vector<glm::vec2> paintLine{{-0.08f, 0.01f}, {0.08f, 0.01f}};
        Plan::Village& village =
            plan->villages.emplace_back(Plan::Village{tl::MeshBuilder::extrude(road, roadLine),
                                                      tl::MeshBuilder::extrude(paintLine, roadLine),
                                                      {}});
        // Houses on the far side of the road, facing it; a town has a second row behind them.
        if (scenery.houses <= 0.0) continue;
        const int rows = scenery.houses >= 2.0 ? 2 : 1;
        const float density = static_cast<float>(std::min(scenery.houses, 1.6));
        for (int row = 0; row < rows; ++row)
            for (double d = std::max(0.0, from); d <= std::min(path.length(), to);
                 d += random.range(16.0f, 30.0f) / density) {
                const int style = random.range(0, static_cast<int>(std::size(kHouses)));
                const float back = kRoadOffset + 6.0f + static_cast<float>(row) * 16.0f +
                                   kHouses[style].size.x / 2.0f + random.range(0.0f, 4.0f);
                const glm::vec3 p = path.positionAt(d) + path.rightAt(d) * back;
                // Clear of the beds of crossing tracks and scenery trains as well.
                if (clear.contain({p.x, p.z})) continue;
                const Landform::Sample at = ground.sample(p.x, p.z);
                if (at.distance < kRoadOffset) continue;
                village.houses.push_back({style, {p.x, at.height, p.z}, facing(path.tangentAt(d))});
                clear.add({{p.x, p.z}, kHouses[style].size.z * 0.7f});
            }
    }

    // Trees: woods where a slow wave says so, single trees elsewhere, none on the line's bed.
    const std::vector<glm::vec3>& line = ground.line();
    int candidates = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const glm::vec3 dir = ground.directionAt(i);
        const glm::vec3 right{dir.z, 0.0f, -dir.x};
        const float wood = std::sin(static_cast<float>(i) * 0.045f + static_cast<float>(seed % 7));
        const float usual = (wood > 0.3f ? 7.0f : 2.0f) * static_cast<float>(scenery.trees);
        // The fraction left over gives one more tree at those odds, so low densities thin out
        // evenly instead of stepping.
        const int count =
            static_cast<int>(usual) + (random.value() < usual - std::floor(usual) ? 1 : 0);
        for (int k = 0; k < count; ++k) {
            const float side = random.value() < 0.5f ? -1.0f : 1.0f;
            const float out = 13.0f + std::pow(random.value(), 1.6f) * 240.0f;
            glm::vec3 p = line[i] + right * (side * out) + dir * random.range(-5.0f, 5.0f);
            const Landform::Sample at = ground.sample(p.x, p.z);
            if (at.distance < 12.0f || clear.contain({p.x, p.z})) continue;
            if (ground.hasSea() && at.height < ground.seaLevel() + 1.6f) continue;
            const float pines = static_cast<float>(scenery.pines);
            const bool isPine = random.value() < (route.isSnow ? std::max(pines, 0.8f) : pines);
            const float turn = random.range(0.0f, 6.28f);
            const float size = random.range(0.75f, 1.35f);
            // A lower graphics quality plants an even share of the trees; every draw above is
            // made all the same, so the rest of the level is the one every quality builds.
            const bool planted = std::floor(static_cast<float>(candidates + 1) * treeShare) >
                                 std::floor(static_cast<float>(candidates) * treeShare);
            ++candidates;
            if (!planted) continue;
            plan->trees.push_back({isPine,
                                   {p.x, at.height - 0.2f, p.z},
                                   glm::angleAxis(turn, glm::vec3(0, 1, 0)),
                                   size});
        }
    }
    return plan;
}

} // namespace

LandscapePlan::LandscapePlan(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                             std::vector<glm::vec3> trackLine)
    : m_snow(route.isSnow) {
    const float treeShare =
        game::settings::lookOf(game::settings::graphicsQuality(s.engine().prefs())).treeShare;
    m_making =
        std::async(std::launch::async, [&route, &path, line = std::move(trackLine), treeShare] {
            return planLandscape(route, path, line, treeShare);
        });
}

LandscapePlan::~LandscapePlan() {
    if (m_making.valid()) m_making.wait();
}

LandscapePlan::Plan& LandscapePlan::plan() {
    if (!m_plan) m_plan = m_making.get();
    return *m_plan;
}

const Landform& LandscapePlan::land() {
    return plan().land;
}

tl::GameObject* LandscapePlan::build(tl::Scene& s) {
    Plan& plan = this->plan();
    tl::GameObject* root = s.createObject("Landscape");
    tl::GameObject* terrain = s.createObject("Terrain", root);
    ModelLibrary& library = ModelLibrary::of(s);
    auto material = library.painted();
    for (TerrainTile& tile : plan.tiles) {
        tl::GameObject* o =
            attachMesh(s, terrain, "TerrainTile", std::make_shared<tl::Mesh>(std::move(tile.mesh)),
                       material, false);
        o->transform().setPosition({tile.origin.x, 0.0f, tile.origin.y});
        if (plan.paint.sea && tile.wet) addWater(s, terrain, plan.land, tile.origin);
    }

    tl::GameObject* roads = s.createObject("Roads", root);
    tl::GameObject* houses = s.createObject("Houses", root);
    auto asphalt = library.material("Asphalt", [&] {
        return tl::Material::make(glm::vec4(m_snow ? rgb(150, 150, 156) : rgb(70, 72, 76), 1.0f));
    });
    for (Plan::Village& village : plan.villages) {
        attachMesh(s, roads, "Road", std::make_shared<tl::Mesh>(std::move(village.road)), asphalt,
                   false);
        attachMesh(s, roads, "RoadLine", std::make_shared<tl::Mesh>(std::move(village.roadLine)),
                   library.material(
                       "RoadPaint",
                       [] { return tl::Material::make(glm::vec4(rgb(230, 226, 200), 1.0f)); }),
                   false);
        for (const Plan::House& house : village.houses) {
            auto mesh = library.mesh("House" + std::to_string(house.style),
                                     [&] { return houseMesh(kHouses[house.style]); });
            tl::GameObject* h = attachMesh(s, houses, "House", mesh, library.painted());
            h->transform().setPosition(house.position);
            h->transform().setRotation(house.rotation);
        }
    }

    tl::GameObject* trees = s.createObject("Trees", root);
    auto pine = library.mesh("Pine", [&] { return pineMesh(m_snow); });
    auto broadleaf = library.mesh("Broadleaf", [&] { return broadleafMesh(m_snow); });
    for (const Plan::Tree& tree : plan.trees) {
        tl::GameObject* t = attachMesh(s, trees, tree.pine ? "Pine" : "Tree",
                                       tree.pine ? pine : broadleaf, library.painted());
        t->transform().setPosition(tree.position);
        t->transform().setRotation(tree.rotation);
        t->transform().setLocalScale(glm::vec3(tree.size));
    }
    return root;
}

} // namespace content::models
