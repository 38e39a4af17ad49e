/*
 * Assembles a drivable train as one object tree: a locomotive and its coaches, each a rigid body
 * with wheel sets beneath it, plus doors, passengers, cab levers and cameras. Two measures run
 * side by side: rail offsets count metres back from the train's front, while local positions use
 * the parent's frame with +z forward. The helpers append each car and wheel set to one shared list
 * of rail bodies, which buildTrain hands to the RailTrain on the root once it is complete. The
 * camera director comes after the views, action camera and flights, because it is given all of
 * them.
 */
#include "content/TrainBuilder.h"

#include <string>

#include "content/LevelHelps.h"
#include "content/TrackPlacement.h"
#include "content/TrainTable.h"
#include "content/ViewCameraControls.h"
#include "content/models/CabModels.h"
#include "content/models/FigureModel.h"
#include "content/models/StationModels.h"
#include "content/models/TrainModels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CameraPathAnimator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Layers.h"
#include "game/core/SceneNames.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/Break3D.h"
#include "game/driving/MoveTrain.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/CamManager.h"
#include "game/level/Door.h"
#include "game/level/Passenger.h"
#include "game/track/TurnLiver.h"
#include "game/traffic/GroundLevelFail.h"

// Index of this file:
// [SECTION] Lengths and placing
// [SECTION] Doors and passengers
// [SECTION] Building a train

namespace content {

namespace {

constexpr float kDoorSlide = 1.1f;     // metres a door slides open
constexpr float kPlatformSide = -1.0f; // platforms lie to the left (−x)

// [SECTION] Lengths and placing

float locoLength(const TrainDef& d) {
    // Metres from front to rear, from which the offsets along the train follow: a steam engine's
    // 15 puts its centre at 7.5 and the first coach's front at 15 + 1.2 = 16.2. A style matching
    // neither name gets 17.
    if (d.style == "steam") return 15.0f;
    if (d.style == "highspeed") return 20.0f;
    return 17.0f;
}
// Rotation that turns local +z from one point towards another with y up. The points must differ,
// and must not lie straight above each other, or no direction can be worked out.
glm::quat facing(glm::vec3 from, glm::vec3 to) {
    return glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0, 1, 0));
}

// Makes one wheel set under a car and appends its rail body to `bodies`. `offset` is measured from
// the front of the whole train, not from the parent car. The locomotive's sets pass `driven` as
// true and the coaches' pass false, so only the engine's wheels pull.
tl::GameObject* wheelSet(tl::Scene& s, tl::GameObject* parent, const std::string& name, bool driven,
                         std::vector<tl::RailBody>& bodies, float offset) {
    tl::GameObject* w = s.createObject(name, parent);
    w->setLayer(game::layers::kWheels);
    auto* rb = w->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setMass(0.8f); });
    w->addComponent<tl::SphereCollider>([](tl::SphereCollider& c) { c.radius = kWheelRadius; });
    w->addComponent<game::MoveTrain>([&](game::MoveTrain& m) { m.CanDrive = driven; });
    tl::RailBody body;
    body.body = rb;
    body.offset = offset;
    // Uses the same radius as the sphere collider above, so the rail side and the physics side
    // agree on the wheel's size.
    body.wheelRadius = kWheelRadius;
    bodies.push_back(body);
    w->addComponent<game::GroundLevelFail>();
    return w;
}

// Makes a car's rigid body and appends it to `bodies` with the offset of its centre. No position
// is set here: where the car stands along the track is carried by that offset. Unlike a wheel set,
// it leaves the rail body's wheel radius at its default.
tl::GameObject* car(tl::Scene& s, tl::GameObject* parent, const std::string& name, float mass,
                    float offset, std::vector<tl::RailBody>& bodies) {
    tl::GameObject* c = s.createObject(name, parent);
    c->setLayer(game::layers::kTrainBody);
    auto* rb = c->addComponent<tl::Rigidbody>([&](tl::Rigidbody& r) { r.setMass(mass); });
    tl::RailBody body;
    body.body = rb;
    body.offset = offset;
    bodies.push_back(body);
    // A part that leaves the rails and touches the ground ends the level.
    c->addComponent<game::GroundLevelFail>();
    return c;
}

