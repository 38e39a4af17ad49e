#pragma once
/// On the result screens: the run code of the level just played, shown by its start and
/// length, and a button that copies it whole to the clipboard for the player to send. The panel
/// hides itself when no run was recorded (a result screen opened on its own).
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace tl {
class Text;
}

namespace game {

class RunCodePanel : public tl::Behaviour<RunCodePanel> {
  public:
    tl::Ref<tl::Text> CodeText;

    void start() override;
    /// Copies the code to the clipboard and says so in a toast.
    void CopyCode();
    const std::string& code() const { return m_code; }

    static void describe(tl::Methods<RunCodePanel>& m);

  private:
    std::string m_code;
};

} // namespace game
