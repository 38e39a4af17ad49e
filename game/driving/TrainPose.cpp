#include "game/driving/TrainPose.h"

#include "engine/physics/Rigidbody.h"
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

} // namespace game
