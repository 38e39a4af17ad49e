// One physics step of a level-sized world: 2 km of track in a ring of 20 curved pieces, a
// player train of a locomotive and eight driven wheels, four AI trains of a locomotive and
// four wheels, 300 trigger volumes across the track, and the ground. Reported per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/Engine.h"

namespace {

constexpr float kRingLength = 2000.0f;
constexpr int kPieces = 20;
constexpr int kTriggers = 300;

class Turner : public tl::Behaviour<Turner> {
  public:
    float torque = 0.0f;
    // The Rigidbody is looked up on the same object at every fixed step and used without a null
    // check, so a Turner may only sit on an object that has one.
    void fixedUpdate() override {
        gameObject().getComponent<tl::Rigidbody>()->addRelativeTorque(torque, 0.0f, 0.0f);
    }
};

class Counter : public tl::Behaviour<Counter> {
  public:
    int entries = 0;
    void onTriggerEnter(tl::Collider&) override { ++entries; }
};

struct Level {
    // Declared before the two vectors, so it is destroyed after them. They hold plain pointers to
    // components made in this engine's scene, and Level never deletes those itself.
    tl::Engine engine;
    std::vector<tl::RailPiece*> pieces;
    std::vector<tl::RailTrain*> trains;

    Level() {
        engine.scenes().addScene("Level", [](tl::Scene&) {});
        engine.scenes().loadSceneNow("Level");
        tl::Scene& scene = engine.scenes().active();
        const float radius = kRingLength / (2.0f * 3.14159265f);
        // Turns a distance along the track into a point on the circle: distance over radius is the
        // angle. With a radius of about 318.3, 0 gives (318.3, 0, 0) and 500, a quarter of the
        // ring, gives (0, 0, 318.3).
        const auto onRing = [&](float along) {
            const float a = along / radius;
            return glm::vec3(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
        };

        tl::GameObject* ground = scene.createObject("Ground");
        ground->setTag("Ground");
        ground->transform().setPosition({0.0f, -1.0f, 0.0f});
        ground->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
            // The side of 2.5 radii, about 796, exceeds the ring's diameter of about 637, so the
            // ground reaches past the track all round.
            b.size = {2.5f * radius, 1.0f, 2.5f * radius};
        });

        const float pieceLength = kRingLength / kPieces;
        for (int i = 0; i < kPieces; ++i) {
            // Eleven points 10 m apart, both ends included: k = 10 of piece i falls where k = 0 of
            // piece i + 1 does, so neighbours meet without a gap.
            std::vector<glm::vec3> points;
            for (int k = 0; k <= 10; ++k)
                points.push_back(onRing(pieceLength * (float(i) + float(k) / 10.0f)));
            tl::GameObject* o = scene.createObject("Track" + std::to_string(i));
            pieces.push_back(o->addComponent<tl::RailPiece>([&](tl::RailPiece& p) {
                p.points = points;
                p.smooth = true;
            }));
        }
        // A second loop, because connecting needs both pieces to exist. The modulo joins piece 19
        // back to piece 0 and closes the ring, so trains never reach an end of track.
        for (int i = 0; i < kPieces; ++i)
            pieces[i]->connect(tl::RailEnd::Finish, *pieces[(i + 1) % kPieces], tl::RailEnd::Start);

