/*
 * Fills a level with the traffic its route describes: AI trains on rails, trains that slide along
 * a straight run, road cars, people and obstacles. buildTraffic() calls one builder for each
 * group, and a builder makes the objects and models and hands the game components the objects they
 * act on. Trains and cars are kept in vectors in definition order, because other definitions refer
 * to them by index. Signals, extra tracks and spurs are found by name instead, so they must exist
 * by the time they are looked up; a missing one throws.
 */
#include "content/Traffic.h"

#include <stdexcept>

#include "content/TrackPlacement.h"
#include "content/TrafficPlaces.h"
#include "content/TrainBuilder.h"
#include "content/TrainTable.h"
#include "content/models/FigureModel.h"
#include "content/models/Landform.h"
#include "content/models/Landscape.h"
#include "content/models/TrackModel.h"
#include "content/models/TrafficModels.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Layers.h"
#include "game/traffic/AICarTrigger.h"
#include "game/traffic/AIUsingMoveTo.h"
#include "game/traffic/ActivateAiTrain.h"
#include "game/traffic/ActivateDummyAi.h"
#include "game/traffic/AiTrainMove.h"
#include "game/traffic/AiTrainTrigger.h"
#include "game/traffic/Barricade.h"
#include "game/traffic/Carpatrol.h"
#include "game/traffic/Civilian.h"
#include "game/traffic/DummyAICar.h"
#include "game/traffic/DummyAITrainMove.h"
#include "game/traffic/DummyRotationFreezer.h"
#include "game/traffic/DummyTrainDestroyer.h"
#include "game/traffic/Patrol.h"
#include "game/traffic/characterEnableScript.h"
#include "game/traffic/repeatTrain.h"

// Index of this file:
// [SECTION] Places along the line and on the land
// [SECTION] AI trains and their tracks
// [SECTION] Road traffic, people and ground objects
// [SECTION] Hazards

namespace content {

// [SECTION] Places along the line and on the land

namespace {

// As aiTrainLength() counts them.
constexpr float kLocoLength = 17.0f;
constexpr float kCoachLength = 18.0f;
constexpr float kLocoMass = 500.0f;
constexpr float kCoachMass = 200.0f;
constexpr float kBodyDrag = 0.05f;   // sets the AI trains' top speed against their torque
constexpr double kJoinLength = 80.0; // metres over which a neighbouring track meets the line
constexpr float kCarPathStep = 4.0f; // metres between the points of a road car's path

glm::quat yaw(double degrees) {
    return glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0));
}
// Turns local +Z to the direction, hence the left-handed look-at. The direction must not be zero,
// since normalizing it would give NaN, nor point straight up or down.
glm::quat along(const glm::vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
}

glm::vec3 placeAt(const RoutePath& path, const LinePlace& p) {
    return placeBeside(path, p);
}
// A fixed drop from the rail to the flat bed, which ignores the hills; onLand() asks the landscape
// for the height instead.
glm::vec3 groundAt(const RoutePath& path, const LinePlace& p) {
    return placeAt(path, p) - glm::vec3(0, models::Landform::kGroundBelowRail, 0);
}
/// On the landscape: away from the flat bed the land rises into hills, which a place at the
/// bed's height would stand inside.
glm::vec3 onLand(const models::Landform& land, const RoutePath& path, const LinePlace& p) {
    glm::vec3 at = placeAt(path, p);
    at.y = land.heightAt(at.x, at.z);
    return at;
}

// Unlike trackVolume(), this takes a free position and rotation, so it also serves places off the
// route, such as an AI train's own track. `at` is the middle of the box's floor, not its centre.
tl::GameObject* volume(tl::Scene& s, tl::GameObject* parent, const std::string& name, glm::vec3 at,
                       glm::quat rotation, glm::vec3 size) {
    tl::GameObject* o = s.createObject(name, parent);
    o->setLayer(game::layers::kTriggers);
    o->transform().setPosition(at);
    o->transform().setRotation(rotation);
    o->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, size.y / 2.0f, 0};
        b.size = size;
    });
    return o;
}

