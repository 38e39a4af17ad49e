#include "content/LevelBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "content/GameSounds.h"
#include "content/GuidanceHud.h"
#include "content/LevelAmbience.h"
#include "content/LevelHelps.h"
#include "content/LevelHud.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/SpotCameras.h"
#include "content/TrackFeatures.h"
#include "content/TrackPlacement.h"
#include "content/Traffic.h"
#include "content/TrainBuilder.h"
#include "content/TrainTable.h"
#include "content/ViewCameraControls.h"
#include "content/models/Landscape.h"
#include "content/models/LevelModels.h"
#include "content/models/NoStopBoards.h"
#include "content/models/StationModels.h"
#include "engine/base/Memory.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/rail/RailPiece.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/level/DriverInput.h"
#include "game/level/GhostTrain.h"
#include "game/level/ParkTriggers.h"
#include "game/level/ParkingSpot.h"
#include "game/level/RideComfort.h"
#include "game/level/StationName.h"
#include "game/level/StationTrigger.h"
#include "game/level/Timer.h"
#include "game/level/TrainController.h"
#include "game/level/WrongStation.h"
#include "game/track/StretchSleep.h"

namespace content {

namespace {

constexpr float kFrontTriggerLength =
    2.0f * models::kStopSpotHalfLength;    // the front must stand in it
constexpr float kStationApproach = 260.0f; // the station volume starts this far before the stop
constexpr float kGroundBelowRail = 0.9f;   // the ground's top under the rail head
constexpr double kGroundPiece = 100.0;     // metres of route each ground slab covers
constexpr double kSlabOverlap = 20.0;      // metres each slab reaches past its piece either way
constexpr double kLeadIn = 200.0;          // metres of track behind the route's start

// The rails start kLeadIn metres before the route's origin, so the longest train has room behind
// its front at the start station.
tl::RailPiece* buildTrack(tl::Scene& s, const RoutePath& path) {
    tl::GameObject* track = s.createObject("Track");
    track->setLayer(game::layers::kWorld);
    std::vector<glm::vec3> points{path.positionAt(0.0) -
                                  path.tangentAt(0.0) * static_cast<float>(kLeadIn)};
    points.insert(points.end(), path.points().begin(), path.points().end());
    return track->addComponent<tl::RailPiece>(
        [&](tl::RailPiece& p) { p.points = std::move(points); });
}

void buildGround(tl::Scene& s, const RoutePath& path) {
    tl::GameObject* ground = s.createObject("Ground");
    ground->setTag("Ground");
    ground->setLayer(game::layers::kGround);
    for (double from = -kLeadIn - kGroundPiece; from < path.length() + 2 * kGroundPiece;
         from += kGroundPiece) {
        const double mid = from + kGroundPiece / 2.0;
        float low = path.positionAt(std::clamp(from, 0.0, path.length())).y;
        // The slab reaches kSlabOverlap beyond its piece either way, so it must lie under the rails
        // there too: on a steep grade the piece's own low point stands above the rails behind it.
        for (double d = from - kSlabOverlap; d <= from + kGroundPiece + kSlabOverlap; d += 10.0)
            low = std::min(low, path.positionAt(std::clamp(d, 0.0, path.length())).y);
        glm::vec3 centre = path.positionAt(std::clamp(mid, 0.0, path.length()));
        // Beyond the line's ends the ground carries on straight ahead.
        if (mid > path.length())
            centre += path.tangentAt(path.length()) * static_cast<float>(mid - path.length());
        if (mid < 0.0) centre += path.tangentAt(0.0) * static_cast<float>(mid);
        tl::GameObject* slab = s.createObject("GroundSlab", ground);
        slab->setTag("Ground");
        slab->setLayer(game::layers::kGround);
        slab->transform().setPosition({centre.x, low - kGroundBelowRail, centre.z});
        slab->transform().setRotation(
            headingRotation(path.headingAt(std::clamp(mid, 0.0, path.length()))));
        slab->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
            b.center = {0, -5.0f, 0};
            b.size = {400.0f, 10.0f, static_cast<float>(kGroundPiece + 2.0 * kSlabOverlap)};
        });
    }
}

