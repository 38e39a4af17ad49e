#include "game/rewards/FreeGiftCountDown.h"

#include <cmath>

#include "engine/render/TextMesh.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptFreeGiftCountDownFreeGiftWon(FreeGiftCountDown::FreeGiftWon);
const tl::KeptStatic keptFreeGiftCountDownInstance(FreeGiftCountDown::instance);
} // namespace

void FreeGiftCountDown::describe(tl::Methods<FreeGiftCountDown>& m) {
    m.add("StartCounter", &FreeGiftCountDown::StartCounter);
    m.add("StopCounter", &FreeGiftCountDown::StopCounter);
    m.add("StopTimer", &FreeGiftCountDown::StopTimer);
    m.add("CountDown", &FreeGiftCountDown::CountDown);
    m.add("MinusMinute", &FreeGiftCountDown::MinusMinute);
    m.add("MinusSeconds", &FreeGiftCountDown::MinusSeconds);
    m.add("HidePopUp", &FreeGiftCountDown::HidePopUp);
}

void FreeGiftCountDown::remapReferences(const tl::CloneMap& map) {
    map.remap(TimerText);
    map.remap(TimerGui);
    map.remap(DebugText);
}

void FreeGiftCountDown::start() {
    if (instance && instance != this) {
        // The living countdown has lost the text of the scene it came from; this scene's copy
        // carries one, so the time stays on screen.
        if (!instance->TimerGui && TimerGui) instance->TimerGui = TimerGui;
        engine().destroy(&gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(&gameObject());
    CanCount = true;
    m_tick = startRoutine(tick());
}

void FreeGiftCountDown::onDestroy() {
    if (instance == this) instance = nullptr;
}

void FreeGiftCountDown::StartCounter() {
    FreeGiftWon = false;
    engine().log().info("Start");
    CanCount = true;
    Minutes = 10.0f;
    Seconds = 0.0f;
    stopRoutine(m_tick);
    m_tick = startRoutine(tick());
}

void FreeGiftCountDown::StopCounter() {
    engine().log().info("Stoped");
    if (CanCount) {
        Minutes = 0.0f;
        Seconds = 0.0f;
        CanCount = false;
    }
}

void FreeGiftCountDown::StopTimer() {
    Minutes = 0.0f;
    Seconds = 0.0f;
}

tl::Routine FreeGiftCountDown::tick() {
    while (CanCount) {
        co_await tl::wait(1.0);
        CountDown();
    }
    engine().log().info("Nocount");
}

void FreeGiftCountDown::CountDown() {
    if (Seconds <= 0.0f) {
        MinusMinute();
        Seconds = 60.0f;
    }
    if (Minutes >= 0.0f) MinusSeconds();
    // Started at 0:00 the count stands at -1:60 for good: the first step has taken a minute
    // that was not there, and no later step takes a second while the minutes are negative.
    if (Minutes <= 0.0f && Seconds <= 0.0f) {
        Minutes = 10.0f;
        Seconds = 0.0f;
        FreeGiftWon = true;
    }
}

void FreeGiftCountDown::MinusMinute() {
    engine().log().info("Min");
    Minutes -= 1.0f;
}

void FreeGiftCountDown::MinusSeconds() {
    Seconds -= 1.0f;
    if (!TimerGui) return;
    const std::string minutes = str(static_cast<int>(std::trunc(Minutes)));
    const std::string seconds = str(static_cast<int>(std::trunc(Seconds)));
    TimerGui->setText(minutes + (Seconds < 10.0f ? ":0" : ":") + seconds);
}

} // namespace game