// The first object of that name, active or not.
tl::GameObject* named(tl::Scene& s, const std::string& name) {
    for (const auto& o : s.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// For names the route file supplies. A wrong one stops the build with the file and the entry in
// the message, for example "/aiTrains/0/signal", instead of leaving a component with an empty
// reference.
tl::GameObject* required(tl::Scene& s, const RouteDef& route, const std::string& place,
                         const std::string& name) {
    if (tl::GameObject* o = named(s, name)) return o;
    throw std::runtime_error(route.file + ": " + place + ": no object named \"" + name +
                             "\" in the level");
}

// A train on the main line shares the piece passed in and gets no new object. The caller compares
// the result with `&mainLine` to tell the two cases apart, so the very same pointer must come
// back.
tl::RailPiece* aiTrack(tl::Scene& s, const AiTrainDef& a, std::size_t index, const RoutePath& path,
                       tl::RailPiece& mainLine) {
    if (a.track.kind == AiTrackDef::Kind::Main) return &mainLine;
    tl::GameObject* o = s.createObject("AITrack" + std::to_string(index + 1));
    o->setLayer(game::layers::kWorld);
    return o->addComponent<tl::RailPiece>(
        [&](tl::RailPiece& p) { p.points = aiTrackLine(a.track, path); });
}

// [SECTION] AI trains and their tracks

// From the main line out to a neighbouring track's side over kJoinLength metres, ending (or,
// with `leaving` false, starting) at `at`: the points of the turnout that joins the two.
std::vector<glm::vec3> joinLine(const RoutePath& path, double at, double side, bool leaving) {
    // It starts a little off the main line's rails, where a turnout's rails part from them.
    constexpr double kParted = 0.3;
    // Takes 21 points 4 m apart and eases the side offset with a smoothstep, whose slope is zero
    // at both ends, so the join runs parallel to both tracks where it meets them. Leaving towards
    // `at` 500 and side 4.5, the middle point has t = 0.5 and lies at 460 with an offset of 2.4.
    // Points beyond either end of the route are skipped, so the result may be short or empty.
    std::vector<glm::vec3> line;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        const double smooth = t * t * (3.0 - 2.0 * t);
        const double d = leaving ? at - kJoinLength * (1.0 - t) : at + kJoinLength * t;
        const double off =
            leaving ? glm::mix(kParted, side, smooth) : glm::mix(side, kParted, smooth);
        if (d < 0.0 || d > path.length()) continue;
        line.push_back(placeAt(path, {d, off}));
    }
    return line;
}

// The track an AI train runs on, as a player sees it: a neighbouring track that leaves the
// main line and joins it again, a crossing track whose rails run on over the main line's bed.
// A few long stretches, as few draws as there are tracks.
void buildAiTrackModel(tl::Scene& s, const AiTrackDef& track, const std::vector<glm::vec3>& line,
                       const RoutePath& path, std::size_t index) {
    models::TrackLook look{"AITrackModel" + std::to_string(index + 1), 0.02f, false, 2000.0f};
    if (track.kind == AiTrackDef::Kind::Beside) {
        std::vector<glm::vec3> whole = joinLine(path, track.from, track.side, true);
        if (!whole.empty()) whole.pop_back(); // the track's own first point follows
        whole.insert(whole.end(), line.begin(), line.end());
        const std::vector<glm::vec3> out = joinLine(path, track.to, track.side, false);
        // The first point of the way back lies where the track's own last point already is, so it
        // is skipped to avoid a doubled point.
        if (!out.empty()) whole.insert(whole.end(), out.begin() + 1, out.end());
        models::buildTrackModel(s, whole, look);
    } else if (track.kind == AiTrackDef::Kind::Crossing && line.size() == 2) {
        // Its own bed stops at the main line's, whose ballast and sleepers carry both.
        const glm::vec3 centre = (line[0] + line[1]) / 2.0f;
        const glm::vec3 dir = glm::normalize(line[1] - line[0]);
        // The flatter the crossing angle, the longer the two beds overlap: the cut on each side of
        // the centre is 3 m at 90 degrees and 6 m at 30. The floor of 0.2 stops it at 15 m, where
        // an angle near zero would otherwise send it towards infinity.
        const float sine =
            std::max(0.2f, std::abs(std::sin(glm::radians(static_cast<float>(track.angle)))));
        const float cut = 3.0f / sine;
        models::buildTrackModel(s, {line[0], centre - dir * cut}, look);
        models::buildTrackModel(s, {centre + dir * cut, line[1]}, look);
        // The same look is reused for the middle stretch, so this has to come after the two outer
        // pieces, which need their bed.
        look.railsOnly = true;
        models::buildTrackModel(s, {centre - dir * cut, centre + dir * cut}, look);
    }
}

// Makes one driven wheel with its own rigid body and adds it to `bodies`, the list that later ties
// the parts to the rails. `offset` is measured back from the train's front end, as it is for the
// cars.
tl::GameObject* aiWheel(tl::Scene& s, tl::GameObject* parent, int n, int torque, bool moving,
                        std::vector<tl::RailBody>& bodies, float offset) {
    tl::GameObject* w = s.createObject("AIWheel" + std::to_string(n), parent);
    w->setLayer(game::layers::kWheels);
    auto* rb = w->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setMass(0.8f); });
    w->addComponent<tl::SphereCollider>([](tl::SphereCollider& c) { c.radius = kWheelRadius; });
    w->addComponent<game::AiTrainMove>([&](game::AiTrainMove& m) {
        m.SpeedOfTrain = torque;
        m.CanMove = moving;
    });
    bodies.push_back(tl::RailBody{rb, offset, {0.0f, kWheelRadius}, {1, 0, 0, 0}, kWheelRadius});
    return w;
}

