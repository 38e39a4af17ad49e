#pragma once
/// Junctions and the turn controls. Both branches of a junction exist; the one whose rail
/// colliders are enabled is the one the train takes. The player's request is held in
/// TrainController::LeftTurn / RightTurn, written by the turn slider (screen) or the turn lever
/// (cab), and read by each junction while the locomotive is inside its trigger.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace tl {
class Camera;
class Canvas;
class RectTransform;
} // namespace tl

namespace game {

class TrainController;

/// Dismisses the level-2 turn tutorial (its pop-up and its pause), as the first touch of a turn
/// control does.
void dismissTurnTutorial(tl::Engine& engine);

/// Enables (true) or disables every collider in the hierarchy under `root`, inactive ones too.
void setCollidersUnder(tl::GameObject* root, bool enabled);

/// On the junction object with a box trigger: the first physics step in which the locomotive is
/// inside while a side is requested sets that branch and switches the trigger off for good.
class TurnManager : public tl::Behaviour<TurnManager> {
  public:
    tl::Ref<tl::GameObject> LeftTrack;  ///< root of the left branch's rail colliders
    tl::Ref<tl::GameObject> RightTrack; ///< root of the right branch's rail colliders
    bool DefaultLeft = true;            ///< the branch set at level start

    void start() override;
    void onTriggerStay(tl::Collider& other) override;
    /// The junction's trigger has been switched off by a choice.
    bool locked() const;

  private:
    void setBranch(bool left);
};

/// Removes its whole object when the locomotive enters.
class TurnReset : public tl::Behaviour<TurnReset> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
};

/// Before a junction: flashes the HUD arrow of the way to go for 4 s.
class TurnIndicator : public tl::Behaviour<TurnIndicator> {
  public:
    bool isLeft = false;
    void onTriggerEnter(tl::Collider& other) override;
};

/// The horizontal turn slider of the HUD: dragging the knob more than kDeadZone pixels from its
/// rest place requests that side; releasing it ends the request and the knob glides back.
class TurnSlider : public tl::Behaviour<TurnSlider> {
  public:
    tl::Ref<tl::GameObject> Thumb;
    tl::Ref<tl::Canvas> canvas;
    bool Dragging = false;

    static constexpr float kDeadZone = 5.0f;   ///< pixels either side of the rest place
    static constexpr float kGlideRate = 10.0f; ///< per second, the knob's return

    /// The screen-pixel rectangle of an interface element (only its horizontal extent matters).
    static tl::Rect GetScreenRect(const tl::RectTransform& rect, const tl::Canvas& canvas);

    void start() override;
    void update() override;
    void onPointerDown(const tl::PointerEventData& data) override;
    void onPointerUp(const tl::PointerEventData& data) override;
    void onDisable() override;

    /// The knob's centre in screen pixels.
    glm::vec3 knobPosition() const;
    /// The knob's rest place in screen pixels.
    glm::vec3 restPosition() const { return initPos; }

  private:
    void moveKnob(const glm::vec3& screen);

    int m_pointer = 0; ///< the pointer dragging the knob
    glm::vec3 initPos{0.0f};
    tl::Rect MyRect{};
    glm::vec3 pos{0.0f};
};

/// The 3D turn lever in the cab, picked through `Cam`: dragged sideways beyond 1% of the screen
/// width it tilts to that side and requests it; the request stays after release until
/// ResetTurnLiver.
class TurnLiver : public tl::Behaviour<TurnLiver> {
  public:
    tl::Ref<tl::Camera> Cam;
    bool dragging = false;
    float direction = 0.0f; ///< drag as a fraction of the screen width, positive to the right

    static constexpr float kThreshold = 0.01f;
    static constexpr float kTilt = 40.0f; ///< degrees about the lever's z axis

    static void describe(tl::Methods<TurnLiver>& m) {
        m.add("ResetTurnLiver", &TurnLiver::ResetTurnLiver);
    }
    void start() override;
    void update() override;
    void onDisable() override;
    void ResetTurnLiver();

  private:
    void dismissTurnHelp();

    std::optional<int> m_held; ///< the pointer that pressed the lever, until it lifts
    float firstPos = 0.0f;
    float curPos = 0.0f;
    tl::Ref<TrainController> Controller;
};

/// On a junction piece: the old left rail solid, the new one not, at level start.
class MakeTrackTrue : public tl::Behaviour<MakeTrackTrue> {
  public:
    tl::Ref<tl::GameObject> OldTrackLeft;
    tl::Ref<tl::GameObject> NewTrackLeft;
    void start() override;
};

/// On a route trigger: swaps sets of track objects each time the locomotive enters.
class TrackCustomizer : public tl::Behaviour<TrackCustomizer> {
  public:
    std::vector<tl::Ref<tl::GameObject>> TracksToDisable;
    std::vector<tl::Ref<tl::GameObject>> TracksToEnable;
    void onTriggerEnter(tl::Collider& other) override;
};

} // namespace game
