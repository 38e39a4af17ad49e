/*
 * Moves a passenger figure along paths whose points are the children of two group objects,
 * collected in awake. A walk ends in HideChild, and boarding also sets a timer that lets the doors
 * be closed. Reposition undoes both by returning the figure to the pose saved in awake, so awake
 * has to run first.
 */
#include "game/level/Passenger.h"

#include "engine/anim/Animator.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/TrainController.h"

namespace game {

// Ties the methods to the names that invoke and onComplete pass as strings below, so a renamed
// method needs the same change in both places.
void Passenger::describe(tl::Methods<Passenger>& m) {
    m.add("StepIn", &Passenger::StepIn);
    m.add("StepOut", &Passenger::StepOut);
    m.add("Reposition", &Passenger::Reposition);
    m.add("showClose", &Passenger::showClose);
    m.add("HideChild", &Passenger::HideChild);
    m.add("triggerAnim", &Passenger::triggerAnim);
}

void Passenger::awake() {
    // Saved relative to the parent, so Reposition is right even after the parent has moved.
    initPosition = transform().localPosition();
    initRotaion = transform().localEulerAngles();
    // Rebuilt rather than added to, and derived from the groups: remapReferences covers the two
    // groups and Child, but not these lists or Anim.
    Path.clear();
    stepOutPath.clear();
    if (PathGroup)
        for (tl::GameObject* p : PathGroup->children())
            Path.emplace_back(p);
    if (outPathGroup)
        for (tl::GameObject* p : outPathGroup->children())
            stepOutPath.emplace_back(p);
    if (Child) Anim = Child->getComponent<tl::Animator>();
    // A train copied for a restart after the level began starts without visible passengers.
    if (TrainController::instance && TrainController::instance->GameStarted && Child)
        Child->setActive(false);
}

void Passenger::remapReferences(const tl::CloneMap& map) {
    map.remap(PathGroup);
    map.remap(outPathGroup);
    map.remap(Child);
}

void Passenger::animate(int state) {
    if (tl::Animator* a = Anim.get()) {
        // The state number is set before the trigger, so the transition it starts already sees the
        // new value.
        a->setInteger("CurAnim", state);
        a->setTrigger("Transit");
    }
}

std::vector<glm::vec3>
Passenger::worldPoints(const std::vector<tl::Ref<tl::GameObject>>& points) const {
    // Positions are read when a walk starts, not in awake, so they match where the path objects
    // are by then. Empty references are skipped, which can make the result shorter than the path.
    std::vector<glm::vec3> out;
    for (const auto& p : points)
        if (p) out.push_back(p->transform().position());
    return out;
}

void Passenger::StepIn() {
    animate(1);
    std::vector<glm::vec3> points = worldPoints(Path);
    // A path needs two points. With fewer the figure does not walk and HideChild is not called.
    if (points.size() >= 2)
        tl::tweenPath(gameObject(), std::move(points), 14.0f)
            .setDelay(0.6f)
            .setEase(tl::Ease::OutExpo)
            .setOrientToPathUpright()
            .onComplete(*this, "HideChild");
    // Runs on its own timer, not on the walk's completion, so the door button comes even when
    // there is no path to follow.
    invoke("showClose", 2.0f);
    invoke("triggerAnim", 1.0f);
}

void Passenger::showClose() {
    TrainController* level = TrainController::instance;
    if (!level) return;
    level->DoorCanbeClosed = true;
    level->ShowDoorButton();
}

void Passenger::StepOut() {
    if (Child) Child->setActive(true);
    animate(1);
    std::vector<glm::vec3> points = worldPoints(stepOutPath);
    if (points.empty()) return;
    // The jump happens at once while the walk waits for StepoutDelay, so the figure stands at the
    // path's start in the meantime.
    transform().setPosition(points.front());
    if (points.size() >= 2)
        tl::tweenPath(gameObject(), std::move(points), 12.0f)
            .setDelay(StepoutDelay)
            .setEase(tl::Ease::OutExpo)
            .setOrientToPathUpright()
            .onComplete(*this, "HideChild");
}

void Passenger::Reposition() {
    engine().system<tl::Tweens>().cancelAll(
        gameObject()); // a walk still running would carry it off
    animate(0);
    transform().setLocalPosition(initPosition);
    transform().setLocalEulerAngles(initRotaion);
    // Undoes the HideChild of an earlier walk.
    if (Child) Child->setActive(true);
}

void Passenger::HideChild() {
    if (Child) Child->setActive(false);
}

} // namespace game