// The rigid body sits on the car and its solid box on a child, so both carry the "AIBody" tag. The
// box is 0.4 m shorter than the car, 16.6 m for a locomotive, which widens the space between
// neighbours beyond kCarGap.
tl::GameObject* aiCar(tl::Scene& s, tl::GameObject* parent, const std::string& name, float mass,
                      float length, float offset, std::vector<tl::RailBody>& bodies) {
    tl::GameObject* c = s.createObject(name, parent);
    c->setTag("AIBody");
    c->setLayer(game::layers::kTrainBody);
    auto* rb = c->addComponent<tl::Rigidbody>([&](tl::Rigidbody& r) {
        r.setMass(mass);
        r.setDrag(kBodyDrag);
    });
    solidBox(s, c, name + "Collider", {0, kCarBodyHeight, 0}, {3.0f, 3.8f, length - 0.4f},
             game::layers::kTrainBody)
        ->setTag("AIBody");
    bodies.push_back(tl::RailBody{rb, offset, {0.0f, 0.0f}, {1, 0, 0, 0}, 0.0f});
    return c;
}

// A trigger across an AI train's own track, `d` metres from its start.
tl::GameObject* trackTrigger(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                             tl::RailPiece& track, double d) {
    // The distance runs along this piece and not along the route, so on the main line the caller
    // has to add the lead-in first.
    const float at = static_cast<float>(d);
    return volume(s, parent, name, track.positionAt(at), along(track.tangentAt(at)),
                  {6.0f, 5.0f, 4.0f});
}

