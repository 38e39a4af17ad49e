/*
 * Turns a route's feature definitions into scene objects. Places are given as distances along the
 * route, which RoutePath turns into positions and headings. buildTrackFeatures() is the only entry
 * and runs the builders one after another; they create trigger volumes and models, then hand the
 * game components the objects they work on. The junction builder goes further and rewrites the
 * main line's rails. Its "Spur" names with a number from 1 are a contract, because the traffic
 * builder finds the spurs by those names.
 */
#include "content/TrackFeatures.h"

#include "content/TrackPlacement.h"

#include <cmath>
#include <string>

#include "content/GuidanceHud.h"
#include "content/LevelHud.h"
#include "content/RouteFile.h"
#include "content/RoutePath.h"
#include "content/TrackFeatureDefs.h"
#include "content/UiKit.h"
#include "content/models/TrackFeatureModels.h"
#include "content/models/TrackModel.h"
#include "engine/physics/Collider.h"
#include "engine/rail/RailPiece.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/Layers.h"
#include "game/core/SceneNames.h"
#include "game/level/LeftColumnSlot.h"
#include "game/level/SavePoint.h"
#include "game/level/TrainController.h"
#include "game/track/CheckCollisions.h"
#include "game/track/CrossingLights.h"
#include "game/track/CrossingRoad.h"
#include "game/track/EngineCollision.h"
#include "game/track/FineTrigger.h"
#include "game/track/HornZone.h"
#include "game/track/HornZoneEnebler.h"
#include "game/track/HornZoneMainTrigger.h"
#include "game/track/Signal.h"
#include "game/track/SpeedZone.h"
#include "game/track/TurnIndicator.h"
#include "game/track/TurnLiver.h"
#include "game/track/TurnManager.h"
#include "game/track/TurnSlider.h"

// Index of this file:
// [SECTION] Limits, signals and crossings
// [SECTION] Spurs and lines
// [SECTION] Save points, turn controls and the locomotives

namespace content {

namespace {

constexpr float kTrackSide = 3.6f;    // metres from the centre line to a lineside object
constexpr double kSpurRadius = 260.0; // metres: the curve of a junction's spur
constexpr glm::vec2 kTriggerCross{8.0f, 6.0f};
constexpr double kCrossingRoadClear =
    4.0; // metres either side of a crossing's centre line: its road

// A box drawn on `o`, or on a child at `offset` when the object turns about its own origin.
void drawBox(tl::Scene& s, tl::GameObject* o, glm::vec3 size, glm::vec4 colour,
             glm::vec3 offset = glm::vec3(0.0f)) {
    // The renderer goes on the object itself only for a box at its origin. Any other box gets a
    // child of its own, so one object can carry several shapes, as the speed board does with its
    // post and plate.
    tl::GameObject* target = o;
    if (offset != glm::vec3(0.0f)) {
        target = s.createObject("Shape", o);
        target->transform().setLocalPosition(offset);
    }
    target->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
        r.mesh = std::make_shared<tl::Mesh>(tl::MeshBuilder::box(size));
        r.material = tl::Material::make(colour);
    });
}

const glm::vec4 kPostGrey{0.35f, 0.36f, 0.38f, 1.0f};

// A trigger along the track of the usual cross-section.
tl::GameObject* volume(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                       const RoutePath& path, double from, double to,
                       glm::vec2 cross = kTriggerCross) {
    return trackVolume(s, parent, name, path, from, to, cross);
}

// An object beside the line at a distance, facing along it.
tl::GameObject* lineside(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                         const RoutePath& path, double at, bool left, float offset = kTrackSide) {
    // Right is the positive side, so a left-hand object takes the negative offset. The rotation
    // points local +Z along the travel, which leaves the -Z side facing an approaching train.
    tl::GameObject* o = s.createObject(name, parent);
    o->transform().setPosition(path.positionAt(at) + path.rightAt(at) * (left ? -offset : offset));
    o->transform().setRotation(headingRotation(path.headingAt(at)));
    return o;
}

// [SECTION] Limits, signals and crossings