// The figures waiting where the selected train's passengers will stand when it stops.
tl::GameObject* waitingFigures(tl::Scene& s, tl::GameObject* parent, const RoutePath& path,
                               double stopAt, const TrainDef& train, int count) {
    tl::GameObject* chars = s.createObject("Chars", parent);
    const double coachCentre = stopAt - firstCoachOffset(train);
    for (int i = 0; i < count; ++i) {
        const PassengerPlace p = passengerPlace(i % kTrainPassengers);
        const double along =
            coachCentre + p.waitZ - 2.5 * static_cast<double>(i / kTrainPassengers);
        const glm::vec3 at = path.positionAt(along) + path.rightAt(along) * p.waitX;
        tl::GameObject* figure = s.createObject("WaitingPassenger" + std::to_string(i + 1), chars);
        figure->transform().setPosition(at);
        figure->transform().setRotation(headingRotation(path.headingAt(along) + 90.0));
    }
    return chars;
}

void buildStations(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                   const TrainDef& train) {
    tl::GameObject* stations = s.createObject("Stations");
    for (std::size_t i = 0; i < route.stations.size(); ++i) {
        const StationDef& st = route.stations[i];
        tl::GameObject* station =
            s.createObject("Station" + std::to_string(i) + " " + st.name, stations);
        station->transform().setPosition(path.positionAt(st.at));
        station->transform().setRotation(headingRotation(path.headingAt(st.at)));
        station->addComponent<game::StationName>([&](game::StationName& n) { n.Name = st.name; });
        if (st.start) continue;
        trackVolume(s, station, "StationVolume", path, st.at - kStationApproach, st.at + 40.0,
                    {14.0f, 8.0f})
            ->addComponent<game::StationTrigger>();
        tl::GameObject* spot = s.createObject("ParkingSpot", station);
        spot->transform().setPosition(path.positionAt(st.at));
        auto* parking = spot->addComponent<game::ParkingSpot>([&](game::ParkingSpot& p) {
            p.SpotIndex = static_cast<int>(i);
            p.isWrongStation = st.wrong;
        });
        auto addTrigger = [&](const char* name, double from, double to,
                              game::ParkTriggers::ParkType type) {
            trackVolume(s, spot, name, path, from, to, {6.0f, 5.0f})
                ->addComponent<game::ParkTriggers>([&](game::ParkTriggers& t) {
                    t.Type = type;
                    t.Spot = parking;
                });
        };
        addTrigger("FrontTrigger", st.at - kFrontTriggerLength / 2, st.at + kFrontTriggerLength / 2,
                   game::ParkTriggers::ParkType::Front);
        addTrigger("BackTrigger", st.at - st.platformLength + 15.0,
                   st.at - st.platformLength + 15.0 + kFrontTriggerLength,
                   game::ParkTriggers::ParkType::Back);
        parking->Chars = waitingFigures(s, station, path, st.at, train, st.waiting);
        if (st.wrong) {
            station->addComponent<game::WrongStation>();
            models::buildNoStopBoards(s, *station, path, st);
        }
    }
}

void buildLevelTableHolder(tl::Scene& s, const LevelTable& table) {
    s.createObject("LevelTable")->addComponent<game::ObjectivePopUp>([&](game::ObjectivePopUp& p) {
        for (const LevelEntry& e : table.entries) {
            p.TotalTime.push_back(e.TotalTime);
            p.TotalStops.push_back(e.TotalStops);
            p.maxXP.push_back(e.maxXP);
            p.startStations.push_back(e.startStation);
            p.EndStations.push_back(e.endStation);
        }
    });
}

// The objects laid along the line, for the stretch sleep: rail colliders, ground slabs, the
// land's pieces, and the track features no one finds by name.
std::vector<tl::GameObject*> objectsAlongTheLine(tl::Scene& s) {
    std::vector<tl::GameObject*> along;
    const auto childrenOf = [&](tl::GameObject* parent, const char* name = nullptr) {
        if (!parent) return;
        for (tl::GameObject* child : parent->children())
            if (!name || child->name() == name) along.push_back(child);
    };
    std::vector<tl::RailPiece*> pieces;
    for (const auto& o : s.objects())
        if (auto* piece = o->getComponent<tl::RailPiece>()) pieces.push_back(piece);
    std::vector<tl::GameObject*> trackModels;
    for (const auto& o : s.objects())
        if (!o->parent() && o->name() == "TrackModel") trackModels.push_back(o.get());
    for (tl::GameObject* model : trackModels)
        childrenOf(model); // rails, ballast and sleepers
    for (tl::RailPiece* piece : pieces) {
        // Made now rather than when the piece wakes, so that the far ones never wake. A
        // piece's end colliders stay awake: they say which way the track goes on at a junction,
        // for anyone looking far ahead along it (the next stop on the display).
        piece->makeRailColliders();
        const auto& rails = piece->railColliders;
        for (std::size_t i = 1; i + 1 < rails.size(); ++i)
            if (tl::Collider* rail = rails[i].get()) along.push_back(&rail->gameObject());
    }
    childrenOf(s.find("Ground"), "GroundSlab");
    for (const char* group :
         {"SpeedZones", "XPCheckpoints", "SavePoints", "LevelCrossings", "HelpTriggers"})
        childrenOf(s.find(group));
    if (tl::GameObject* land = s.find("Landscape"))
        for (tl::GameObject* part : land->children())
            childrenOf(part);
    return along;
}