// Works in two passes. The first builds the tracks and trains, the second the triggers, because a
// cross trigger may name a second train or an extra track that comes later in the list. `trains`
// and `tracks` therefore hold one entry for each definition, in the same order.
void buildAiTrains(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                   tl::RailPiece& mainLine, const TrainTable& trainTable) {
    const auto& list = route.traffic.aiTrains;
    // The main line's rails begin with a straight lead-in before the route's start.
    const double mainOffset = glm::length(path.positionAt(0.0) - mainLine.positionAt(0.0f));
    std::vector<tl::GameObject*> trains;
    std::vector<tl::RailPiece*> tracks;
    tl::GameObject* parent = s.createObject("AITrains");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AiTrainDef& a = list[i];
        tl::RailPiece* track = aiTrack(s, a, i, path, mainLine);
        tracks.push_back(track);
        if (track != &mainLine) buildAiTrackModel(s, a.track, track->points, path, i);
        tl::GameObject* root = s.createObject("AITrain" + std::to_string(i + 1), parent);
        std::vector<tl::RailBody> bodies;
        tl::GameObject* loco =
            aiCar(s, root, "AILoco", kLocoMass, kLocoLength, kLocoLength / 2.0f, bodies);
        // A small box at the nose, centred 7.9 m ahead of the locomotive's middle. It reaches 8.4
        // m where the body's box ends at 8.3, so it is the first part to touch anything in front.
        solidBox(s, loco, "AIFront", {0, kCarBodyHeight, kLocoLength / 2.0f - 0.6f},
                 {2.0f, 2.0f, 1.0f}, game::layers::kTrainBody);
        for (int w = 0; w < 4; ++w) {
            // Two pairs with 2.4 m between their axles, mirrored about the locomotive's middle at
            // 8.5 m: the wheels lie at 3.4, 5.8, 13.6 and 11.2 m from the front.
            const float axle = w < 2 ? kLocoLength * 0.2f + 2.4f * static_cast<float>(w)
                                     : kLocoLength * 0.8f - 2.4f * static_cast<float>(w - 2);
            aiWheel(s, loco, w + 1, a.torque, a.moving, bodies, axle);
        }
        tl::GameObject* last = loco;
        float lastLength = kLocoLength;
        // Always the distance from the train's front end to the front of the next car. The first
        // coach's centre is thus 17 m, plus the gap, plus 9 m behind the train's front.
        float front = kLocoLength + kCarGap;
        std::vector<tl::GameObject*> cars{loco};
        std::vector<float> lengths{kLocoLength};
        for (int c = 1; c <= a.coaches; ++c) {
            last = aiCar(s, root, "AICoach" + std::to_string(c), kCoachMass, kCoachLength,
                         front + kCoachLength / 2.0f, bodies);
            lastLength = kCoachLength;
            front += kCoachLength + kCarGap;
            cars.push_back(last);
            lengths.push_back(kCoachLength);
        }
        models::addAiTrainModels(
            s, models::aiTrainLook(trainTable, route.level, static_cast<int>(i)), cars, lengths);
        // `last` is the final coach, or the locomotive itself when there are no coaches, so a
        // train always has a back.
        solidBox(s, last, "AIBack", {0, kCarBodyHeight, -lastLength / 2.0f + 0.6f},
                 {2.0f, 2.0f, 1.0f}, game::layers::kTrainBody);
        // Distances in the route file count from the route's start, those on the piece from its
        // first rail. With a 50 m lead-in, a start of 120 becomes 170; other tracks have no
        // lead-in.
        const double start =
            a.track.kind == AiTrackDef::Kind::Main ? a.start + mainOffset : a.start;
        // Comes after the cars because it takes the finished list of bodies by move. With two
        // coaches that is seven: the locomotive, its four wheels and the coaches.
        root->addComponent<tl::RailTrain>([&](tl::RailTrain& t) {
            t.startPiece = track;
            t.startDistance = static_cast<float>(start);
            t.startDirection = a.direction;
            t.bodies = std::move(bodies);
        });
        trains.push_back(root);
    }

    for (std::size_t i = 0; i < list.size(); ++i) {
        const AiTrainDef& a = list[i];
        const std::string place = "/aiTrains/" + std::to_string(i);
        tl::GameObject* train = trains[i];
        tl::GameObject* signal =
            a.signal.empty() ? nullptr : required(s, route, place + "/signal", a.signal);
        // Shared by the three kinds of trigger. All get the train and its signal, which may be
        // null; the second train and the extra tracks go to the cross trigger alone. `secondTrain`
        // counts from 0 and is not checked here, so it must be a valid index.
        auto trigger = [&](tl::GameObject* o, game::AiTrainTrigger::TriggerType type) {
            o->addComponent<game::AiTrainTrigger>([&](game::AiTrainTrigger& t) {
                t.type = type;
                t.Train = train;
                t.Signal = signal;
                if (type != game::AiTrainTrigger::TriggerType::CrossTrigger) return;
                if (a.secondTrain) t.SecAITrain = trains[static_cast<std::size_t>(*a.secondTrain)];
                for (const std::string& name : a.extraTracks)
                    t.ExtraTracks.emplace_back(required(s, route, place + "/extraTracks", name));
            });
        };
        // The activator is placed on the route itself, so its distance takes no lead-in offset,
        // unlike the cross and destroy triggers below.
        if (a.activator) {
            tl::GameObject* act = volume(s, train->parent(), "AIActivator" + std::to_string(i + 1),
                                         path.positionAt(*a.activator),
                                         yaw(path.headingAt(*a.activator)), {6.0f, 5.0f, 4.0f});
            trigger(act, game::AiTrainTrigger::TriggerType::Activator);
            if (a.hidden)
                act->addComponent<game::ActivateAiTrain>([&](game::ActivateAiTrain& h) {
                    h.Train = train;
                    const auto wheels = train->getComponentsInChildren<game::AiTrainMove>(true);
                    // Pointers to the four separate fields let one loop fill them in the order the
                    // wheels are found. aiCar() adds no wheels, so a train has just the
                    // locomotive's four.
                    tl::Ref<tl::GameObject>* tyres[] = {&h.Tyre1, &h.Tyre2, &h.Tyre3, &h.Tyre4};
                    for (std::size_t w = 0; w < wheels.size() && w < 4; ++w)
                        *tyres[w] = &wheels[w]->gameObject();
                });
        }
        const double offset = a.track.kind == AiTrackDef::Kind::Main ? mainOffset : 0.0;
        if (a.crossAt)
            trigger(trackTrigger(s, train->parent(), "AICrossTrigger" + std::to_string(i + 1),
                                 *tracks[i], *a.crossAt + offset),
                    game::AiTrainTrigger::TriggerType::CrossTrigger);
        if (a.destroyAt)
            trigger(trackTrigger(s, train->parent(), "AIDestroyer" + std::to_string(i + 1),
                                 *tracks[i], *a.destroyAt + offset),
                    game::AiTrainTrigger::TriggerType::Destroyer);
    }
}

