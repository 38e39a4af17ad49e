/*
 * Eases the cab gauge's needle toward the angle for the train's current speed and refreshes its
 * text. start stores the resting rotation and the current train instance, so a train must exist by
 * then or update does nothing.
 */
#include "game/driving/SpeedNeedle.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/SpeedGauge.h"
#include "game/driving/TrainSelfControll.h"

namespace game {

float SpeedNeedle::ClampAngle(float angle, float lo, float hi) {
    return AccelLiver::ClampAngle(angle, lo, hi);
}

void SpeedNeedle::start() {
    originalRotation = transform().localRotation();
    Scon = TrainSelfControll::instance;
}

void SpeedNeedle::update() {
    TrainSelfControll* train = Scon.get();
    if (!train) return;
    // With the default range, 100 display units give 270 × 100 / 300 = 90 degrees.
    rotValue = ClampAngle((max - min) * train->CurSpeed / kFullScale, min, max);
    const glm::quat target =
        originalRotation * glm::angleAxis(glm::radians(rotValue), glm::vec3(0, 0, 1));
    // Starts from the current rotation each frame, so the needle lags behind sudden speed changes.
    transform().setLocalRotation(
        glm::slerp(transform().localRotation(), target, leverFraction(engine().time(), 0.1f)));
    if (tl::TextMesh* text = SpeedText.get())
        text->text = speedReadout(train->CurSpeed, train->MaxSpeed);
}

} // namespace game
