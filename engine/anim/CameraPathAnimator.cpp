/*
 * Moves an object along a camera path by keeping a time in seconds and posing the object from it.
 * Seeking, starting and advancing each change that time and then pose through one shared function.
 * The component registers itself with the animation system when it awakes, and that system drives
 * it from then on.
 */
#include "engine/anim/CameraPathAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Engine.h"

namespace tl {

void CameraPathAnimator::setPath(CameraPath path) {
    m_path = std::move(path);
    m_time = 0.0f;
    m_playing = false;
}

void CameraPathAnimator::setTarget(GameObject* target) {
    m_target = target;
    // Remembers that a target was chosen, so a destroyed one makes target() null instead of
    // falling back to the animator's own object.
    m_hasTarget = target != nullptr;
}

GameObject* CameraPathAnimator::target() const {
    return m_hasTarget ? m_target.get() : &gameObject();
}

float CameraPathAnimator::progress() const {
    const float d = m_path.duration();
    return d > 0.0f ? std::clamp(m_time / d, 0.0f, 1.0f) : 0.0f;
}

void CameraPathAnimator::seek(float progress) {
    // Clamping would let a NaN through into m_time, so values that are not finite go to the start.
    if (!std::isfinite(progress)) progress = 0.0f;
    m_time = std::clamp(progress, 0.0f, 1.0f) * m_path.duration();
    applyPose();
}

void CameraPathAnimator::play() {
    if (m_path.empty()) {
        engine().log().error("CameraPathAnimator on " + gameObject().name() +
                             ": there is no path to play");
        return;
    }
    if (m_time >= m_path.duration()) m_time = 0.0f;
    m_playing = true;
    applyPose();
}

void CameraPathAnimator::advance(float seconds) {
    if (!m_playing) return;
    m_time += seconds;
    if (m_time < m_path.duration()) {
        applyPose();
        return;
    }
    // The time is held at the end and playing cleared before the listeners run, so a listener may
    // call play() to loop without its state being overwritten.
    m_time = m_path.duration();
    m_playing = false;
    applyPose();
    m_onFinished.invoke();
}

void CameraPathAnimator::applyPose() {
    if (m_path.empty()) return;
    GameObject* moved = target();
    if (!moved) return; // the target has been destroyed
    const CameraPose pose = m_path.sample(m_time);
    Transform& mover = moved->transform();
    // The animator's own object takes the pose as local values. Going through its own transform
    // would add each pose on top of the last.
    if (moved == &gameObject()) {
        mover.setLocalPosition(pose.position);
        mover.setLocalRotation(pose.rotation);
    } else {
        mover.setPosition(transform().transformPoint(pose.position));
        mover.setRotation(transform().rotation() * pose.rotation);
    }
}

void CameraPathAnimator::awake() {
    engine().system<AnimationSystem>().add(*this);
}

void CameraPathAnimator::remapReferences(const CloneMap& map) {
    if (m_hasTarget) m_target = map.map(m_target.get());
    m_onFinished.remapReferences(map);
}

} // namespace tl
