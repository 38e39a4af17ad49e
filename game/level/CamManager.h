#pragma once
/// The train's camera director: one of the five view cameras in normal driving, the action
/// camera along an authored path at the level start and at each stop, or beside a crash.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {
class Camera;
class CameraPathAnimator;
class GameObject;
class Transform;
} // namespace tl

namespace game {

class CamManager : public tl::Behaviour<CamManager> {
  public:
    /// The director of the train that started most recently.
    static inline CamManager* instance = nullptr;

    /// The view cameras, indexed by CamView.
    std::array<tl::Ref<tl::GameObject>, 5> AllCams;
    bool inAction = false;
    tl::Ref<tl::Camera> ActionCam;
    tl::Ref<tl::GameObject> ActionCamPos;
    /// The camera paths: [0] the pickup path (level start, intermediate stops), [1] the drop path.
    std::array<tl::Ref<tl::CameraPathAnimator>, 2> ActionCamAnim;
    tl::Ref<tl::GameObject> Engine; ///< the locomotive
    tl::Ref<tl::GameObject> Driver; ///< the driver figure, hidden in the cab view

    static void describe(tl::Methods<CamManager>& m);
    void start() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    void SetCam();
    void StartAction();
    void PickupAction();
    void DropAction();
    void FinishAction();
    void TriggerSpotCam(bool activate);
    void LevelFailAction(glm::vec3 pos);
    void BarricadeAction(tl::Transform& pos);
    void slowMotion(float value);

    /// Moves camera path `index` to its start and plays it (the path object is shown too).
    void playPath(std::size_t index);

    /// The pickup path has brought the shot to the waiting passengers: the doors can open. The
    /// level binds the pickup path's finish to it.
    void PickupShotDone();

  private:
    tl::Routine DelayedDrop(float seconds);
    void viewCamerasOff();
    void actionCameraOn();
    void showPath(std::size_t index, bool show);
};

} // namespace game
