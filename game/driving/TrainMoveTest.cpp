/*
 * Moves its object along the path picked by Level. start collects the path's child objects as
 * points and places the object on the first, then MoveTrainNow runs a two-second tween through
 * them.
 */
#include "game/driving/TrainMoveTest.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/TrainController.h"

namespace game {

void TrainMoveTest::describe(tl::Methods<TrainMoveTest>& m) {
    m.add("MoveTrainNow", &TrainMoveTest::MoveTrainNow);
}

void TrainMoveTest::start() {
    // An index out of range or an empty entry leaves the object where it is.
    if (Level < 0 || static_cast<std::size_t>(Level) >= AllPaths.size() ||
        !AllPaths[static_cast<std::size_t>(Level)])
        return;
    // The children of the chosen path replace whatever Path held before.
    Path.clear();
    for (tl::GameObject* point : AllPaths[static_cast<std::size_t>(Level)]->children())
        Path.emplace_back(point);
    if (Path.empty()) return;
    transform().setPosition(Path.front()->transform().position());
    invoke("MoveTrainNow", 0.2f);
}

void TrainMoveTest::MoveTrainNow() {
    std::vector<glm::vec3> points;
    for (auto& p : Path)
        if (p) points.push_back(p->transform().position());
    // Points that no longer exist were skipped above, and a path needs at least two.
    if (points.size() < 2) return;
    tl::tweenPath(gameObject(), points, 2.0f).setEase(tl::Ease::InOutSine).setOrientToPath();
}

} // namespace game