// Last, once everything along the line is built: the far stretches sleep before they wake.
void sleepFarStretches(tl::Scene& s, const RouteDef& route, const RoutePath& path) {
    s.createObject("Stretches")
        ->addComponent<game::StretchSleep>()
        ->gather(objectsAlongTheLine(s), path.positionAt(route.trainStart));
}

} // namespace

void buildLevelScene(tl::Scene& s, const RouteDef& route, const LevelTable* table,
                     const TrainTable& trains) {
    // A level entered straight from the command line finds no table from the map: bring one.
    if (table && !game::ObjectivePopUp::instance) buildLevelTableHolder(s, *table);

    buildSoundManager(s, false);
    const RoutePath path = RoutePath::build(route.origin, route.heading, route.track);
    tl::RailPiece* track = buildTrack(s, path);
    const std::vector<glm::vec3> trackLine = track->points; // whole, before junctions cut it
    // The land, its trees and houses are planned on a worker while the rest is built.
    models::LandscapePlan landscape(s, route, path, trackLine);
    buildGround(s, path);

    const int selected = s.engine().prefs().getInt(game::keys::SelTrain);
    const TrainDef& shown = trains.trains[static_cast<std::size_t>(
        std::clamp(selected, 1, static_cast<int>(trains.trains.size())) - 1)];
    buildStations(s, route, path, shown);

    tl::GameObject* manager = s.createObject(game::objects::kGameManager);
    LevelHud hud;
    auto* controller = manager->addComponent<game::TrainController>([&](game::TrainController& c) {
        if (table)
            for (const LevelEntry& e : table->entries)
                c.maxXP.push_back(e.maxXP);
        hud = buildLevelHud(s, c);
    });
    manager->addComponent<game::Timer>();
    manager->addComponent<game::DriverInput>();
    manager->addComponent<game::RideComfort>();
    addGuidanceHud(s, hud, *controller);
    s.createObject("Ghost")->addComponent<game::GhostTrain>([&](game::GhostTrain& g) {
        g.GapText = hud.ghostGapText;
        g.GapBoard = hud.ghostBoard;
    });

    tl::GameObject* playerTrains = s.createObject(game::objects::kPlayerTrains);
    for (const TrainDef& def : trains.trains)
        buildTrain(s, playerTrains, def, *track, static_cast<float>(route.trainStart + kLeadIn));
    buildTrackFeatures(s, route, path, *track);
    buildHelpTriggers(s, route, path, *manager->getComponent<game::TrainController>());
    buildLevelAmbience(s, route);
    buildSpotCameras(s, route, path, *manager->getComponent<game::TrainController>());
    markControlsForCameras(s);
    buildTraffic(s, route, path, *track, trackLine, trains);
    models::buildLevelModels(s, route, path, trackLine, landscape);
    sleepFarStretches(s, route, path);
    tl::packMeshes(s);        // the meshes are finished: each kept in the form the GPU reads
    tl::releaseFreedMemory(); // what the build's workers freed, the unpacked arrays among it
}

void buildShippedLevel(tl::Scene& scene) {
    DataErrors errors;
    auto route = loadShippedRoute(scene.name(), errors);
    auto trains = loadShippedTrainTable(errors);
    DataErrors tableErrors;
    auto table = loadShippedLevelTable(tableErrors);
    if (!tableErrors.empty()) scene.engine().log().error(tableErrors.text());
    if (!route || !trains) throw std::runtime_error(errors.text());
    buildLevelScene(scene, *route, table ? &*table : nullptr, *trains);
}

} // namespace content
