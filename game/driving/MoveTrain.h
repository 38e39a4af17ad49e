#pragma once
/// On the rigid body of each wheel: turns the level controller's throttle and brake into the
/// wheel's mass, drag and axle torque every physics step, and holds or releases the train on
/// "FreezTrain", "unFreezTrain" and "LimitedFreez".
#include "engine/scene/Component.h"

namespace tl {
class Rigidbody;
}

namespace game {

class TrainController;

class TrainSelfControll;

class MoveTrain : public tl::Behaviour<MoveTrain> {
  public:
    /// The torque the last physics step applied about the axle (N·m).
    float TrainSpeed = 0.0f;
    bool TempBoolForSpeed = false, TempBoolForSpeed2 = false, TempBoolForSpeed3 = false;
    /// The train's own component; set by it when the train is created.
    TrainSelfControll* Scont = nullptr;
    /// Only driven wheels receive torque.
    bool CanDrive = false;
    /// Torque at full throttle: 40 for trains 1 and 2 (and the tutorial), else 80.
    int power = 80;
    /// A wheel of a train that is not the player's: a fixed torque, no controller.
    bool isCustomAI = false;

    static void describe(tl::Methods<MoveTrain>& m);
    void start() override;
    void fixedUpdate() override;
    void remapReferences(const tl::CloneMap& map) override;

    void FreezTrain();
    void unFreezTrain();
    void LimitedFreez();

    /// The torque at full throttle of the selected train's driven wheels (N·m): 40 for trains
    /// 1 and 2 (and when none is stored, which reads as 0), else 80.
    static int fullThrottleTorque(int selectedTrain) { return selectedTrain <= 2 ? 40 : 80; }
    /// Drag of a wheel at this throttle: 0 at exactly full throttle, 2 × (2 − 1.8 × throttle) else.
    static float throttleDrag(float accel);
    /// The layer settings every train sets when it starts.
    static void setTrainLayerCollisions(tl::Engine& engine, bool all);

  private:
    void resetFlags();
    tl::Ref<TrainController> Controller;
    tl::Ref<tl::Rigidbody> rb;
};

} // namespace game
