#pragma once
/// A self-contained follow-camera rig for a level scene, moving its own object (the follow
/// camera, Camera2). It keeps its own view index `camview` and its own on-screen camera button:
///
///   0 intro: the camera holds the "StartPos" pose; after 2 s a black veil darkens, at 4 s the
///     orbit view takes over and the driving buttons and the camera button appear
///   1 orbit: Camera1 and its orbit controller take the picture
///   2 near chase: trails the "Playerbody" at 13 m, 4 m up
///   3 cab: holds the "Driverposition" pose with the full-screen cab overlay
///   4 far chase: trails at 40 m, 5 m up, 2 degrees off to one side
///
/// The button cycles 1, 2, 3, 4, 1. It neither reads nor writes the level controller's view.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class OverlayImage;

class CamFollow : public tl::Behaviour<CamFollow> {
  public:
    static inline float height = 6.0f; ///< chase height above the target, metres
    static inline float angle = 0.0f;  ///< heading offset, degrees
    static inline int camview = 0;     ///< the current view, 0..4

    float heightDamping = 2.0f;   ///< per second
    float rotationDamping = 3.0f; ///< per second
    tl::Ref<OverlayImage> cam1;
    tl::Ref<tl::GameObject> Camera1; ///< the orbit camera
    tl::Ref<tl::GameObject> Camera2; ///< the follow camera (this component's object)
    tl::Ref<tl::GameObject> StartPos;
    bool StartCamera = false;
    tl::Ref<OverlayImage> BlackImage;
    tl::Ref<OverlayImage> DriverView;
    tl::Ref<tl::GameObject> Buttons;
    float buildTexPageWidth = 1280.0f;
    float buildTexPageHeight = 800.0f;

    static void describe(tl::Methods<CamFollow>& m);
    void start() override;
    void update() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// The chase distance behind the target, metres.
    float chaseDistance() const { return distance; }

  private:
    void clickcontrol(glm::vec2 screen);
    void GuiTextureSizer(OverlayImage& image, float textureWidth, float textureHeight);
    void MakeFirstCameraFalse();
    void MakeBlackImageTrue();
    void MakeBlackImageFalse();
    void Cam();
    void showViews(bool follow, bool orbitCamera, bool orbitController, bool cabOverlay);
    void approach(float toDistance, float toHeight, float toAngle);
    void holdPose(tl::GameObject* pose);

    tl::Ref<tl::GameObject> Player1;
    tl::Ref<tl::GameObject> Driver;
    float distance = 10.0f;
};

} // namespace game
