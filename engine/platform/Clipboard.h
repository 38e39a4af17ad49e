#pragma once
/// The system clipboard, for texts a player copies out of the game or pastes into it. With a
/// window it is the desktop's (or the phone's) clipboard through SDL; without one (headless
/// runs, tests) a clipboard of this engine's own, so the same code runs everywhere.
#include <string>

#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;

class Clipboard : public EngineSystem {
  public:
    explicit Clipboard(Engine&) {}
    /// False when the system refused the text (it is kept here all the same).
    bool setText(const std::string& text);
    /// The clipboard's text; empty when it holds none.
    std::string text() const;

  private:
    std::string m_text;
};

} // namespace tl
