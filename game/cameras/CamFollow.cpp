/*
 * Runs the camera as a state machine on camview. Each update handles a button press first, so a
 * newly chosen view applies in the same frame, and then switches cameras and overlay and places
 * this object. The intro and cab views copy another object's pose through holdPose; the chase
 * views ease distance, height and angle in approach, which must come before Cam turns them into a
 * position. The intro ends through timed calls, not through the button alone. The view index,
 * height and angle are static, so instances share them.
 */
#include "game/cameras/CamFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/tween/Tweens.h"
#include "game/cameras/CamController.h"
#include "game/cameras/OverlayImage.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptCamFollowHeight(CamFollow::height);
const tl::KeptStatic keptCamFollowAngle(CamFollow::angle);
const tl::KeptStatic keptCamFollowCamview(CamFollow::camview);
} // namespace

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Along the shorter arc, so a heading of 350 approaches 10 through 0.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 the remainder is -340, which becomes 20, so the result climbs from 350
    // towards 370; callers must accept angles outside 0 to 360.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void enableCamera(tl::GameObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->getComponent<tl::Camera>()) c->setEnabled(on);
}

} // namespace

void CamFollow::describe(tl::Methods<CamFollow>& m) {
    // The invoke calls in update and MakeBlackImageTrue use these names as strings, so renaming a
    // method means changing both places.
    m.add("MakeFirstCameraFalse", &CamFollow::MakeFirstCameraFalse);
    m.add("MakeBlackImageTrue", &CamFollow::MakeBlackImageTrue);
    m.add("MakeBlackImageFalse", &CamFollow::MakeBlackImageFalse);
}

void CamFollow::remapReferences(const tl::CloneMap& map) {
    map.remap(cam1);
    map.remap(Camera1);
    map.remap(Camera2);
    map.remap(StartPos);
    map.remap(BlackImage);
    map.remap(DriverView);
    map.remap(Buttons);
}

void CamFollow::GuiTextureSizer(OverlayImage& image, float textureWidth, float textureHeight) {
    const glm::vec2 screen = engine().system<tl::Input>().screenSize();
    // Each axis scales on its own: with the default 1280 by 800 page, an 88 by 88 image on a 1920
    // by 1080 screen becomes 132 by 118.8 pixels.
    image.pixelInset = {0.0f, 0.0f, textureWidth / buildTexPageWidth * screen.x,
                        textureHeight / buildTexPageHeight * screen.y};
    image.sync();
}

void CamFollow::start() {
    tl::Engine& eng = engine();
    if (tl::GameObject* button = eng.find("cam")) cam1 = button->getComponent<OverlayImage>();
    if (OverlayImage* button = cam1.get()) {
        GuiTextureSizer(*button, 88.0f, 88.0f);
        button->position = {0.893f, 0.7025f};
        // Alpha 0 keeps the button invisible until MakeFirstCameraFalse raises it to 0.5.
        button->color = {0.5f, 0.5f, 0.5f, 0.0f};
        button->sync();
    }
    // These statics outlive the component, so without this reset a new rig would start in the view
    // the last one ended in and skip the intro.
    angle = 0.0f;
    camview = 0;
    Player1 = eng.findWithTag("Playerbody");
    Driver = eng.find("Driverposition");
    StartPos = eng.find("StartPos");
    StartCamera = true;
    for (OverlayImage* veil : {BlackImage.get(), DriverView.get()}) {
        if (!veil) continue;
        GuiTextureSizer(*veil, 1280.0f, 800.0f);
        veil->setEnabled(false);
    }
    if (Buttons) Buttons->setActive(false);
}

void CamFollow::clickcontrol(glm::vec2 screen) {
    const OverlayImage* button = cam1.get();
    if (!button || !button->contains(screen)) return;
    engine().log().info(" The Camera Button");
    camview = camview < 4 ? camview + 1 : 1;
    angle = 0.0f;
}

void CamFollow::showViews(bool follow, bool orbitCamera, bool orbitController, bool cabOverlay) {
    enableCamera(Camera2.get() ? Camera2.get() : &gameObject(), follow);
    if (tl::GameObject* orbit = Camera1.get()) {
        enableCamera(orbit, orbitCamera);
        for (CamController* c : orbit->getComponents<CamController>())
            c->setEnabled(orbitController);
    }
    if (OverlayImage* cab = DriverView.get()) cab->setEnabled(cabOverlay);
}

void CamFollow::holdPose(tl::GameObject* pose) {
    if (!pose) return;
    transform().setPosition(pose->transform().position());
    transform().setRotation(pose->transform().rotation());
    angle = 0.0f;
}

