/*
 * Builds a shared material from a colour and an optional texture.
 */
#include "engine/render/Material.h"

namespace tl {

std::shared_ptr<Material> Material::make(glm::vec4 color, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(color);
    m->texture = std::move(texture);
    return m;
}

} // namespace tl