// [SECTION] Doors and passengers

// A door panel that slides back along the side when its animator gets "Open".
void door(tl::Scene& s, tl::GameObject* coach, const std::string& name, float z) {
    tl::GameObject* d = s.createObject(name, coach);
    d->transform().setLocalPosition({kPlatformSide * 1.45f, 1.6f, z});
    // Both keys carry z, so equal ends hold the panel still: clip(0, 0) keeps it shut and
    // clip(-1.1, -1.1) keeps it open, while differing ends slide it over 0.8 s.
    auto clip = [&](float from, float to) {
        return std::make_shared<tl::TransformClip>(std::vector<tl::ClipTrack>{
            tl::ClipTrack{"Panel", {{0.0f, {0, 0, from}}, {0.8f, {0, 0, to}}}, {}}});
    };
    // The name must match the "Panel" track in the clips, which is how they find the part to move.
    tl::GameObject* panel = s.createObject("Panel", d);
    (void)panel;
    d->addComponent<tl::Animator>([&](tl::Animator& a) {
        tl::AnimatorControllerDef def;
        def.parameters = {{"Open", tl::AnimParamType::Trigger},
                          {"Close", tl::AnimParamType::Trigger}};
        def.states = {{"Closed", 0.0f, false, 1.0f, clip(0, 0)},
                      {"Opening", 0.8f, false, 1.0f, clip(0, -kDoorSlide)},
                      {"Open", 0.0f, false, 1.0f, clip(-kDoorSlide, -kDoorSlide)},
                      {"Closing", 0.8f, false, 1.0f, clip(-kDoorSlide, 0)}};
        // The states form a ring, and the triggers are only listened to in the two resting states.
        // A door that is closing has no way straight back to Opening; it passes through Closed
        // first.
        def.transitions = {{"Closed", "Opening", {{"Open"}}},
                           {"Opening", "Open", {}, 1.0f},
                           {"Open", "Closing", {{"Close"}}},
                           {"Closing", "Closed", {}, 1.0f}};
        a.setController(def);
    });
    d->addComponent<game::Door>();
}