// Such a train uses no rail physics: one kinematic object with a single long box is slid along the
// world's X axis, whatever the heading of the line. Its origin is the leading end, and local +Z
// points back along the train. An activator on the route and a volume at the end of the run
// complete it.
void buildDummyTrains(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                      const TrainTable& trainTable) {
    for (std::size_t i = 0; i < route.traffic.dummyTrains.size(); ++i) {
        const DummyTrainDef& d = route.traffic.dummyTrains[i];
        const std::string n = std::to_string(i + 1);
        const glm::vec3 start = placeAt(path, d.place);
        const glm::vec3 travel{d.towardsPlusX ? 1.0f : -1.0f, 0.0f, 0.0f};
        const float length = kLocoLength + static_cast<float>(d.coaches) * (kCoachLength + kCarGap);
        // It slides backwards: its forward axis points against its travel, its body trails behind.
        tl::GameObject* train = s.createObject("DummyTrain" + n);
        train->setTag("DummyAI");
        train->setLayer(game::layers::kTrainBody);
        train->transform().setPosition(start);
        train->transform().setRotation(along(-travel));
        train->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
        // The box reaches from 0.2 m behind the origin to 0.2 m short of the last car's end, while
        // the front box below spans 1.1 to 0.1 m ahead of the origin and so leads it.
        train->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
            b.center = {0, kCarBodyHeight, length / 2.0f};
            b.size = {3.0f, 3.8f, length - 0.4f};
        });
        solidBox(s, train, "AIFront", {0, kCarBodyHeight, -0.6f}, {2.0f, 2.0f, 1.0f},
                 game::layers::kTrainBody);
        train->addComponent<game::DummyAITrainMove>(
            [&](game::DummyAITrainMove& m) { m.Speed = static_cast<float>(d.speed); });
        train->addComponent<game::DummyTrainDestroyer>(
            [&](game::DummyTrainDestroyer& k) { k.Train = train; });
        train->addComponent<game::DummyRotationFreezer>();
        // Its cars lead the way it slides: the locomotive at the front end, facing its travel.
        std::vector<tl::GameObject*> cars;
        std::vector<float> lengths;
        // Runs back along the train as the cars are placed: the locomotive's centre is at 8.5 m,
        // the first coach's at 26 m plus the gap. The half turn makes each car face the travel,
        // since the parent's +Z points the other way.
        float carFront = 0.0f;
        for (int c = 0; c <= d.coaches; ++c) {
            const float carLength = c == 0 ? kLocoLength : kCoachLength;
            tl::GameObject* car =
                s.createObject(c == 0 ? "DummyLoco" : "DummyCoach" + std::to_string(c), train);
            car->transform().setLocalPosition({0.0f, 0.0f, carFront + carLength / 2.0f});
            car->transform().setLocalRotation(yaw(180.0));
            cars.push_back(car);
            lengths.push_back(carLength);
            carFront += carLength + kCarGap;
        }
        // The look index carries on after the AI trains: with three of those, the first train here
        // takes index 3 and not 0 again.
        models::addAiTrainModels(
            s,
            models::aiTrainLook(trainTable, route.level,
                                static_cast<int>(route.traffic.aiTrains.size() + i)),
            cars, lengths);
        models::buildTrackModel(s, dummyRunLine(d, path),
                                {"DummyTrackModel" + n, 0.0f, false, 2000.0f});

        const glm::vec3 end = start + travel * static_cast<float>(d.run);
        // Set 1 m below the end point, so the 8 m high volume reaches from 1 m under the train's
        // base to 7 m above it. A looping run gets repeatTrain with the starting x, enough to
        // describe the return because travel is along X only. Otherwise the volume has no
        // component and is known just by its name.
        tl::GameObject* stop = volume(s, nullptr, d.loop ? "DummyLoop" + n : "DummyDestroyer",
                                      end - glm::vec3(0, 1, 0), along(travel), {10.0f, 8.0f, 2.0f});
        if (d.loop)
            stop->addComponent<game::repeatTrain>([&](game::repeatTrain& r) {
                r.dummyTrain = train;
                r.XPos = start.x;
            });

        tl::GameObject* act = volume(s, nullptr, "DummyActivator" + n, path.positionAt(d.activator),
                                     yaw(path.headingAt(d.activator)), {6.0f, 5.0f, 4.0f});
        act->addComponent<game::AiTrainTrigger>([&](game::AiTrainTrigger& t) { t.Train = train; });
        act->addComponent<game::ActivateDummyAi>(
            [&](game::ActivateDummyAi& a) { a.ThisTrain = train; });
    }
}

