#pragma once
/// A car that drives once (or looping) through the children of `PathGroup`, facing along the
/// path, in `time` seconds at a constant speed.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class DummyAICar : public tl::Behaviour<DummyAICar> {
  public:
    tl::Ref<tl::GameObject> PathGroup;
    std::vector<tl::Ref<tl::GameObject>> waypoints;
    /// Seconds for one pass along the whole path.
    float time = 10.0f;
    /// Seconds before the pass starts.
    float delay = 0.0f;
    /// 0 none, 1 restart, 2 ping-pong.
    int looptype = 0;
    bool orient = false;
    /// Starts by itself when the component starts.
    bool Auto = false;

    static void describe(tl::Methods<DummyAICar>& m);
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;
    /// Back to the first waypoint and off along the path again.
    void StartMoving();

  private:
    void buildWaypoints();
    void startPass();
};

} // namespace game
