#pragma once
/// On each train's root: measures the train's speed from the locomotive's body in display units
/// and is the train's own entry point for doors, help marks and the engine sound.
#include "engine/scene/Component.h"

namespace tl {
class Rigidbody;
class GameObject;
} // namespace tl

namespace game {

class TrainSelfControll : public tl::Behaviour<TrainSelfControll> {
  public:
    /// The most recently created train's component.
    static inline TrainSelfControll* instance = nullptr;

    /// Speed in display units (m/s × 4.5 for trains 1 and 2, × 5 for the others).
    float CurSpeed = 0.0f;
    /// Top speed in display units: no torque at or above it.
    float MaxSpeed = 20.0f;
    tl::Ref<tl::Rigidbody> engineRb;
    tl::Ref<tl::GameObject> AccelHelp, BreakHelp, TurnHelp;
    bool CanShowHelp = false;

    static void describe(tl::Methods<TrainSelfControll>& m);
    void awake() override;
    /// A copy of the train (the save-point restart's) reads its own locomotive's body.
    void remapReferences(const tl::CloneMap& map) override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OpenAllDoors();
    void DropThem();
    void CloseAllDoors();

    // The 3D help marks in the cab; each acts only while CanShowHelp is set.
    void AccelHelper3D(bool enable);
    void BreakHelper3D(bool enable);
    void TurnHelper3D(bool enable);

    /// The engine-sound routine, repeated every second from 2 s after the train starts: idle
    /// below 5 display units, otherwise the moving loop with pitch and volume by speed band.
    /// It leaves the sound alone during a station action.
    void TrackTheSpeed();

    /// The moving loop's pitch and volume at a speed of at least 5 display units.
    struct MovingBand {
        float pitch;
        float volume;
    };
    static MovingBand movingBand(float speed);
};

} // namespace game