void buildSpeedLimits(tl::Scene& s, const TrackFeatureDefs& d, const RoutePath& path) {
    // A limit at 300 gets a trigger from 298 to 302. The board hangs under the zone and the text
    // under the board, and SpeedZone is given both.
    tl::GameObject* group = s.createObject("SpeedZones");
    for (std::size_t i = 0; i < d.speedLimits.size(); ++i) {
        const SpeedLimitDef& def = d.speedLimits[i];
        tl::GameObject* zone =
            volume(s, group, "SpeedZone" + std::to_string(i + 1), path, def.at - 2.0, def.at + 2.0);
        zone->setTag("SpeedZone");
        tl::GameObject* board = lineside(s, zone, "Board", path, def.at, false);
        drawBox(s, board, {0.12f, 3.0f, 0.12f}, kPostGrey, {0.0f, 1.5f, 0.0f});
        drawBox(s, board, {1.1f, 1.1f, 0.06f}, glm::vec4(0.95f, 0.95f, 0.95f, 1.0f),
                {0.0f, 3.2f, 0.0f});
        tl::GameObject* text = s.createObject("SpeedText", board);
        // The plate is 0.06 m thick, so its near face lies at -0.03; text at -0.05 floats 2 cm in
        // front of it, on the side the oncoming train sees.
        text->transform().setLocalPosition({0.0f, 3.2f, -0.05f});
        text->addComponent<tl::TextMesh>();
        zone->addComponent<game::SpeedZone>([&](game::SpeedZone& z) {
            z.Limit = def.limit;
            z.Board = board;
            z.SpeedText = text;
        });
    }
    tl::GameObject* checks = s.createObject("XPCheckpoints");
    for (std::size_t i = 0; i < d.checkpoints.size(); ++i) {
        const double at = d.checkpoints[i].at;
        volume(s, checks, "XPCheckpoint" + std::to_string(i + 1), path, at - 2.0, at + 2.0)
            ->setTag("XPTrigger");
    }
}

void buildSignals(tl::Scene& s, const TrackFeatureDefs& d, const RoutePath& path) {
    // Lamps, arm and fine trigger all follow `def.red`, so they have to be changed together. A red
    // signal at 500 has its post at 494 and an active fine trigger from 500 to 504. A clear signal
    // gets the trigger too, but inactive, so that Signal still has one to refer to.
    tl::GameObject* group = s.createObject("Signals");
    for (const SignalDef& def : d.signals) {
        // The post stands a few metres before the line it guards; the fine trigger lies just past
        // it.
        tl::GameObject* post = lineside(s, group, def.name, path, def.at - 6.0, def.leftSide);
        const models::SignalParts parts = models::buildSignalModel(s, *post, def.leftSide);
        parts.redLight->setActive(def.red);
        parts.greenLight->setActive(!def.red);
        glm::vec3 euler = parts.arm->transform().eulerAngles();
        euler.z = def.red ? game::Signal::kStopAngle : game::Signal::kClearAngle;
        parts.arm->transform().setEulerAngles(euler);
        tl::GameObject* fine = volume(s, post, "FineTrigger", path, def.at, def.at + 4.0);
        fine->addComponent<game::FineTrigger>();
        fine->setActive(def.red);
        auto* signal = post->addComponent<game::Signal>([&](game::Signal& g) {
            g.RedLight = parts.redLight;
            g.GreenLight = parts.greenLight;
            g.FineTrigger = fine;
            g.Gate = parts.arm;
        });
        // Starting puts the red lamp out, so a signal placed red is set red again at once.
        if (def.red) signal->invoke("Stop", 0.0f);
    }
}

