#include "engine/render/RenderWorld.h"

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace tl {

// Each component remembers its slot, so leaving is a swap with the last, not a search: a
// scene of thousands of renderers unloads in linear time.
template <class T> void RenderWorld::join(std::vector<T*>& list, T& item) {
    if (item.m_slot >= 0) return;
    item.m_slot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T> void RenderWorld::leave(std::vector<T*>& list, T& item) {
    const int slot = item.m_slot;
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
    list[slot] = list.back();
    list[slot]->m_slot = slot;
    list.pop_back();
    item.m_slot = -1;
}

void RenderWorld::add(MeshRenderer& r) {
    join(m_meshRenderers, r);
}
void RenderWorld::remove(MeshRenderer& r) {
    leave(m_meshRenderers, r);
}
void RenderWorld::add(Light& l) {
    join(m_lights, l);
}
void RenderWorld::remove(Light& l) {
    leave(m_lights, l);
}
void RenderWorld::add(ParticleSystem& p) {
    join(m_particles, p);
}
void RenderWorld::remove(ParticleSystem& p) {
    leave(m_particles, p);
}
void RenderWorld::add(TextMesh& t) {
    join(m_texts, t);
}
void RenderWorld::remove(TextMesh& t) {
    leave(m_texts, t);
}

} // namespace tl
