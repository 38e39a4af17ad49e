/*
 * Steps through a list of page objects while game time stands still: StartHelp shows the current
 * page and sets the time scale to 0, ShowNext swaps pages until the last and then sets it back to
 * 1.
 */
#include "game/level/ComboHelp.h"

#include "engine/scene/Engine.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
void setPage(const std::vector<tl::Ref<tl::GameObject>>& pages, int index, bool active) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    if (tl::GameObject* page = pages[static_cast<std::size_t>(index)].get())
        page->setActive(active);
}
} // namespace

void ComboHelp::describe(tl::Methods<ComboHelp>& m) {
    m.add("StartHelp", &ComboHelp::StartHelp);
    m.add("ShowNext", &ComboHelp::ShowNext);
}

void ComboHelp::StartHelp() {
    setPage(AllHelps, CurHelp, true);
    if (TrainController* level = TrainController::instance) level->HideOtherHelps();
    engine().time().setTimeScale(0.0f);
}

void ComboHelp::ShowNext() {
    // With three pages the index runs 0, 1, 2 and the press at 2 closes the help. The cast keeps
    // the subtraction signed: an empty list gives 0 < -1, so the first press closes.
    if (CurHelp < static_cast<int>(AllHelps.size()) - 1) {
        setPage(AllHelps, CurHelp, false);
        ++CurHelp;
        setPage(AllHelps, CurHelp, true);
        return;
    }
    engine().log().info("Help closed: " + gameObject().name());
    engine().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

} // namespace game
