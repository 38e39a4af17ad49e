#pragma once
/// The level map: a row of level buttons in a small world that the camera pans across with the
/// finger, the paths between the levels with a little train running to the newest open one,
/// the objective pop-up and the free gift. A tap on an open level opens its objective; a tap
/// counts only once the map has stopped gliding, so the end of a drag opens nothing.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace tl {
class Camera;
class GameObject;
} // namespace tl

namespace game {

class LevelSelection : public tl::Behaviour<LevelSelection> {
  public:
    /// The camera's x never goes below this (the single-precision value just under 1.6) ...
    static constexpr float kCameraMinX = 1.5999999f;
    /// ... nor above this (metres).
    static constexpr float kCameraMaxX = 54.61f;
    /// How fast the drag's lag behind the finger closes, per second.
    static constexpr float kLagRate = 3.0f;
    /// Levels on the map.
    static constexpr int kMapLevels = 20;

    /// The level the arrow buttons show, 1 to 20 once moved.
    int index = 0;
    /// Parents of the level buttons and of the paths, in level order.
    tl::Ref<tl::GameObject> LevelContainer;
    tl::Ref<tl::GameObject> PathsContainer;
    /// Filled from those children when the map opens.
    std::vector<tl::Ref<tl::GameObject>> AllLevels;
    std::vector<tl::Ref<tl::GameObject>> AllPaths;
    /// The points of the path into the newest open level.
    std::vector<tl::Ref<tl::GameObject>> PathtoGo;
    /// The newest open level, at most 20.
    int LevelToGo = 0;
    /// The little train on the map.
    tl::Ref<tl::GameObject> Train;
    /// The map's camera.
    tl::Ref<tl::Camera> MyCam;
    /// Kept for the scene's layout; nothing reads them.
    std::vector<tl::Ref<tl::GameObject>> bounds;
    /// Drag state, x in viewport units (0 left screen edge, 1 right).
    float xPrev = 0.0f;
    float xCur = 0.0f;
    float xDif = 0.0f;
    /// The level tapped last; outlives the map.
    static inline int LevelSelected = 0;
    /// Best stars per level (element level − 1), from the saved progress.
    std::vector<int> StarsArray = std::vector<int>(kMapLevels, 0);
    /// The free-gift panel, its claim button and its animated child.
    tl::Ref<tl::GameObject> freeClaim;
    tl::Ref<tl::GameObject> FreeGift;
    tl::Ref<tl::GameObject> FreeGiftChild;
    /// The object carrying the objective pop-up.
    tl::Ref<tl::GameObject> Objective;

    static void describe(tl::Methods<LevelSelection>& m);
    void awake() override;
    void remapReferences(const tl::CloneMap& map) override;
    void start() override;
    void update() override;

    /// Arrow buttons: the previous or next level's objective, within 1 to 20.
    void Goleft();
    void GoRight();
    /// Loads `levelnum` through the loading page, whether it is open or not.
    void GotoLevl(int levelnum);
    /// Back to the garage.
    void Back();
    /// Pays the free gift (500 coins) and closes its panel.
    void ClaimFreeGift();
    /// Asks the advertising layer for a video advertisement.
    void ShowInter();
    /// Opens the objective of the newest open level unless the pop-up is already up (2 s
    /// after the map opens).
    void AutoObjective();

    /// Whether a finger is on the map.
    bool dragging() const { return Dragging; }

  private:
    /// Shows the free gift when the countdown has made it due, and restarts the countdown.
    void showfreegift();
    bool freeGiftShown() const;
    void releasePointer(glm::vec2 screen, glm::vec2 screenSize);

    bool Dragging = false;
    int LevelsUnlocked = 0;
};

} // namespace game