void CamFollow::approach(float toDistance, float toHeight, float toAngle) {
    // At 60 frames a second t is about 0.083, so a distance of 10 bound for 13 moves 0.25 m in the
    // first frame. In frames of 0.2 s or longer, lerp's clamp lands exactly on the goal.
    const float t = engine().time().deltaTime() * 5.0f;
    distance = lerp(distance, toDistance, t);
    height = lerp(height, toHeight, t);
    angle = lerp(angle, toAngle, t);
}

void CamFollow::update() {
    const tl::Input& input = engine().system<tl::Input>();
    if (input.getMouseButtonDown()) clickcontrol(input.mousePosition());
    switch (camview) {
    case 0:
        showViews(true, false, false, false);
        holdPose(StartPos.get());
        // Runs once per start: clearing StartCamera keeps later frames of view 0 from scheduling
        // the timers again. The veil darkens from 2 s to 4 s, so it is near its darkest when the
        // orbit view takes over.
        if (StartCamera) {
            invoke("MakeFirstCameraFalse", 4.0f);
            invoke("MakeBlackImageTrue", 2.0f);
            StartCamera = false;
            if (tl::GameObject* chars = engine().find(objects::kPickupChars))
                chars->sendMessage("StartMove");
        }
        break;
    case 1:
        showViews(false, true, true, false);
        break;
    case 2:
        showViews(true, false, false, false);
        approach(13.0f, 4.0f, 0.0f);
        Cam();
        break;
    case 3:
        showViews(true, false, false, true);
        holdPose(Driver.get());
        break;
    case 4: {
        // Only the controller: the orbit camera went off with the cab view before.
        enableCamera(Camera2.get() ? Camera2.get() : &gameObject(), true);
        if (tl::GameObject* orbit = Camera1.get())
            for (CamController* c : orbit->getComponents<CamController>())
                c->setEnabled(false);
        if (OverlayImage* cab = DriverView.get()) cab->setEnabled(false);
        approach(40.0f, 5.0f, 2.0f);
        Cam();
        break;
    }
    default:
        break;
    }
}

void CamFollow::Cam() {
    tl::GameObject* player = Player1.get();
    if (!player) return;
    const float dt = engine().time().deltaTime();
    const tl::Transform& target = player->transform();
    // A positive angle is subtracted from the target's heading: a player facing 90 with angle 2
    // gives a wanted heading of 88.
    const float wantedHeading = target.eulerAngles().y - angle;
    const float wantedHeight = target.position().y + height;
    const float heading =
        lerpAngle(transform().eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float currentHeight = lerp(transform().position().y, wantedHeight, heightDamping * dt);
    const glm::quat turn = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
    // Steps back from the target along the eased heading. The turn is about the vertical axis
    // only, so this leaves the target's own height, which the eased one then replaces.
    glm::vec3 at = target.position() - turn * glm::vec3(0, 0, 1) * distance;
    at.y = currentHeight;
    transform().setPosition(at);
    // Aims after the move, so the view starts from the new position; the yaw left here is what the
    // next frame's heading eases from.
    transform().lookAt(target.position());
}

void CamFollow::MakeFirstCameraFalse() {
    camview = 1;
    if (Buttons) Buttons->setActive(true);
    if (OverlayImage* button = cam1.get()) button->color = {0.5f, 0.5f, 0.5f, 0.5f};
    if (tl::GameObject* chars = engine().find(objects::kPickupChars))
        chars->sendMessage("HideThem");
}

void CamFollow::MakeBlackImageTrue() {
    OverlayImage* veil = BlackImage.get();
    if (!veil) return;
    veil->setEnabled(true);
    // The tween calls back over 2 s, so it holds a Ref and checks it each time; a raw pointer
    // could dangle if the veil were destroyed meanwhile.
    tl::Ref<OverlayImage> ref = veil;
    tl::tweenAlpha(veil->gameObject(), veil->color.a, 0.7f, 2.0f, [ref](float a) {
        if (OverlayImage* v = ref.get()) v->color.a = a;
    }).setEase(tl::Ease::InQuart);
    invoke("MakeBlackImageFalse", 2.0f);
}

void CamFollow::MakeBlackImageFalse() {
    OverlayImage* veil = BlackImage.get();
    if (!veil) return;
    tl::Ref<OverlayImage> ref = veil;
    tl::tweenAlpha(veil->gameObject(), veil->color.a, 0.0f, 2.0f, [ref](float a) {
        if (OverlayImage* v = ref.get()) v->color.a = a;
    }).setEase(tl::Ease::OutQuart);
}

} // namespace game