void buildCrossings(tl::Scene& s, const RouteDef& route, const RoutePath& path) {
    const TrackFeatureDefs& d = route.features;
    // One object at the road's centre holds the gate and lamp handlers and is the parent of three
    // triggers. For a crossing at 1000 with barrierBefore 400 and hornZone 200 they cover 600 to
    // 604, 800 to 1000 and 996 to 1004, so the last two overlap by 4 m.
    tl::GameObject* group = s.createObject("LevelCrossings");
    for (std::size_t i = 0; i < d.crossings.size(); ++i) {
        const CrossingDef& def = d.crossings[i];
        tl::GameObject* crossing = s.createObject("LevelCrossing" + std::to_string(i + 1), group);
        crossing->transform().setPosition(path.positionAt(def.at));
        crossing->transform().setRotation(headingRotation(path.headingAt(def.at)));
        const models::CrossingParts parts =
            models::buildCrossingModel(s, *crossing, models::tracksAcross(route, def.at));
        crossing->addComponent<game::HornZone>([&](game::HornZone& h) {
            h.Gate1 = parts.gate1;
            h.Gate2 = parts.gate2;
        });
        crossing->addComponent<game::CrossingLights>([&](game::CrossingLights& l) {
            for (tl::GameObject* lamp : parts.lampsA)
                l.LampsA.emplace_back(lamp);
            for (tl::GameObject* lamp : parts.lampsB)
                l.LampsB.emplace_back(lamp);
        });
        // Held at the route's start: a crossing at 150 with barrierBefore 400 would give -250, and
        // gets a trigger from 0 to 4 instead.
        const double barrier = std::max(0.0, def.at - def.barrierBefore);
        volume(s, crossing, "BarrierTrigger", path, barrier, barrier + 4.0)
            ->addComponent<game::HornZoneEnebler>();
        volume(s, crossing, "HornZoneMain", path, def.at - def.hornZone, def.at)
            ->addComponent<game::HornZoneMainTrigger>();
        // Over the road and a little either side: the lamps go dark once the train is past.
        volume(s, crossing, "CrossingRoad", path, def.at - kCrossingRoadClear,
               def.at + kCrossingRoadClear)
            ->addComponent<game::CrossingRoad>();
    }
}

// [SECTION] Spurs and lines

// The spur of a junction: it leaves the line at `at` and curves away to one side.
std::vector<glm::vec3> spurPoints(const RoutePath& path, double at, double length, bool left) {
    // Walks out in 4 m steps, turning before each by 4/260 rad, about 0.88 degrees; left is
    // negative because headings grow to the right. Height is never changed, so the spur is level.
    // The last step is shortened: 50 m takes twelve steps of 4 m and one of 2 m, which makes 14
    // points.
    std::vector<glm::vec3> points;
    glm::vec3 p = path.positionAt(at);
    double heading = path.headingAt(at);
    const double step = 4.0;
    const double turn = glm::degrees(step / kSpurRadius) * (left ? -1.0 : 1.0);
    points.push_back(p);
    for (double done = 0.0; done < length; done += step) {
        heading += turn;
        const float h = glm::radians(static_cast<float>(heading));
        p += glm::vec3(std::sin(h), 0.0f, std::cos(h)) *
             static_cast<float>(std::min(step, length - done));
        points.push_back(p);
    }
    return points;
}

std::vector<glm::vec3> linePoints(const RoutePath& path, double from, double to) {
    // Both ends are placed exactly, with the route's own points between them. Points within 1 cm
    // of an end are dropped, so a cut that falls on a route point does not produce two points in
    // one place.
    std::vector<glm::vec3> points{path.positionAt(from)};
    for (std::size_t i = 0; i < path.points().size(); ++i)
        if (path.distances()[i] > from + 0.01 && path.distances()[i] < to - 0.01)
            points.push_back(path.points()[i]);
    points.push_back(path.positionAt(to));
    return points;
}

tl::RailPiece* railPiece(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                         std::vector<glm::vec3> points) {
    tl::GameObject* o = s.createObject(name, parent);
    o->setLayer(game::layers::kWorld);
    return o->addComponent<tl::RailPiece>([&](tl::RailPiece& p) { p.points = std::move(points); });
}

