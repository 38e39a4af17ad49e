/*
 * Answers where the player's train is and which objects are its cars, reading the shared train
 * instance afresh on each call. Callers get an empty result when there is no train. The car
 * pointers are not owned, so they are good only while the train lives.
 */
#include "game/driving/TrainPose.h"

#include "engine/physics/Rigidbody.h"
#include "engine/rail/RailTrain.h"
#include "engine/scene/GameObject.h"
#include "game/driving/TrainSelfControll.h"

namespace game {

std::optional<TrainPose> playerTrainPose() {
    const TrainSelfControll* train = TrainSelfControll::instance;
    if (!train) return std::nullopt;
    const tl::Rigidbody* body = train->engineRb.get();
    const tl::Transform& t =
        body ? body->gameObject().transform() : train->gameObject().transform();
    return TrainPose{t.position(), t.rotation()};
}

std::vector<const tl::GameObject*> playerTrainCars() {
    std::vector<const tl::GameObject*> cars;
    const TrainSelfControll* train = TrainSelfControll::instance;
    if (!train) return cars;
    const tl::Rigidbody* engine = train->engineRb.get();
    // The locomotive goes in first, even when there is no RailTrain to list the rest.
    if (engine) cars.push_back(&engine->gameObject());
    const tl::RailTrain* rails = train->gameObject().getComponent<tl::RailTrain>();
    if (!rails) return cars;
    // The rails list the bodies front to back; a wheel rides on its radius, a car on none.
    for (const tl::RailBody& b : rails->bodies) {
        const tl::Rigidbody* body = b.body.get();
        // Skips wheels, missing bodies and the locomotive, which would otherwise appear twice.
        if (body && b.wheelRadius <= 0.0f && body != engine) cars.push_back(&body->gameObject());
    }
    return cars;
}

} // namespace game
