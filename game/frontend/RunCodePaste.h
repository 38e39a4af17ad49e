#pragma once
/// On the level map: plays the run code the clipboard holds (a friend's run, or one of the
/// player's own), in a replay of its own that leaves the player's progress alone. A code that
/// is malformed, of another version or of levels this game does not have is refused with the
/// reason in a toast.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class RunCodePaste : public tl::Behaviour<RunCodePaste> {
  public:
    void PasteCode();
    /// What the last press said (the toast's text).
    const std::string& said() const { return m_said; }

    static void describe(tl::Methods<RunCodePaste>& m);

  private:
    void say(const std::string& text);
    std::string m_said;
};

} // namespace game
