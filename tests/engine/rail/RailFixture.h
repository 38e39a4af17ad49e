#pragma once
// Small tracks and trains: pieces from point lists, and a train of a locomotive body and
// wheels riding behind its front.
#include <cmath>
#include <vector>

#include "../physics/PhysicsFixture.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"

namespace testing_support {

/// Turns its wheel about its own axle each physics step, as the game's drive does.
class Turner : public tl::Behaviour<Turner> {
  public:
    float torque = 0.0f;
    void fixedUpdate() override {
        if (torque != 0.0f)
            gameObject().getComponent<tl::Rigidbody>()->addRelativeTorque(torque, 0.0f, 0.0f);
    }
};

struct TrainParts {
    tl::GameObject* root = nullptr;
    tl::RailTrain* train = nullptr;
    tl::Rigidbody* loco = nullptr;
    std::vector<tl::Rigidbody*> wheels;
    std::vector<Turner*> turners;
};

class RailScene : public PhysicsScene {
  public:
    static constexpr float kWheelRadius = 0.5f;

    tl::RailPiece* piece(const std::string& name, std::vector<glm::vec3> points,
                         bool smooth = false) {
        tl::GameObject* o = object(name);
        return o->addComponent<tl::RailPiece>([&](tl::RailPiece& p) {
            p.points = std::move(points);
            p.smooth = smooth;
        });
    }
    /// A straight piece along +z at height y.
    tl::RailPiece* straight(const std::string& name, float fromZ, float toZ, float y = 0.0f,
                            float x = 0.0f) {
        return piece(name, {{x, y, fromZ}, {x, y, toZ}});
    }

    /// A locomotive body (box, 10 kg, 1 m above the line, 3 m behind the front) and `wheelCount`
    /// wheels of 1 kg, 2 m apart from 1 m behind the front, placed at once.
    TrainParts train(const std::string& name, tl::RailPiece& on, float distance, int direction = 1,
                     int wheelCount = 2, bool placeNow = true) {
        TrainParts parts;
        parts.root = object(name);
        tl::GameObject* loco = object(name + "Loco", parts.root);
        loco->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
            b.size = {2.0f, 1.0f, 5.0f};
        });
        parts.loco = loco->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) {
            r.setMass(10.0f);
            r.setAngularDrag(0.0f);
        });
        std::vector<tl::RailBody> bodies;
        bodies.push_back(tl::RailBody{
            tl::Ref<tl::Rigidbody>(parts.loco), 3.0f, {0.0f, 1.0f}, {1, 0, 0, 0}, 0.0f});
        for (int i = 0; i < wheelCount; ++i) {
            tl::GameObject* wheel = object(name + "Wheel" + std::to_string(i), parts.root);
            wheel->addComponent<tl::SphereCollider>(
                [](tl::SphereCollider& s) { s.radius = kWheelRadius; });
            auto* rb = wheel->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) {
                r.setAngularDrag(0.0f);
                r.setMaxAngularVelocity(50.0f);
            });
            parts.wheels.push_back(rb);
            parts.turners.push_back(wheel->addComponent<Turner>());
            bodies.push_back(tl::RailBody{tl::Ref<tl::Rigidbody>(rb),
                                          1.0f + 2.0f * i,
                                          {0.0f, kWheelRadius},
                                          {1, 0, 0, 0},
                                          kWheelRadius});
        }
        parts.train = parts.root->addComponent<tl::RailTrain>([&](tl::RailTrain& t) {
            t.startPiece = tl::Ref<tl::RailPiece>(&on);
            t.startDistance = distance;
            t.startDirection = direction;
            t.bodies = bodies;
        });
        if (placeNow) parts.train->place(on, distance, direction);
        return parts;
    }
};

/// Points on a circle of `radius` about `centre` (x-z plane), from `fromDegrees` to
/// `toDegrees` every `stepDegrees` (0° along +x, 90° along +z).
inline std::vector<glm::vec3> arc(const glm::vec3& centre, float radius, float fromDegrees,
                                  float toDegrees, float stepDegrees) {
    std::vector<glm::vec3> points;
    const int n = static_cast<int>(std::round((toDegrees - fromDegrees) / stepDegrees));
    for (int i = 0; i <= n; ++i) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * float(i) / float(n));
        points.push_back(centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius);
    }
    return points;
}

} // namespace testing_support
