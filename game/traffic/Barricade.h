#pragma once
/// On a barricade on or beside the track. Struck by "EngineCollider" while the level has not
/// failed: fails it as Crashed, plays the barricade shot (which slows the game to 0.2) and the
/// crash sound, and 1 s of game time later ends the level as crashed (TrainController::Crashed:
/// the fail screen, or the restart panel once a save point was passed).
#include "engine/scene/Component.h"

namespace game {

class Barricade : public tl::Behaviour<Barricade> {
  public:
    /// Game seconds from the crash to the fail screen.
    static constexpr float kFailDelay = 1.0f;

    static void describe(tl::Methods<Barricade>& m);
    void onCollisionEnter(const tl::Collision& collision) override;
    void LoadLevelFail();
};

} // namespace game
