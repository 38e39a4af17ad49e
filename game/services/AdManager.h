#pragma once
/// The application hub that lives for the whole run: it counts starts, opens the first scene,
/// runs each page's actions when the page reports itself, and holds the values of the remote
/// configuration. Pages reach it through `instance`, which is null until the start scene has
/// created it (a level or menu opened directly on the command line runs without it).
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class AdManager : public tl::Behaviour<AdManager> {
  public:
    /// The hub of the run; null until one has been created.
    static inline AdManager* instance = nullptr;

    static void describe(tl::Methods<AdManager>& m);
    void awake() override;
    void onDestroy() override;

    /// A page reports itself: the page's actions for that page, level and score.
    void RunActions(PageType CurrentPage, int LvlNo, int score);
};

} // namespace game