        for (int i = 0; i < kTriggers; ++i) {
            tl::GameObject* o = scene.createObject("Trigger" + std::to_string(i));
            // 2000 / 300 puts a trigger about every 6.7 m.
            const float along = kRingLength * float(i) / kTriggers;
            o->transform().setPosition(onRing(along) + glm::vec3(0.0f, 1.5f, 0.0f));
            // The negative angle turns the box's local z onto the direction of travel, so its 4 m
            // width lies across the track and its 1 m depth along it.
            o->transform().setRotation(
                glm::angleAxis(-along / radius, glm::vec3(0.0f, 1.0f, 0.0f)));
            o->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
                b.size = {4.0f, 3.0f, 1.0f};
                b.isTrigger = true;
            });
            o->addComponent<Counter>();
        }

        // Trains come after the pieces, since addTrain indexes them. The player starts at 300 m
        // and the AI trains at 700, 1000, 1300 and 1600 m, which keeps them apart.
        addTrain(scene, "Player", 8, 40.0f, 300.0f);
        for (int i = 0; i < 4; ++i)
            addTrain(scene, "AI" + std::to_string(i), 4, 10.0f, 700.0f + 300.0f * i);
        // Settle: trains placed and running, pairs found.
        for (int i = 0; i < 50; ++i)
            engine.step(tl::Time::kFixedDeltaTime);
    }

    // Builds one train and puts it on the ring. The distance along must be at least 0 and below
    // kRingLength: 1999 picks piece 19, while 2000 would index past the last piece.
    void addTrain(tl::Scene& scene, const std::string& name, int wheels, float torque,
                  float along) {
        tl::GameObject* root = scene.createObject(name);
        tl::GameObject* loco = scene.createObject(name + "Loco", root);
        loco->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
            b.size = {2.5f, 3.0f, 12.0f};
        });
        tl::GameObject* engineCollider = scene.createObject("EngineCollider", loco);
        engineCollider->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
            b.size = {2.0f, 2.0f, 1.0f};
        });
        auto* body = loco->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setMass(20.0f); });
        // The locomotive is entry 0 and the wheels follow in order. Their second value runs from
        // 2.0 in steps of 1.5, so eight wheels end at 12.5 and four at 6.5, around or near the
        // locomotive's 7.0.
        std::vector<tl::RailBody> bodies{
            {tl::Ref<tl::Rigidbody>(body), 7.0f, {0.0f, 2.0f}, {1, 0, 0, 0}, 0.0f}};
        for (int w = 0; w < wheels; ++w) {
            tl::GameObject* wheel = scene.createObject(name + "Wheel" + std::to_string(w), root);
            wheel->addComponent<tl::SphereCollider>([](tl::SphereCollider& s) { s.radius = 0.5f; });
            auto* rb = wheel->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) {
                r.setMass(0.8f);
                r.setDrag(0.4f);
                r.setAngularDrag(0.8f);
                r.setMaxAngularVelocity(50.0f);
            });
            wheel->addComponent<Turner>([&](Turner& t) { t.torque = torque; });
            bodies.push_back(
                {tl::Ref<tl::Rigidbody>(rb), 2.0f + 1.5f * w, {0.0f, 0.5f}, {1, 0, 0, 0}, 0.5f});
        }
        tl::RailPiece& piece = *pieces[static_cast<std::size_t>(along / (kRingLength / kPieces))];
        auto* train =
            root->addComponent<tl::RailTrain>([&](tl::RailTrain& t) { t.bodies = bodies; });
        // The piece takes the whole hundreds of the distance and fmod the rest: 750 would mean
        // piece 7, 50 m in.
        train->place(piece, std::fmod(along, kRingLength / kPieces), 1);
        trains.push_back(train);
    }
};

void BM_LevelFrameWithOnePhysicsStep(benchmark::State& state) {
    Level level;
    // Level is built and settled before the loop, so its construction is not timed.
    for (auto _ : state)
        level.engine.step(tl::Time::kFixedDeltaTime);
    // Reset, then raised by one for each train still on the rails. Five is the full count; a lower
    // one means the timing covers a different load.
    state.counters["trains_on_rails"] = 0;
    for (auto* t : level.trains)
        state.counters["trains_on_rails"] += t->isOnRails() ? 1 : 0;
    // The front train is the player's because the constructor adds it first.
    state.counters["player_speed_mps"] = level.trains.front()->speed();
}
BENCHMARK(BM_LevelFrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepOnly(benchmark::State& state) {
    Level level;
    tl::PhysicsWorld& physics = level.engine.system<tl::PhysicsWorld>();
    // Calls the physics system directly rather than through engine.step, so the rest of the
    // engine's frame stays out of this figure.
    for (auto _ : state)
        physics.fixedStep(tl::Time::kFixedDeltaTime);
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

} // namespace
