#pragma once
/// The route side of a station stop: the station volume that forces the cab view, the parking
/// spot with its front and back triggers, and the destination-near notice.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace tl {
class Collider;
class Text;
} // namespace tl

namespace game {

/// True for the locomotive's collider, which every route trigger watches for.
bool isEngineCollider(const tl::Collider& other);

class StationTrigger : public tl::Behaviour<StationTrigger> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
};

class ParkingSpot : public tl::Behaviour<ParkingSpot> {
  public:
    int SpotIndex = 0;
    bool FrontActive = false;
    bool BackActive = false;
    bool isWrongStation = false;
    tl::Ref<tl::GameObject> Chars; ///< the figures waiting on the platform
    std::vector<tl::Ref<tl::GameObject>> AllTrainMasks;

    /// The locomotive's speed below which a stop in the spot counts (display units).
    static constexpr float kStopSpeed = 10.0f;
    void update() override;
};

class ParkTriggers : public tl::Behaviour<ParkTriggers> {
  public:
    enum class ParkType { Front = 0, Back = 1 };
    ParkType Type = ParkType::Front;
    tl::Ref<ParkingSpot> Spot;
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
    void remapReferences(const tl::CloneMap& map) override;
};

/// On a train's collider: marks parking spots whose triggers are named "FrontTrigger" and
/// "BackTrigger" (the other way of marking a spot).
class CollisionManager : public tl::Behaviour<CollisionManager> {
  public:
    void onTriggerEnter(tl::Collider& other) override;
    void onTriggerExit(tl::Collider& other) override;
};

class ApprochingDesti : public tl::Behaviour<ApprochingDesti> {
  public:
    tl::Ref<tl::Text> reaching;
    static void describe(tl::Methods<ApprochingDesti>& m) {
        m.add("fadeout", &ApprochingDesti::fadeout);
    }
    void start() override;
    void onTriggerEnter(tl::Collider& other) override;
    void fadeout();

  private:
    glm::vec4 temp{1.0f};
};

/// Marks a station as wrong in the scene; the parking spot's isWrongStation decides.
class WrongStation : public tl::Behaviour<WrongStation> {};

/// A save point: while the locomotive is inside, it is the place a restart starts from.
class SavePoint : public tl::Behaviour<SavePoint> {
  public:
    void onTriggerStay(tl::Collider& other) override;
};

} // namespace game
