#pragma once
/// The drawable components that are enabled and active now, kept by the components
/// themselves (they join on onEnable and leave on onDisable), so the renderer finds them
/// without walking every object each frame. Also what the render tests and tools read.
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class MeshRenderer;
class Light;
class ParticleSystem;
class TextMesh;

class RenderWorld : public EngineSystem {
  public:
    explicit RenderWorld(Engine&) {}

    /// In the order they joined, except that a leaver's place goes to the last one.
    const std::vector<MeshRenderer*>& meshRenderers() const { return m_meshRenderers; }
    const std::vector<Light*>& lights() const { return m_lights; }
    const std::vector<ParticleSystem*>& particleSystems() const { return m_particles; }
    const std::vector<TextMesh*>& textMeshes() const { return m_texts; }

    // Called by the components as they become enabled and active, and stop being so.
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(Light& l);
    void remove(Light& l);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    void add(TextMesh& t);
    void remove(TextMesh& t);

  private:
    template <class T> static void join(std::vector<T*>& list, T& item);
    template <class T> static void leave(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> m_meshRenderers;
    std::vector<Light*> m_lights;
    std::vector<ParticleSystem*> m_particles;
    std::vector<TextMesh*> m_texts;
};

} // namespace tl
