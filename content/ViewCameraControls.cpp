/*
 * Gives a train's view cameras the components that steer them, and marks the driving controls that
 * those cameras must not react to. Cameras are picked from the array by their CamView value, and
 * an empty slot is skipped, so a train may lack some views. The controls are found by object name,
 * so they have to exist in the scene before they are marked.
 */
#include "content/ViewCameraControls.h"

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cameras/CheckMouseOverUI.h"
#include "game/cameras/LookAt.h"
#include "game/cameras/MouseorbitImproved.h"
#include "game/cameras/SmoothMouseLook.h"
#include "game/cameras/TouchDragControll.h"
#include "game/core/Enums.h"

namespace content {

namespace {
// The enum value is the array index, so the order of CamView and of the array must agree. The
// result may be null, and callers test it.
tl::GameObject* view(const std::array<tl::Ref<tl::GameObject>, 5>& views, game::CamView v) {
    return views[static_cast<std::size_t>(v)].get();
}
} // namespace

void addViewCameraControls(const std::array<tl::Ref<tl::GameObject>, 5>& views,
                           tl::GameObject& locomotive) {
    if (tl::GameObject* cab = view(views, game::CamView::DriveView)) {
        cab->addComponent<game::SmoothMouseLook>(
            [](game::SmoothMouseLook& l) { l.AutoReset = true; });
        cab->addComponent<game::TouchDragControll>();
    }
    if (tl::GameObject* orbit = view(views, game::CamView::FreeOrbit)) {
        // The orbit keeps the radius it was built at; negative puts it behind the locomotive's
        // forward direction, so positive pitch is above the train.
        const float radius = glm::length(orbit->transform().localPosition());
        // A camera built at local position (0, 3, -4) has radius 5 and gets distance -5.
        orbit->addComponent<game::MouseorbitImproved>([&](game::MouseorbitImproved& o) {
            o.target = &locomotive;
            o.distance = -radius;
        });
    }
    if (tl::GameObject* track = view(views, game::CamView::TrackView))
        track->addComponent<game::LookAt>();
}

void markControlsForCameras(tl::Scene& s) {
    // Names are compared exactly, so a control renamed where it is built must be renamed here too.
    // A control already marked is passed over, which makes repeated calls harmless.
    static constexpr std::string_view kControls[] = {"AccelSlider", "BrakeButton", "HornButton",
                                                     "DoorButton",  "CamButton",   "PauseButton"};
    for (const auto& o : s.objects())
        for (std::string_view name : kControls)
            if (o->name() == name && !o->getComponent<game::CheckMouseOverUI>())
                o->addComponent<game::CheckMouseOverUI>();
}

} // namespace content