void buildJunctions(tl::Scene& s, const TrackFeatureDefs& d, const RoutePath& path,
                    tl::RailPiece& mainLine) {
    // Makes a chain of pieces out of one line. With junctions at 400 and 900 on a 1500 m route,
    // the main line keeps 0 to 400, "Line1" runs from 400 to 900 and "Line2" from 900 to 1500,
    // with a spur leaving at each cut. Junctions must be listed by rising distance, since each
    // piece ends where the next one begins.
    if (d.junctions.empty()) return;
    tl::GameObject* group = s.createObject("Junctions");
    // The line is cut at each junction; the piece beyond is the branch the route goes on along.
    // Whatever lead-in the line has before the route's start stays.
    std::vector<glm::vec3> first = linePoints(path, 0.0, d.junctions.front().at);
    // The lead-in's first point has to be read here, before the assignment below replaces the old
    // points. A main line starting within 1 cm of the route has no lead-in to keep.
    if (!mainLine.points.empty() && glm::length(mainLine.points.front() - first.front()) > 0.01f)
        first.insert(first.begin(), mainLine.points.front());
    mainLine.points = std::move(first);
    // The points changed on a piece that already existed, so it must be built again from them; the
    // new pieces receive theirs on creation.
    mainLine.rebuild();
    tl::RailPiece* before = &mainLine;
    for (std::size_t i = 0; i < d.junctions.size(); ++i) {
        const JunctionDef& def = d.junctions[i];
        const double end = i + 1 < d.junctions.size() ? d.junctions[i + 1].at : path.length();
        const std::string n = std::to_string(i + 1);
        tl::RailPiece* way = railPiece(s, group, "Line" + n, linePoints(path, def.at, end));
        tl::RailPiece* spur =
            railPiece(s, group, "Spur" + n, spurPoints(path, def.at, def.spurLength, !def.wayLeft));
        before->connect(tl::RailEnd::Finish, *way, tl::RailEnd::Start);
        before->connect(tl::RailEnd::Finish, *spur, tl::RailEnd::Start);
        models::buildTrackModel(s, spur->points);
        // The spur ends at a buffer stop: a train sent there runs off its end.
        tl::GameObject* stop = s.createObject("BufferStop", &spur->gameObject());
        stop->transform().setPosition(spur->points.back());

        // The zone closes 2 m before the cut. Its length is kJunctionLead minus 2, so that
        // constant must stay above 2.
        tl::GameObject* junction =
            volume(s, group, "Junction" + n, path, def.at - kJunctionLead, def.at - 2.0);
        // The fields mean sides, not branch and spur: when the route goes left, LeftTrack is the
        // branch and RightTrack the spur. DefaultLeft is set independently, so a junction may
        // start out pointing at the spur.
        junction->addComponent<game::TurnManager>([&](game::TurnManager& t) {
            t.LeftTrack = &(def.wayLeft ? way : spur)->gameObject();
            t.RightTrack = &(def.wayLeft ? spur : way)->gameObject();
            t.DefaultLeft = def.defaultLeft;
        });
        // Held at the route's start like the barrier trigger. The indicator is told the side the
        // route takes, not the junction's default.
        const double sign = std::max(0.0, def.at - def.indicatorBefore);
        volume(s, group, "TurnIndicator" + n, path, sign, sign + 4.0)
            ->addComponent<game::TurnIndicator>(
                [&](game::TurnIndicator& t) { t.isLeft = def.wayLeft; });
        before = way;
    }
}

// [SECTION] Save points, turn controls and the locomotives

void buildSavePoints(tl::Scene& s, const TrackFeatureDefs& d, const RoutePath& path) {
    tl::GameObject* group = s.createObject("SavePoints");
    for (std::size_t i = 0; i < d.savePoints.size(); ++i) {
        const double at = d.savePoints[i].at;
        volume(s, group, "SavePoint" + std::to_string(i + 1), path, at - 10.0, at + 10.0)
            ->addComponent<game::SavePoint>();
    }
}

