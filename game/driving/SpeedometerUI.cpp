/*
 * Eases the on-screen dial's needle toward the angle for the train's speed and writes the
 * read-out. The train is taken from the shared instance once, in start; without one, update leaves
 * the dial alone. Each target is built from the resting rotation saved in start, so turns don't
 * add up.
 */
#include "game/driving/SpeedometerUI.h"

#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/SpeedGauge.h"
#include "game/driving/TrainSelfControll.h"

namespace game {

float SpeedometerUI::ClampAngle(float angle, float lo, float hi) {
    return AccelLiver::ClampAngle(angle, lo, hi);
}

void SpeedometerUI::start() {
    originalRotation = transform().localRotation();
    Scon = TrainSelfControll::instance;
    RT = gameObject().getComponent<tl::RectTransform>();
}

void SpeedometerUI::update() {
    TrainSelfControll* train = Scon.get();
    if (!train) return;
    // Avoids dividing by zero when no top speed is set.
    const float fullScale = train->MaxSpeed > 0.0f ? train->MaxSpeed : 1.0f;
    // With the default range, 60 out of a top speed of 120 gives 240 × 0.5 = 120 degrees.
    rotValue = ClampAngle((max - min) * train->CurSpeed / fullScale, min, max);
    // About the backward axis: clockwise as seen on the screen.
    const glm::quat target =
        originalRotation * glm::angleAxis(glm::radians(rotValue), glm::vec3(0, 0, -1));
    transform().setLocalRotation(
        glm::slerp(transform().localRotation(), target, leverFraction(engine().time(), 0.1f)));
    if (tl::Text* text = SpeedText.get())
        text->setText(speedReadout(train->CurSpeed, train->MaxSpeed));
}

} // namespace game