// A passenger figure standing on the platform beside a door of the first coach, with the path it
// walks in by and the path it walks out by.
void passenger(tl::Scene& s, tl::GameObject* coach, int index) {
    // For index 0 this gives x −3.4, z 6.2 and door z 5, so the figure waits 1.2 m ahead of its
    // door.
    const PassengerPlace p = passengerPlace(index);
    tl::GameObject* root = s.createObject("Passenger" + std::to_string(index + 1), coach);
    root->transform().setLocalPosition({p.waitX, 0.0f, p.waitZ});
    // Both points have height 0, so the figure turns about the vertical only and stays upright.
    root->transform().setLocalRotation(facing({p.waitX, 0, p.waitZ}, {0, 0, p.doorZ}));
    tl::GameObject* figure = s.createObject("Figure", root);
    models::addFigureModel(s, *figure, index, models::kPlatformTop);
    figure->addComponent<tl::Animator>([](tl::Animator& a) {
        tl::AnimatorControllerDef def;
        def.parameters = {{"CurAnim", tl::AnimParamType::Int},
                          {"Transit", tl::AnimParamType::Trigger}};
        def.states = {{"Stand", 1.0f, true}, {"Walk", 0.7f, true}};
        // Each move needs the Transit trigger together with the matching CurAnim, 1 to walk and 0
        // to stand, so changing the number alone switches nothing.
        def.transitions = {
            {"", "Walk", {{"Transit"}, {"CurAnim", tl::ConditionMode::Equals, 1}}, {}, false},
            {"", "Stand", {{"Transit"}, {"CurAnim", tl::ConditionMode::Equals, 0}}, {}, false}};
        a.setController(def);
    });
    tl::GameObject* in = s.createObject("PathIn" + std::to_string(index + 1), coach);
    // Listed in walking order from the waiting spot: along the platform to the door, up to the 0.9
    // m floor at the coach side, then 1.5 m forward inside. The first point equals the root's own
    // position, so the walk starts without a jump.
    const glm::vec3 inPoints[] = {{p.waitX, 0, p.waitZ},
                                  {kPlatformSide * 2.2f, 0, p.doorZ},
                                  {kPlatformSide * 1.2f, 0.9f, p.doorZ},
                                  {0.0f, 0.9f, p.doorZ + 1.5f}};
    for (const glm::vec3& at : inPoints)
        s.createObject("Point", in)->transform().setLocalPosition(at);
    tl::GameObject* out = s.createObject("PathOut" + std::to_string(index + 1), coach);
    // Leads out through the door and then back along the platform, ending 20 m behind it: z −15
    // for the front door and −25 for the rear one. Passengers who share a door get identical
    // points here.
    const glm::vec3 outPoints[] = {{0.0f, 0.9f, p.doorZ},
                                   {kPlatformSide * 1.2f, 0.9f, p.doorZ},
                                   {kPlatformSide * 2.4f, 0, p.doorZ},
                                   {kPlatformSide * 4.0f, 0, p.doorZ - 6.0f},
                                   {kPlatformSide * 4.2f, 0, p.doorZ - 20.0f}};
    for (const glm::vec3& at : outPoints)
        s.createObject("Point", out)->transform().setLocalPosition(at);
    root->addComponent<game::Passenger>([&](game::Passenger& g) {
        g.PathGroup = in;
        g.outPathGroup = out;
        g.Child = figure;
        // Gives 0.4, 1.0, 1.6 and 2.2 s for the four passengers, which keeps two who share a door
        // from stepping out on top of each other.
        g.StepoutDelay = 0.6f * static_cast<float>(index) + 0.4f;
    });
}

// Makes a switched-off camera at `at`, turned towards `lookAt`, both in the parent's frame. As a
// child of a car it travels along with it.
tl::GameObject* viewCamera(tl::Scene& s, tl::GameObject* parent, const std::string& name,
                           glm::vec3 at, glm::vec3 lookAt, float fov = 60.0f) {
    tl::GameObject* c = s.createObject(name, parent);
    c->transform().setLocalPosition(at);
    c->transform().setLocalRotation(facing(at, lookAt));
    c->addComponent<tl::Camera>([&](tl::Camera& cam) { cam.fieldOfView = fov; });
    c->setActive(false);
    return c;
}

// The action camera's flights, relative to the first coach: the pickup shot swoops down to the
// waiting passengers, the drop shot pulls back from the doors along the platform.
tl::CameraPathAnimator* cameraPath(tl::Scene& s, tl::GameObject* coach, const std::string& name,
                                   tl::GameObject* camera, bool pickup) {
    tl::GameObject* o = s.createObject(name, coach);
    // A point 3 m to the platform side of the coach's centre. Each key of both flights is turned
    // towards it, so moving it re-aims both shots.
    const glm::vec3 focus{kPlatformSide * 3.0f, 1.2f, 0.0f};
    std::vector<tl::CameraPathPoint> points;
    auto point = [&](glm::vec3 at, float time) { points.push_back({at, facing(at, focus), time}); };
    // Times are seconds from the start of the flight and must rise from point to point. The pickup
    // shot takes 4 s and closes in from 28 m to 11 m beside the coach; the drop shot takes 6 s and
    // goes from 9 m out to 30 m.
    if (pickup) {
        point({-28, 18, -40}, 0.0f);
        point({-20, 10, -18}, 1.5f);
        point({-14, 4.5f, -6}, 3.0f);
        point({-11, 3.0f, 2}, 4.0f);
    } else {
        point({-9, 2.8f, 6}, 0.0f);
        point({-14, 4.0f, -4}, 2.0f);
        point({-22, 8.0f, -20}, 4.0f);
        point({-30, 14.0f, -45}, 6.0f);
    }
    return o->addComponent<tl::CameraPathAnimator>([&](tl::CameraPathAnimator& a) {
        a.setPath(tl::CameraPath::withTimes(std::move(points)));
        // Both flights are given the same camera object, so they must not play at the same time.
        a.setTarget(camera);
    });
}

