/*
 * Dresses a level whose objects already stand in the scene: it finds them by name and hangs models
 * on them. Control runs from buildLevelModels through the track, the land, the stations, the
 * spurs' ends and the roads to the waiting figures. The passes share no state but the scene and
 * the land taken from the landscape plan, so their order matters: the roads under cars are fitted
 * to road surfaces built before them. A missing "LevelCrossings", "Junctions" or "Stations" object
 * just means there is nothing to dress.
 */
#include "content/models/LevelModels.h"

#include "content/models/FigureModel.h"
#include "content/models/Landscape.h"
#include "content/models/RoadModels.h"
#include "content/models/StationModels.h"
#include "content/models/TrackFeatureModels.h"
#include "content/models/TrackModel.h"
#include <cmath>

#include "content/RouteFile.h"
#include "content/models/Landform.h"
#include "content/models/ModelKit.h"
#include "engine/rail/RailPiece.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace content::models {

namespace {

// The road over each level crossing, over its tracks and following the land on either side.
void crossingRoads(tl::Scene& s, const RouteDef& route, const Landform& land) {
    tl::GameObject* crossings = s.find("LevelCrossings");
    if (!crossings) return;
    const auto ground = [&](float x, float z) { return land.heightAt(x, z); };
    std::size_t i = 0;
    for (tl::GameObject* crossing : crossings->children()) {
        // Crossings are paired with the route's entries by position alone, so the children must
        // stand in the route's order. Children beyond the last entry get no road.
        if (i >= route.features.crossings.size()) break;
        const double at = route.features.crossings[i++].at;
        buildCrossingRoad(s, *crossing, tracksAcross(route, at), ground, route.isSnow);
    }
}

// A buffer stop at the end of each junction's spur (the junction builder lays the spur's track).
void bufferStops(tl::Scene& s) {
    tl::GameObject* junctions = s.find("Junctions");
    if (!junctions) return;
    ModelLibrary& library = ModelLibrary::of(s);
    for (tl::GameObject* piece : junctions->children()) {
        // rfind from position 0 is a prefix test: "Spur2" passes, "OldSpur" does not.
        if (piece->name().rfind("Spur", 0) != 0) continue;
        const tl::RailPiece* rail = piece->getComponent<tl::RailPiece>();
        if (!rail || rail->points.size() < 2) continue;
        // The rail's points are local to the piece; the buffer's heading below is worked out in
        // the world.
        const glm::mat4 toWorld = piece->transform().localToWorldMatrix();
        std::vector<glm::vec3> line;
        for (const glm::vec3& p : rail->points)
            line.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
        for (tl::GameObject* part : piece->children())
            if (part->name() == "BufferStop") {
                auto mesh = library.mesh("BufferStop", [] {
                    MeshPainter p;
                    p.box({0, -0.2f, 0.3f}, {3.0f, 0.5f, 0.6f}, rgb(60, 60, 62));
                    p.box({0, 0.55f, 0.0f}, {2.6f, 0.45f, 0.25f}, rgb(200, 30, 24));
                    // The two buffers reach from z -0.5 to 0, so the model's face looks along -z.
                    for (float x : {-0.9f, 0.9f})
                        p.cylinder({x, 0.55f, -0.25f}, 0.18f, 0.5f, 2, rgb(40, 40, 42), 10);
                    return std::move(p.mesh());
                });
                tl::GameObject* model =
                    attachMesh(s, part, "BufferStopModel", mesh, library.painted());
                const glm::vec3 dir = glm::normalize(line.back() - line[line.size() - 2]);
                // Turns the model's +z along the spur's last stretch, so the buffers look back up
                // the track. A last stretch along +x gives atan2(1, 0), a quarter turn about y.
                // The slope is left out, so the model stays upright.
                model->transform().setRotation(
                    glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0)));
            }
    }
}

} // namespace

void buildLevelModels(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                      const std::vector<glm::vec3>& trackLine, LandscapePlan& landscape) {
    buildTrackModel(s, trackLine);
    landscape.build(s);
    buildStationModels(s, route, path);
    bufferStops(s);
    const Landform& land = landscape.land();
    crossingRoads(s, route, land);
    buildCarRoads(s, land);
    // Counts on across all stations, giving 1, 6, 11 and so on, so a second platform does not
    // repeat the first one's numbers.
    int variant = 0;
    if (tl::GameObject* stations = s.find("Stations"))
        for (tl::GameObject* station : stations->children())
            for (tl::GameObject* part : station->children())
                if (part->name() == "Chars")
                    for (tl::GameObject* figure : part->children())
                        addFigureModel(s, *figure, variant++ * 5 + 1, kPlatformTop);
}

} // namespace content::models
