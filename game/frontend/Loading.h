#pragma once
/// The loading page between the menus and a level.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class Loading : public tl::Behaviour<Loading> {
public:
    /// The scene the loading page opens; "Menu" when nothing asked for another.
    static inline std::string LevelToGO = "Menu";
};

} // namespace game