// A cab lever on the desk: its origin is the pivot, its collider (on the cab controls' layer,
// which only the cab's ray picks) covers the handle drawn over it.
tl::GameObject* cabLever(tl::Scene& s, tl::GameObject* engine, const char* name,
                         const models::CabLayout& cab, models::CabControl kind) {
    tl::GameObject* o = s.createObject(name, engine);
    o->setLayer(game::layers::kCabControls);
    o->transform().setLocalPosition(models::cabControlAt(cab, kind));
    o->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
        // With the pivot at the origin, the box reaches from 0.02 m below it to 0.32 m above (0.15
        // ± 0.17).
        b.center = {0, 0.15f, 0};
        b.size = {0.16f, 0.34f, 0.16f};
    });
    models::addLeverModel(s, *o, kind);
    return o;
}

// The throttle (pushed away to drive), the brake (pulled back while held) and the turn lever,
// which only routes with a lever in the cab switch on.
void cabLevers(tl::Scene& s, tl::GameObject* engine, const models::CabLayout& cab,
               tl::Camera* driverCam) {
    tl::GameObject* throttle = cabLever(s, engine, "AccelLiver", cab, models::CabControl::Throttle);
    // Its zero leans back towards the driver; full throttle leans as far forward.
    throttle->transform().setLocalRotation(
        glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));
    // The lever's travel of 40 fits the rest pose of −20 degrees set above: −20 + 40 = +20. Change
    // the two together to keep the lever's swing even about upright.
    throttle->addComponent<game::AccelLiver>([](game::AccelLiver& l) {
        l.min = 0.0f;
        l.max = 40.0f;
    });
    tl::GameObject* brake = cabLever(s, engine, "BreakLiver", cab, models::CabControl::Brake);
    brake->addComponent<tl::Animator>([](tl::Animator& a) {
        tl::AnimatorControllerDef def;
        def.parameters = {{"Breaking", tl::AnimParamType::Bool}};
        auto pose = [](float degrees) {
            return std::make_shared<tl::TransformClip>(std::vector<tl::ClipTrack>{
                tl::ClipTrack{"", {}, {tl::rotationKeyFromEuler(0.0f, {degrees, 0, 0})}}});
        };
        // The pose follows the Breaking flag both ways: set, it goes to −30 degrees, and cleared,
        // it returns to 0. Being a Bool and not a trigger, it lasts as long as the flag is held.
        def.states = {{"Released", 0.1f, false, 1.0f, pose(0.0f)},
                      {"Applied", 0.1f, false, 1.0f, pose(-30.0f)}};
        def.transitions = {{"Released", "Applied", {{"Breaking", tl::ConditionMode::If}}},
                           {"Applied", "Released", {{"Breaking", tl::ConditionMode::IfNot}}}};
        a.setController(def);
    });
    brake->addComponent<game::Break3D>();
    tl::GameObject* turn = cabLever(s, engine, "TurnLiver", cab, models::CabControl::Turn);
    turn->addComponent<game::TurnLiver>([&](game::TurnLiver& t) { t.Cam = driverCam; });
    turn->setActive(false);
}

} // namespace

// [SECTION] Building a train

