#pragma once
/// The driver's cab of each train style as the cab view shows it: where the driver's eye and
/// the controls sit, the inside drawn round them (windscreen frame, walls, roof, the desk with
/// the speed gauge set into it, and what of the locomotive lies ahead of the windscreen), and
/// the lever models. While the driver's camera is on screen the locomotive's outside is hidden
/// and the inside shown, so nothing of the body stands between the eye and the windscreen; in
/// every other view it is the other way round.
#include <glm/glm.hpp>

namespace tl {
class Scene;
class GameObject;
class Camera;
} // namespace tl

namespace content {
struct TrainDef;
}

namespace content::models {

/// A cab in the locomotive's frame: metres, origin on the rail head at the body's centre, +z
/// forward, +x right (the driver sits right of the centre line).
struct CabLayout {
    glm::vec3 eye{0.0f};  ///< the driver's camera
    float screenZ = 0.0f; ///< the windscreen's foot, on the sill
    float rake = 0.0f;    ///< metres the windscreen's top leans back towards the driver
    float header = 0.0f;  ///< height of the windscreen's top
    float ceiling = 0.0f; ///< height of the roof inside
    float floor = 0.0f;   ///< height of the floor
    float halfWidth = 0.0f;
    float backZ = 0.0f; ///< the rear wall
    int panes = 1;      ///< windscreen panes side by side (1 or 2)

    /// Height of the desk's top, where the levers stand.
    float deskTop() const { return eye.y - 0.55f; }
    /// Height of the windscreen's bottom edge (the instrument panel's top).
    float sill() const { return eye.y - 0.33f; }
};

/// The cab of a train of `def`'s style and shape with a locomotive `length` metres long.
CabLayout cabLayoutOf(const TrainDef& def, float length);

/// The cab's controls: three levers on the desk and the speed gauge in the panel ahead.
enum class CabControl { Throttle, Brake, Turn, Gauge };
/// Where a control stands: a lever's pivot on the desk top, the gauge's centre on its face.
glm::vec3 cabControlAt(const CabLayout& cab, CabControl control);
/// The way the gauge's face looks (towards the driver's eye), with its up on the face.
glm::mat3 gaugeFrame(const CabLayout& cab);
/// Degrees the gauge's scale spans, from its zero at the lower left clockwise to its end at
/// the lower right; the screen dial has the same.
inline constexpr float kGaugeSweep = 270.0f;

/// The cab's inside, a child "CabInterior" of `locomotive` (inactive until the cab view shows
/// it), with the gauge's face, scale and the levers' bases; `length` is the locomotive's.
tl::GameObject* addCabInterior(tl::Scene& scene, tl::GameObject& locomotive, const TrainDef& def,
                               const CabLayout& cab, float length);
/// A lever's model, a child "Handle" of `lever` (whose origin is the lever's pivot and which
/// turns as the lever's value changes): shaft and grip, coloured by what the lever does.
tl::GameObject* addLeverModel(tl::Scene& scene, tl::GameObject& lever, CabControl kind);
/// The gauge's needle: a child "SpeedNeedle" of `locomotive` turning about its pivot at the
/// face's centre, its blade pointing at the scale's zero at rest; it sweeps clockwise as seen
/// by the driver when turned about its forward axis.
tl::GameObject* addGaugeNeedle(tl::Scene& scene, tl::GameObject& locomotive, const CabLayout& cab);
/// The gauge's digital read-out position: a child "CabSpeedText" of `locomotive`, in the gap
/// under the scale, readable from the driver's seat. The caller gives it its text.
tl::GameObject* addGaugeReadout(tl::Scene& scene, tl::GameObject& locomotive, const CabLayout& cab);

/// Shows the cab's inside and the levers' models, and hides the locomotive's outside
/// ("LocoModel"), exactly while `driverCam` is the camera on screen. The gauge's needle and
/// read-out stay, so that the needle always follows the speed.
void showCabThroughDriverCam(tl::GameObject& locomotive, tl::Camera& driverCam);

} // namespace content::models
