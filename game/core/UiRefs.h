#pragma once
/// Setting interface objects a component holds by Ref: a scene may leave any of them out, so
/// each call does nothing when its target does not exist.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

/// Shows or hides `object`.
inline void show(const tl::Ref<tl::GameObject>& object, bool shown) {
    if (tl::GameObject* o = object.get()) o->setActive(shown);
}

/// Sets the text of `label`.
inline void setText(const tl::Ref<tl::Text>& label, const std::string& text) {
    if (tl::Text* t = label.get()) t->setText(text);
}

} // namespace game
