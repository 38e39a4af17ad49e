#pragma once
/// The ghost of the level's best run: a translucent copy of the player's train, each car of which
/// stands where the kept run's car stood at the same moment of the level's clock (its recorded
/// poses, between which it is interpolated; no physics, no colliders), and the gap to it on the
/// display: "−4.2 s" when the player is 4.2 s ahead of the best run at this point of the line,
/// "+1.5 s" when behind. Off when the setting "SettingsGhost" is 0 or the level has no kept run.
#include <string>
#include <vector>

#include "engine/replay/Recording.h"
#include "engine/scene/Component.h"
#include "game/driving/TrainPose.h"

namespace tl {
class Text;
}

namespace game {

class GhostTrain : public tl::Behaviour<GhostTrain> {
  public:
    /// The label showing the gap, on its board, which shows only while there is a ghost.
    tl::Ref<tl::Text> GapText;
    tl::Ref<tl::GameObject> GapBoard;
    /// The run the ghost drives: the level's kept best run, loaded at start unless already set.
    std::vector<tl::PoseSample> poses;

    void awake() override;
    void start() override;
    void update() override;

    /// The ghost's pose `seconds` into the level: interpolated between the samples around it,
    /// the first before them and the last after them.
    static TrainPose poseAt(const std::vector<tl::PoseSample>& poses, double seconds);
    /// Every car's pose `seconds` into the level, the locomotive first: as many as the samples
    /// around that moment both hold.
    static std::vector<TrainPose> trainAt(const std::vector<tl::PoseSample>& poses, double seconds);
    /// When the run first had gone `metres` (interpolated); the last sample's time beyond it.
    static double secondsAtDistance(const std::vector<tl::PoseSample>& poses, float metres);
    /// "−4.2 s", "+0.0 s", "+12.5 s": a minus sign when ahead.
    static std::string gapText(double seconds);

    /// The copy of the train (null before it is made, or without a ghost): one child per car,
    /// the locomotive first.
    tl::GameObject* body() const { return m_body.get(); }

  private:
    void makeBody();

    tl::Ref<tl::GameObject> m_body;
    std::vector<tl::Ref<tl::GameObject>> m_cars;
    double m_levelStart = 0.0;
    float m_distance = 0.0f;
    bool m_havePosition = false;
    glm::vec3 m_lastPosition{0.0f};
};

} // namespace game
