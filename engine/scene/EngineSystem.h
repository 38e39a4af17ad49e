#pragma once
/// A subsystem that hooks into the frame (physics, tweens, input, rendering). The engine knows
/// nothing of what a system does; systems are created on first use by Engine::system<T>().
namespace tl {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// At the start of every frame, with the real seconds the frame was given (recordings).
    virtual void beginFrame(double realSeconds) { (void)realSeconds; }
    /// After every component's fixedUpdate, once per fixed step of `dt` game seconds.
    virtual void fixedStep(float dt) { (void)dt; }
    /// Before the components' update (input).
    virtual void beforeUpdate() {}
    /// After update, delayed calls and routines, before lateUpdate (tweens, animators).
    virtual void afterUpdate() {}
    /// After lateUpdate (drawing, sound).
    virtual void endOfFrame() {}
};

} // namespace tl
