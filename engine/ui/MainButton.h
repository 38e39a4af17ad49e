#pragma once
/// Marks a button as its pop-up's (or screen's) main button: the one the confirm key or the
/// controller presses (Resume on the pause panel, OK on a help, Next on a result screen).
#include "engine/scene/Component.h"

namespace tl {

class Engine;
class Button;

class MainButton : public Behaviour<MainButton> {};

/// The main button a finger could press now: the topmost marked, interactable button whose
/// centre is not covered by anything else; null when there is none.
Button* topMainButton(Engine& engine);

} // namespace tl
