/*
 * Builds a small yard whose three behaviours are driven in three ways: by the frame update, by a
 * repeating call to a named method and by a routine that waits.
 */
#include "content/DemoScene.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"

namespace content {

namespace {

class Turntable : public tl::Behaviour<Turntable> {
public:
    float degreesPerSecond = 30.0f;
    void update() override {
        // Scaling by the frame's time keeps the speed independent of the frame rate: 30 degrees a
        // second is a full turn in 12 seconds.
        transform().rotate({0.0f, degreesPerSecond * engine().time().deltaTime(), 0.0f});
    }
};

class BlinkingLamp : public tl::Behaviour<BlinkingLamp> {
public:
    bool lit = false;
    static void describe(tl::Methods<BlinkingLamp>& m) { m.add("Toggle", &BlinkingLamp::Toggle); }
    // The name must match the one added in `describe`.
    void start() override { invokeRepeating("Toggle", 0.5f, 0.5f); }
    void Toggle() { lit = !lit; }
};

class DepartureBoard : public tl::Behaviour<DepartureBoard> {
public:
    int departures = 3;
    void start() override { startRoutine(announce()); }

private:
    // With 3 departures, lines come about 1, 2 and 3 seconds after the start, and the closing line
    // follows the third without a wait.
    tl::Routine announce() {
        for (int i = 1; i <= departures; ++i) {
            co_await tl::wait(1.0);
            engine().log().info("Departure " + std::to_string(i) + " of " + std::to_string(departures));
        }
        engine().log().info("All trains have left");
    }
};

} // namespace

void buildDemoScene(tl::Scene& scene) {
    tl::GameObject* yard = scene.createObject("Yard");
    tl::GameObject* table = scene.createObject("Turntable", yard);
    table->addComponent<Turntable>();
    scene.createObject("Lamp", yard)->addComponent<BlinkingLamp>();
    scene.createObject("DepartureBoard", yard)->addComponent<DepartureBoard>();
}

} // namespace content
