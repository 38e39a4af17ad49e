/*
 * Registers a text with the RenderWorld while it is enabled; a copy takes the settings but starts
 * with its own `m_slot` of -1.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"

namespace tl {

TextMesh::TextMesh(const TextMesh& o)
    : Behaviour<TextMesh>(o), text(o.text), lineHeight(o.lineHeight), color(o.color),
      anchor(o.anchor), faceCamera(o.faceCamera) {}

void TextMesh::onEnable() {
    engine().system<RenderWorld>().add(*this);
}

void TextMesh::onDisable() {
    engine().system<RenderWorld>().remove(*this);
}

} // namespace tl