// [SECTION] Road traffic, people and ground objects

tl::GameObject* point(tl::Scene& s, tl::GameObject* parent, const std::string& name, glm::vec3 at) {
    tl::GameObject* o = s.createObject(name, parent);
    o->transform().setPosition(at);
    return o;
}

// A car either follows a path of waypoints or drives to one place. Both kinds end up in `cars` in
// definition order, so the indices in the car triggers match, and the triggers have to be built
// after the last car.
void buildRoadCars(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                   const models::Landform& land) {
    tl::GameObject* parent = s.createObject("RoadTraffic");
    std::vector<tl::GameObject*> cars;
    for (std::size_t i = 0; i < route.traffic.roadCars.size(); ++i) {
        const RoadCarDef& c = route.traffic.roadCars[i];
        const std::string n = std::to_string(i + 1);
        tl::GameObject* car = nullptr;
        if (!c.path.empty()) {
            // Points every few metres on the land, so the car keeps to the ground between the
            // route's places.
            tl::GameObject* group = s.createObject("CarPath" + n, parent);
            std::vector<glm::vec3> line;
            for (const LinePlace& p : c.path)
                line.push_back(placeAt(path, p));
            // Resampled before the heights are looked up: two places 40 m apart get points about
            // every 4 m, each set on the land, where a straight stretch between the two could cut
            // through a rise.
            line = models::resample(line, kCarPathStep);
            for (std::size_t k = 0; k < line.size(); ++k) {
                const glm::vec3 at{line[k].x, land.heightAt(line[k].x, line[k].z), line[k].z};
                point(s, group, "Waypoint" + std::to_string(k + 1), at);
            }
            car = point(s, parent, "RoadCar" + n, onLand(land, path, c.path.front()));
            // Standing at its first place until started, it faces the way it will go.
            if (line.size() >= 2) car->transform().setRotation(along(line[1] - line[0]));
            car->addComponent<game::DummyAICar>([&](game::DummyAICar& d) {
                d.PathGroup = group;
                d.time = static_cast<float>(c.time);
                d.delay = static_cast<float>(c.delay);
                d.looptype = c.loop;
                d.Auto = c.autoStart;
            });
        } else {
            // A patrolling car drives level: it keeps the height of the place it stops at, by
            // the line where the player sees it.
            const glm::vec3 stop = onLand(land, path, *c.driveTo);
            glm::vec3 from = placeAt(path, c.from);
            from.y = stop.y;
            car = point(s, parent, "RoadCar" + n, from);
            tl::GameObject* to = point(s, parent, "CarTarget" + n, stop);
            car->addComponent<game::Carpatrol>([&](game::Carpatrol& p) {
                p.Pos2 = to;
                p.Speed = static_cast<float>(c.speed);
            });
            car->transform().setRotation(along(stop - from));
        }
        // Shapes and colours in turn, so neighbours differ.
        models::addRoadCarModel(s, *car,
                                static_cast<models::RoadCarShape>(i % models::kRoadCarShapes),
                                static_cast<int>(i) * 3 + route.level);
        cars.push_back(car);
    }
    for (std::size_t i = 0; i < route.traffic.carTriggers.size(); ++i) {
        const CarTriggerDef& t = route.traffic.carTriggers[i];
        volume(s, parent, "AICarTrigger" + std::to_string(i + 1), path.positionAt(t.at),
               yaw(path.headingAt(t.at)), {6.0f, 5.0f, 4.0f})
            ->addComponent<game::AICarTrigger>([&](game::AICarTrigger& a) {
                // Indices count from 0 and must lie within the list of road cars.
                for (int c : t.cars)
                    a.Cars.emplace_back(cars[static_cast<std::size_t>(c)]);
            });
    }
}

