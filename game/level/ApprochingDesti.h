#pragma once
/// On a trigger volume before the destination: the notice that the destination is near.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace tl {
class Collider;
class Text;
} // namespace tl

namespace game {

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

} // namespace game
