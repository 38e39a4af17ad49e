#pragma once
/// A help of several pages shown one after the other, pausing the game until the last page's
/// next button. The page reached is kept: opened again, it shows its last page.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class ComboHelp : public tl::Behaviour<ComboHelp> {
  public:
    /// The pages in order (scene data).
    std::vector<tl::Ref<tl::GameObject>> AllHelps;

    static void describe(tl::Methods<ComboHelp>& m);
    /// Shows the current page, hides the throttle and swipe helps and pauses the game.
    void StartHelp();
    /// The page's next button: the next page, or after the last one the game resumes and the
    /// help closes.
    void ShowNext();
    /// The page shown, counted from 0.
    int currentPage() const { return CurHelp; }

  private:
    int CurHelp = 0;
};

} // namespace game
