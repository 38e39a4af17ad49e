#pragma once
/// Plays a camera (or any object) along a CameraPath in game time: it stands still at time
/// scale 0 and while its own object is inactive, and runs at half speed at 0.5.
///
/// The points are relative to the animator's object, so moving that object moves the whole
/// path; the target is placed at the path's world pose. Without a target the animator moves
/// its own object, and then the points are relative to that object's parent.
///
/// Playing on from the end starts again at the start. When the path reaches its end it stops
/// there and calls its finish listeners, once per run.
#include <functional>
#include <string_view>

#include "engine/anim/CameraPath.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace tl {

class GameObject;

class CameraPathAnimator : public Behaviour<CameraPathAnimator> {
  public:
    /// Replaces the path; playback restarts from its start, paused.
    void setPath(CameraPath path);
    const CameraPath& path() const { return m_path; }
    /// The object moved along the path; null moves the animator's own object.
    void setTarget(GameObject* target);
    GameObject* target() const;

    // Playback (after the component has been added to an object).
    /// Puts the target at the start of the path; a playing path goes on from there.
    void moveToStart() { seek(0.0f); }
    /// Puts the target at a fraction (0..1, clamped) of the way along the path.
    void seek(float progress);
    /// Plays from where it stands (from the start, when it stands at the end). A path with no
    /// points writes an error line and does not play.
    void play();
    void pause() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    /// How far along the path, 0..1.
    float progress() const;
    /// Seconds into the path.
    float time() const { return m_time; }

    void addOnFinished(std::function<void()> listener) { m_onFinished.add(std::move(listener)); }
    /// Calls `target`'s named method when a run finishes; std::invalid_argument when its type
    /// has no method of that name.
    void addOnFinished(Component& target, std::string_view method) {
        m_onFinished.add(target, method);
    }
    Listeners<>& onFinished() { return m_onFinished; }

    /// Moves on by `seconds` of game time while playing (the animation system calls this).
    void advance(float seconds);

    void awake() override;
    void remapReferences(const CloneMap& map) override;

  private:
    void applyPose();

    CameraPath m_path;
    Ref<GameObject> m_target;
    bool m_hasTarget = false;
    float m_time = 0.0f;
    bool m_playing = false;
    Listeners<> m_onFinished;
};

} // namespace tl
