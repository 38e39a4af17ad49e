#pragma once
/// A passenger figure of the train: stands at its waiting place on the platform, walks in
/// along its boarding path, or walks out along its alighting path at the last station.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
class Animator;
}

namespace game {

class Passenger : public tl::Behaviour<Passenger> {
  public:
    tl::Ref<tl::GameObject> PathGroup;    ///< its children, in order: the boarding path
    tl::Ref<tl::GameObject> outPathGroup; ///< its children, in order: the alighting path
    /// The visible figure; its animator has the int "CurAnim" (0 standing, 1 walking) and the
    /// trigger "Transit".
    tl::Ref<tl::GameObject> Child;
    float StepoutDelay = 1.0f;

    static void describe(tl::Methods<Passenger>& m);
    void awake() override;
    void remapReferences(const tl::CloneMap& map) override;

    void StepIn();
    void StepOut();
    void Reposition();
    void showClose();
    void HideChild();
    void triggerAnim() {}

  private:
    void animate(int state);
    std::vector<glm::vec3> worldPoints(const std::vector<tl::Ref<tl::GameObject>>& points) const;

    std::vector<tl::Ref<tl::GameObject>> Path;
    std::vector<tl::Ref<tl::GameObject>> stepOutPath;
    glm::vec3 initPosition{0.0f};
    glm::vec3 initRotaion{0.0f};
    tl::Ref<tl::Animator> Anim;
};

} // namespace game
