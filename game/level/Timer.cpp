#include "game/level/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/level/TrainController.h"

namespace game {

void Timer::start() {
    if (TrainController::instance) text = TrainController::instance->TimerText;
}

void Timer::startTimer(float from) {
    stop = false;
    timeLeft = from;
    step();
    startRoutine(labelRoutine());
}

void Timer::step() {
    if (!stop) {
        timeLeft -= engine().time().deltaTime();
        minutes = std::floor(timeLeft / 60.0f);
        seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
        if (minutes < 0.0f) {
            stop = true;
            minutes = 0.0f;
            seconds = 0.0f;
        }
    }
    // Repeats every frame until the fail scene has replaced the level.
    if (timeLeft <= 0.0f && TrainController::instance) {
        TrainController::instance->State = Gamestate::LevelFailed;
        TrainController::instance->failTyepe = FailType::TimeOut;
        engine().scenes().loadScene(scenes::kLevelFail);
    }
}

std::string Timer::label(float minutes, float seconds) {
    // Whole numbers rounded half away from zero, seconds with at least two digits.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f:%02.0f", std::round(minutes), std::round(seconds));
    return buf;
}

tl::Routine Timer::labelRoutine() {
    while (!stop) {
        // The first pass runs during the controller's set-up, before this component has started.
        if (!text && TrainController::instance) text = TrainController::instance->TimerText;
        if (tl::Text* t = text.get()) t->setText(label(minutes, seconds));
        co_await tl::wait(0.2);
    }
}

} // namespace game
