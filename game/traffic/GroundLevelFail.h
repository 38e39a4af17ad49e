#pragma once
/// On a train part: touching anything tagged "Ground" stores 2 under "LevelFailCondition" and
/// loads "levelFailed", whatever the level's state; once a save point was passed the level
/// offers its restart panel instead (TrainController::OfferSavePointRestart).
#include "engine/scene/Component.h"

namespace game {

class GroundLevelFail : public tl::Behaviour<GroundLevelFail> {
  public:
    void onCollisionEnter(const tl::Collision& collision) override;
    void onTriggerEnter(tl::Collider& other) override;

  private:
    void fail();
};

} // namespace game
