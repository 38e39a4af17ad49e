#pragma once
/// A text in the world: a speed board beside the track, a read-out in the cab. The text lies
/// in its object's x–y plane, read from behind the object looking along its forward axis
/// (+z), with the object's position at the anchor point of the text block.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace tl {

class TextMesh : public Behaviour<TextMesh> {
  public:
    /// Where the text sits against the object's position: the interface labels' alignments.
    using Anchor = Text::Alignment;

    /// UTF-8; '\n' starts a new line.
    std::string text;
    /// Metres from one line to the next (the object's scale applies on top).
    float lineHeight = 0.5f;
    /// Linear RGBA.
    glm::vec4 color{1.0f};
    Anchor anchor = Anchor::MiddleCenter;
    /// Turns to face the camera each frame (labels that must always read).
    bool faceCamera = false;

    TextMesh() = default;
    TextMesh(const TextMesh& other);
    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderWorld;
    int m_slot = -1;
};

} // namespace tl
