#include "game/frontend/NewBehaviourScript.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"

namespace game {

void NewBehaviourScript::start() {
    transform().setLocalScale(glm::vec3(1.0f));
    const tl::MeshRenderer* renderer = sr.get();
    const tl::Camera* camera = tl::Camera::current(engine());
    if (!renderer || !renderer->mesh || !camera) return;
    const float height = renderer->mesh->bounds().size().y;
    // A flat or empty mesh has no height to fit; scaling by its inverse would blow up.
    if (!(height > 0.0f)) return;
    glm::vec3 scale = transform().localScale();
    scale.y = 2.0f * camera->orthographicSize / height;
    transform().setLocalScale(scale);
}

void NewBehaviourScript::remapReferences(const tl::CloneMap& map) {
    map.remap(sr);
}

} // namespace game
