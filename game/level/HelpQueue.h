#pragma once
/// The level's help pop-ups, one at a time: a help that comes while another is shown waits
/// until that one is closed, and waiting helps follow in the order they came. A help counts as
/// closed once its object is inactive, however that happened (its close button, the last page
/// of an introduction, the turn slider's first touch), so nothing has to report a closing.
#include <deque>
#include <functional>

#include "engine/base/Ref.h"

namespace tl {
class GameObject;
}

namespace game {

class HelpQueue {
  public:
    /// Shows the help by `open` (which activates `popUp`, and pauses the game for a pausing
    /// help) now when nothing else is shown, otherwise once the helps before it are closed. A
    /// help already shown or waiting is not queued again.
    void request(tl::GameObject& popUp, std::function<void()> open);
    /// Once a frame: opens the next waiting help once the shown one has closed.
    void update();

    tl::GameObject* shown() const { return m_shown.get(); }
    std::size_t waiting() const { return m_waiting.size(); }

  private:
    struct Entry {
        tl::Ref<tl::GameObject> popUp;
        std::function<void()> open;
    };
    bool isUp() const;

    tl::Ref<tl::GameObject> m_shown;
    std::deque<Entry> m_waiting;
};

} // namespace game