PassengerPlace passengerPlace(int index) {
    // Two doors on the first coach, two passengers at each.
    const float doorZ = index < 2 ? 5.0f : -5.0f;
    // Even indices stand 1.2 m ahead of their door and odd ones 1.2 m behind it and 0.3 m further
    // from the track. Indices 0 to 3 wait at z 6.2, 3.8, −3.8 and −6.2; higher ones would land on
    // the rear door's two spots again.
    const float side = index % 2 == 0 ? 1.2f : -1.2f;
    return PassengerPlace{kPlatformSide * (3.4f + 0.3f * static_cast<float>(index % 2)),
                          doorZ + side, doorZ};
}

// Repeats the sum buildTrain makes for its first coach, so the two must change together. With a 17
// m locomotive it is 18.2 m plus half a coach.
float firstCoachOffset(const TrainDef& def) {
    return locoLength(def) + kCarGap + coachLength(def) / 2.0f;
}

// Works from front to rear, then adds the cameras, and last the root's components, which need the
// finished parts. `def.coaches` must be at least 1, since the passengers, the flights and the rear
// view hang on a coach.
tl::GameObject* buildTrain(tl::Scene& s, tl::GameObject* parent, const TrainDef& def,
                           tl::RailPiece& track, float startDistance) {
    tl::GameObject* root = s.createObject("Train" + std::to_string(def.number), parent);
    std::vector<tl::RailBody> bodies;

    // Locomotive: its collider is the one every route trigger looks for.
    const float loco = locoLength(def);
    tl::GameObject* engine = car(s, root, "Locomotive", def.locoMass, loco / 2.0f, bodies);
    // The box is 0.2 m short of the locomotive at each end, which leaves 1.6 m between
    // neighbouring colliders with the 1.2 m car gap. Its underside is 2.1 − 1.9 = 0.2 m above the
    // rail head.
    solidBox(s, engine, game::objects::kEngineCollider, {0, kCarBodyHeight, 0},
             {3.0f, 3.8f, loco - 0.4f}, game::layers::kTrainBody);
    models::addLocomotiveModel(s, *engine, def, loco);
    for (int i = 0; i < 4; ++i) {
        // Two axles towards each end, mirrored about the middle. A 17 m locomotive has them at
        // 3.4, 5.8, 13.6 and 11.2 m, so entries in `bodies` are not sorted by offset.
        const float axle = i < 2 ? loco * 0.2f + 2.4f * static_cast<float>(i)
                                 : loco * 0.8f - 2.4f * static_cast<float>(i - 2);
        wheelSet(s, engine, "Wheel" + std::to_string(i + 1), true, bodies, axle);
    }
    const models::CabLayout cab = models::cabLayoutOf(def, loco);
    models::addCabInterior(s, *engine, def, cab, loco);
    tl::GameObject* driver = s.createObject("Driver", engine);
    // Marks the driver's place 0.6 m below and 0.2 m behind the eye point; the camera director
    // receives it further down.
    driver->transform().setLocalPosition(cab.eye - glm::vec3(0.0f, 0.6f, 0.2f));

    // Coaches with their doors; the first carries the passengers and the camera paths.
    std::vector<tl::GameObject*> coaches;
    // Distance from the train's front to the front of the coach being built; each turn of the loop
    // moves it on by one coach and one gap.
    float front = loco + kCarGap;
    const float coach = coachLength(def);
    for (int n = 1; n <= def.coaches; ++n) {
        const std::string name = "Coach" + std::to_string(n);
        tl::GameObject* c = car(s, root, name, def.coachMass, front + coach / 2.0f, bodies);
        solidBox(s, c, name + "Collider", {0, kCarBodyHeight, 0}, {3.0f, 3.6f, coach - 0.4f},
                 game::layers::kTrainBody);
        wheelSet(s, c, name + "Wheel1", false, bodies, front + 2.5f);
        wheelSet(s, c, name + "Wheel2", false, bodies, front + coach - 2.5f);
        // The doors at z 5 and −5 must match the door positions in passengerPlace and the 5.0
        // passed to the coach model, or passengers would walk through the wall.
        door(s, c, name + "Door1", 5.0f);
        door(s, c, name + "Door2", -5.0f);
        models::addCoachModel(s, *c, def, coach, 5.0f);
        coaches.push_back(c);
        front += coach + kCarGap;
    }
    tl::GameObject* first = coaches.front();
    for (int i = 0; i < kTrainPassengers; ++i)
        passenger(s, first, i);

    // The five views and the action camera.
    std::array<tl::Ref<tl::GameObject>, 5> views;
    // Stands 14 m behind the rear end of the last coach and looks forward along the train.
    views[0] = viewCamera(s, coaches.back(), "EndCam", {0, 5.5f, -coach / 2.0f - 14.0f},
                          {0, 2.5f, coach * 3.0f});
    // Despite its name it stands outside, 2.6 m to the right and 6 m ahead of the locomotive's
    // front, looking back along the train.
    views[1] =
        viewCamera(s, engine, "CabinCam", {2.6f, 3.4f, loco / 2.0f + 6.0f}, {0, 2.0f, -loco});
    views[2] = viewCamera(s, engine, "TrackCam", {-7.0f, 3.0f, loco / 2.0f + 25.0f}, {0, 2.0f, 0});
    // The driver looks out through the windscreen, a little down to the desk and the track ahead.
    views[3] =
        viewCamera(s, engine, "DriverCam", cab.eye, cab.eye + glm::vec3(0.0f, -6.3f, 60.0f), 65.0f);
    views[3]->setTag("DriverCam");
    tl::Camera* driverCam = views[3]->getComponent<tl::Camera>();
    driverCam->nearClip = 0.1f; // the desk is within arm's reach
    cabLevers(s, engine, cab, driverCam);
    views[4] = viewCamera(s, engine, "OrbitCam", {9.0f, 7.0f, -14.0f}, {0, 2.0f, 0});
    // Needs all five views filled in. The director is given the same array, so an index means the
    // same view to both.
    addViewCameraControls(views, *engine);
    tl::GameObject* action = s.createObject("ActionCamera", engine);
    auto* actionCam = action->addComponent<tl::Camera>([](tl::Camera& c) { c.depth = 1.0f; });
    // The component and its object are both off, so both must be switched on before the action
    // camera shows anything.
    actionCam->setEnabled(false);
    action->setActive(false);
    tl::CameraPathAnimator* pickup = cameraPath(s, first, "PickupPath", action, true);
    tl::CameraPathAnimator* drop = cameraPath(s, first, "DropPath", action, false);

    // On the root: the level sends its camera messages to the train's root object.
    auto* director = root->addComponent<game::CamManager>([&](game::CamManager& d) {
        d.AllCams = views;
        d.ActionCam = actionCam;
        d.ActionCamAnim = {pickup, drop};
        d.Engine = engine;
        d.Driver = driver;
    });
    // Only the pickup flight reports its end here. The call has to wait until the director exists,
    // while the director itself needs both flights first.
    pickup->addOnFinished(*director, "PickupShotDone");

    root->addComponent<tl::RailTrain>([&](tl::RailTrain& t) {
        t.startPiece = &track;
        t.startDistance = startDistance;
        t.startDirection = 1;
        // Hands over the finished list, which is empty afterwards, so each car and wheel set has
        // to be created before this point.
        t.bodies = std::move(bodies);
    });
    root->addComponent<game::TrainSelfControll>([&](game::TrainSelfControll& t) {
        t.MaxSpeed = def.MaxSpeed;
        t.engineRb = engine->getComponent<tl::Rigidbody>();
    });
    addCabExtras(s, *root, *engine, cab, def.MaxSpeed);
    models::showCabThroughDriverCam(*engine, *driverCam);
    root->setActive(false);
    return root;
}

} // namespace content
