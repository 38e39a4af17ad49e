#pragma once
/// The level's countdown, on "GameManager" beside the level controller: counts down in game
/// time, shows minutes and seconds, and loses the level when it reaches zero.
#include <string>

#include "engine/scene/Component.h"

namespace tl {
class Text;
}

namespace game {

class Timer : public tl::Behaviour<Timer> {
  public:
    float timeLeft = 0.0f;
    bool stop = true;
    tl::Ref<tl::Text> text;

    void start() override;
    void update() override { step(); }

    /// Starts counting down from `from` seconds.
    void startTimer(float from);

    /// The label's text for a time left: "m:ss", seconds never shown as 60.
    static std::string label(float minutes, float seconds);

  private:
    void step();
    tl::Routine labelRoutine();

    float minutes = 0.0f;
    float seconds = 0.0f;
};

} // namespace game