// A person's figure with the animator parameters the pacing and standing people set; people
// who walk swing their legs and arms.
tl::GameObject* figure(tl::Scene& s, tl::GameObject* parent, const std::string& name, glm::vec3 at,
                       int look, bool walks = false) {
    tl::GameObject* o = point(s, parent, name, at);
    if (walks)
        models::addWalkingFigureModel(s, *o, look, 0.0f);
    else
        models::addFigureModel(s, *o, look, 0.0f);
    // CurAnim chooses the state and Transit lets the change happen: 0 stands, 1 walks, 2 waves,
    // and 3 or more talks. Setting CurAnim alone changes nothing, so a script has to set the
    // number and fire the trigger. A negative number matches no transition.
    o->addComponent<tl::Animator>([](tl::Animator& a) {
        tl::AnimatorControllerDef def;
        def.parameters = {{"CurAnim", tl::AnimParamType::Int},
                          {"Transit", tl::AnimParamType::Trigger}};
        def.states = {{"Stand", 1.0f, true},
                      {"Walk", 0.7f, true},
                      {"Wave", 1.2f, true},
                      {"Talk", 1.5f, true}};
        def.transitions = {
            {"", "Walk", {{"Transit"}, {"CurAnim", tl::ConditionMode::Equals, 1}}, {}, false},
            {"", "Wave", {{"Transit"}, {"CurAnim", tl::ConditionMode::Equals, 2}}, {}, false},
            {"", "Talk", {{"Transit"}, {"CurAnim", tl::ConditionMode::Greater, 2}}, {}, false},
            {"", "Stand", {{"Transit"}, {"CurAnim", tl::ConditionMode::Equals, 0}}, {}, false}};
        a.setController(def);
    });
    return o;
}

void buildPeople(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                 const models::Landform& land) {
    tl::GameObject* parent = s.createObject("People");
    for (std::size_t i = 0; i < route.traffic.people.size(); ++i) {
        const PersonDef& p = route.traffic.people[i];
        const std::string n = std::to_string(i + 1);
        const glm::vec3 at = onLand(land, path, p.place);
        // Looks are 7 apart because a group of bystanders uses six in a row: the first entry may
        // take 2 to 7, and the next starts at 9.
        const int look = static_cast<int>(i) * 7 + 2;
        switch (p.kind) {
        case PersonDef::Kind::Pacing: {
            tl::GameObject* a = point(s, parent, "Beat" + n + "A", at);
            tl::GameObject* b = point(s, parent, "Beat" + n + "B", onLand(land, path, p.other));
            tl::GameObject* person = figure(s, parent, "Pacer" + n, at, look, true);
            person->addComponent<game::Patrol>([&](game::Patrol& w) {
                w.Pos1 = a;
                w.Pos2 = b;
                w.Speed = static_cast<float>(p.speed);
                w.splDelay = p.anim;
                // figure() has already added the animator, so it can be fetched here.
                w.MyAnimator = person->getComponent<tl::Animator>();
            });
            break;
        }
        case PersonDef::Kind::Standing:
            figure(s, parent, "Civilian" + n, at, look)
                ->addComponent<game::Civilian>([&](game::Civilian& c) { c.initAnim = p.anim; });
            break;
        case PersonDef::Kind::WalkTo: {
            tl::GameObject* to = point(s, parent, "WalkTarget" + n, onLand(land, path, p.other));
            figure(s, parent, "Walker" + n, at, look, true)
                ->addComponent<game::AIUsingMoveTo>([&](game::AIUsingMoveTo& m) {
                    m.Target = to;
                    m.speed = static_cast<float>(p.speed);
                });
            break;
        }
        case PersonDef::Kind::Bystanders: {
            tl::GameObject* group = point(s, parent, "Bystanders" + n, at);
            std::vector<tl::GameObject*> f;
            // Integer division puts the six in three pairs, at 0, 1.2 and 2.4 m along X. The two
            // of a pair stand on the same spot with different looks, and each pair fills the two
            // fields of one character below.
            for (int k = 0; k < 6; ++k)
                f.push_back(figure(s, group, "Bystander" + std::to_string(k + 1),
                                   at + glm::vec3(1.2f * static_cast<float>(k / 2), 0, 0),
                                   look + k));
            group->addComponent<game::characterEnableScript>([&](game::characterEnableScript& c) {
                c.char1One = f[0];
                c.char1two = f[1];
                c.char2One = f[2];
                c.char2two = f[3];
                c.char3One = f[4];
                c.char3Two = f[5];
            });
            break;
        }
        }
    }
}

