/*
 * Copies the slider's value into the static Accel on each update, so other code can read it
 * without a reference to the slider; awake() finds the slider first.
 */
#include "game/driving/AccelSlider.h"

#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneNames.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptAccelSliderAccel(AccelSlider::Accel);
const tl::KeptStatic keptAccelSliderBreaking(AccelSlider::Breaking);
} // namespace

void AccelSlider::awake() {
    mySlider = gameObject().getComponent<tl::Slider>();
    if (tl::GameObject* manager = engine().find(objects::kGameManager))
        Controller = manager->getComponent<TrainController>();
}

void AccelSlider::update() {
    // With no slider on the object, Accel keeps its last value.
    if (tl::Slider* slider = mySlider.get()) Accel = slider->value();
}

} // namespace game
