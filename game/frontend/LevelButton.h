#pragma once
/// One level's button on the level map: a disc in the map's world with the level number, a
/// lock while the level is closed and up to three stars for the best finish. The map sets its
/// number, stars and lock state when it opens; a tap on an open button shows the level's
/// objective.
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class TextMesh;
} // namespace tl

namespace game {

class LevelButton : public tl::Behaviour<LevelButton> {
  public:
    /// The level number (set by the map).
    int LevelNum = 0;
    /// Best stars earned on the level, 0 to 3 (set by the map).
    int starsGot = 0;
    /// The three star marks, shown for the stars earned.
    std::vector<tl::Ref<tl::GameObject>> StarImages;
    /// The lock, hidden once the level is open.
    tl::Ref<tl::GameObject> LockImg;
    /// The number on the button.
    tl::Ref<tl::TextMesh> LevelTex;
    /// The level may be started (set by the map).
    bool unLocked = false;
    /// The object carrying the map's objective pop-up.
    tl::Ref<tl::GameObject> Objective;

    /// The colour of an open level's button (red 78, green 255, blue 0).
    static constexpr float kOpenRed = 78.0f / 255.0f;

    static void describe(tl::Methods<LevelButton>& m);
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// Shows the objective of `levl` when it is unlocked; a locked level does nothing.
    void showdetails(int levl);
    /// Asks the advertising layer for a video advertisement.
    void ShowInter();
};

} // namespace game