// [SECTION] Hazards

// The spur the junction builder laid for the route's junction `number` (from 1).
const tl::RailPiece* spurPiece(tl::Scene& s, const RouteDef& route, std::size_t entry, int number) {
    // The junction builder must have run before this. `entry` counts barricades from 0 and is used
    // only for the message, while `number` counts junctions from 1, as the object names do.
    tl::GameObject* o = s.find("Spur" + std::to_string(number));
    const tl::RailPiece* spur = o ? o->getComponent<tl::RailPiece>() : nullptr;
    if (!spur)
        throw std::runtime_error(route.file + ": /barricades/" + std::to_string(entry) +
                                 "/spur: no track \"Spur" + std::to_string(number) +
                                 "\" in the level");
    return spur;
}

void buildHazards(tl::Scene& s, const RouteDef& route, const RoutePath& path) {
    for (std::size_t i = 0; i < route.traffic.barricades.size(); ++i) {
        const BarricadeDef& b = route.traffic.barricades[i];
        tl::GameObject* o = solidBox(s, nullptr, "Barricade", {0, 1.0f, 0}, {3.6f, 2.0f, 0.6f},
                                     game::layers::kObstacles);
        // With a spur given, `place.at` is measured along the spur from the junction; with 0 it is
        // a distance along the route.
        if (b.spur > 0) {
            const tl::RailPiece* spur = spurPiece(s, route, i, b.spur);
            const float metres = static_cast<float>(b.place.at);
            const glm::vec3 ahead = spur->tangentAt(metres);
            // A quarter turn in the ground plane: facing +Z gives +X, so a positive side is to the
            // right here too. Leaving out the height keeps the offset level on a slope.
            const glm::vec3 right = glm::normalize(glm::vec3(ahead.z, 0.0f, -ahead.x));
            o->transform().setPosition(spur->positionAt(metres) +
                                       right * static_cast<float>(b.place.side));
            o->transform().setRotation(along(ahead));
        } else {
            o->transform().setPosition(placeAt(path, b.place));
            o->transform().setRotation(yaw(path.headingAt(b.place.at)));
        }
        o->addComponent<game::Barricade>();
        models::addBarricadeModel(s, *o);
    }
    for (const GroundObjectDef& g : route.traffic.groundObjects) {
        // The box is raised by half its height, so it stands on the bed with its full size above
        // it.
        tl::GameObject* o = solidBox(s, nullptr, "GroundObject", {0, g.size.y / 2.0f, 0}, g.size,
                                     game::layers::kGround);
        o->setTag("Ground");
        o->transform().setPosition(groundAt(path, g.place));
        o->transform().setRotation(yaw(path.headingAt(g.place.at)));
    }
}

} // namespace

// The junctions and signals have to be in the scene already, as the trains and hazards look them
// up by name. The landform is worked out once and shared by the cars and the people, so both stand
// on the same ground.
void buildTraffic(tl::Scene& s, const RouteDef& route, const RoutePath& path,
                  tl::RailPiece& mainLine, const std::vector<glm::vec3>& trackLine,
                  const TrainTable& trains) {
    buildAiTrains(s, route, path, mainLine, trains);
    buildDummyTrains(s, route, path, trains);
    const models::Landform land = models::levelLandform(route, trackLine);
    buildRoadCars(s, route, path, land);
    buildPeople(s, route, path, land);
    buildHazards(s, route, path);
}

} // namespace content