// Without a HUD nothing is built. The arrows are made for routes without junctions as well and
// start hidden; the slider needs at least one junction.
void buildTurnControls(tl::Scene& s, const TrackFeatureDefs& d, game::TrainController& level) {
    tl::GameObject* hud = level.HUD.get();
    if (!hud) return;
    // The arrows that flash before a junction.
    for (int side = 0; side < 2; ++side) {
        // Slot 0 is the left arrow, slot 1 the right. A slot that is already filled keeps the
        // arrow it has.
        if (level.TurnIndicators[static_cast<std::size_t>(side)]) continue;
        tl::Image* arrow = ui::image(s, hud, side == 0 ? "TurnLeftArrow" : "TurnRightArrow",
                                     {0.5f, 0.5f}, {side == 0 ? -140.0f : 140.0f, 230.0f},
                                     {120, 120}, side == 0 ? "arrow_left" : "arrow_right");
        arrow->setRaycastTarget(false);
        arrow->gameObject().setActive(false);
        level.TurnIndicators[static_cast<std::size_t>(side)] = &arrow->gameObject();
    }
    if (d.junctions.empty()) return;
    // Between the guidance board (at its tallest) and the speed dial; on a canvas too short for
    // that (the wide phones) beside the dial.
    tl::Image* track = ui::image(s, hud, "TurnSlider", {0, 0}, {40, 300}, {320, 90}, "slider_track",
                                 glm::vec4(1, 1, 1, 0.7f));
    // The column place lies between the board's lowest edge and the dial's top, which is its
    // bottom plus its side. The other place begins 20 units past the dial's right edge, level with
    // its middle.
    track->gameObject().addComponent<game::LeftColumnSlot>([](game::LeftColumnSlot& slot) {
        slot.columnLeft = 40.0f;
        slot.aboveBottom = aheadBoardLowest();
        slot.belowTop = kSpeedDialBottom + kSpeedDialSide;
        slot.gap = 12.0f;
        slot.besideLeft = kSpeedDialLeft + kSpeedDialSide + 20.0f;
        slot.besideMiddle = kSpeedDialBottom + kSpeedDialSide / 2.0f;
    });
    tl::Image* knob = ui::image(s, &track->gameObject(), "TurnKnob", {0.5f, 0.5f}, {0, 0}, {90, 90},
                                "slider_handle");
    tl::Canvas* canvas = hud->getComponentInParent<tl::Canvas>();
    track->gameObject().addComponent<game::TurnSlider>([&](game::TurnSlider& t) {
        t.Thumb = &knob->gameObject();
        t.canvas = canvas;
    });
}

// Colliders are picked by object name, and without the player's trains nothing happens. The lever
// sits beside the collider, not under it, so it is sought among the children of the collider's
// parent and switched on or off to suit the route.
void equipLocomotives(tl::Scene& s, const TrackFeatureDefs& d) {
    tl::GameObject* trains = s.find(game::objects::kPlayerTrains);
    if (!trains) return;
    for (tl::BoxCollider* box : trains->getComponentsInChildren<tl::BoxCollider>(true)) {
        tl::GameObject& loco = box->gameObject();
        if (loco.name() != game::objects::kEngineCollider) continue;
        loco.addComponent<game::EngineCollision>();
        loco.addComponent<game::CheckCollisions>();
        // Every cab has its turn lever; a route with a lever in the cab switches it on.
        if (tl::GameObject* body = loco.parent())
            for (tl::GameObject* c : body->children())
                if (c->name() == "TurnLiver") c->setActive(d.turnLever);
    }
}

} // namespace

// Only buildJunctions() changes `mainLine`. The turn controls need a TrainController on the game
// manager and are left out without one; the other features are built regardless.
void buildTrackFeatures(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                        tl::RailPiece& mainLine) {
    const TrackFeatureDefs& d = route.features;
    buildSpeedLimits(s, d, path);
    buildSignals(s, d, path);
    buildCrossings(s, route, path);
    buildJunctions(s, d, path, mainLine);
    buildSavePoints(s, d, path);
    if (tl::GameObject* manager = s.find(game::objects::kGameManager))
        if (auto* level = manager->getComponent<game::TrainController>())
            buildTurnControls(s, d, *level);
    equipLocomotives(s, d);
}

} // namespace content
