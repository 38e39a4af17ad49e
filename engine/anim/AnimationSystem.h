#pragma once
/// Advances every Animator and CameraPathAnimator once a frame, in game time, after the
/// frame's updates, delayed calls and routines and before lateUpdate (so cameras that follow
/// in lateUpdate see this frame's pose). Components join when they wake up, in that order.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class Animator;
class CameraPathAnimator;

class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(Engine& engine) : m_engine(engine) {}

    void add(Animator& animator);
    void add(CameraPathAnimator& path);

    void afterUpdate() override;

  private:
    template <class T> void advanceAll(std::vector<Ref<T>>& list, float seconds);

    Engine& m_engine;
    std::vector<Ref<Animator>> m_animators;
    std::vector<Ref<CameraPathAnimator>> m_paths;
};

} // namespace tl
