/*
 * Turns a sideways drag on the cab's lever into a turn request. Each frame update() looks for a
 * press if none is held, measures the drag as a fraction of the screen width, and past the
 * threshold tilts the lever and writes the two turn flags of the TrainController. Hold and release
 * are reported to TrainController in pairs.
 */
#include "game/track/TurnLiver.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/CabLevers.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

// ---- TurnLiver --------------------------------------------------------------------------------

void TurnLiver::start() {
    Controller = TrainController::instance;
}

void TurnLiver::update() {
    const tl::Input& input = engine().system<tl::Input>();
    // At least 1, so the divisions below never divide by zero.
    const float width = static_cast<float>(std::max(1, input.screenWidth()));
    if (!m_held)
        if (const std::optional<int> id = pressOnCabControl(engine(), Cam.get(), gameObject())) {
            m_held = id;
            direction = 0.0f;
            dragging = true;
            firstPos = curPos = input.pointer(*id)->position.x / width;
            TrainController::holdControl(*this, *id);
        }
    if (m_held) {
        const std::optional<tl::Pointer> p = input.pointer(*m_held);
        if (!p || p->released) {
            // Zero keeps both side branches below from running, so the tilt and the request stay
            // as the drag left them.
            direction = 0.0f;
            dragging = false;
            TrainController::letGoControl(*this, *m_held);
            m_held.reset();
        } else {
            curPos = p->position.x / width;
            direction = curPos - firstPos;
            // The origin creeps a thousandth of the way to the pointer each frame, so a still hold
            // slowly fades: an offset of 0.05 drops below the 0.01 threshold after about 1600
            // frames.
            firstPos += 0.001f * (curPos - firstPos);
        }
    }
    TrainController* level = Controller.get();
    if (direction > kThreshold) {
        engine().log().info("right");
        transform().setLocalEulerAngles({0.0f, 0.0f, -kTilt});
        if (level) {
            level->LeftTurn = false;
            level->RightTurn = true;
        }
        dismissTurnHelp();
    }
    if (direction < -kThreshold) {
        engine().log().info("Left");
        if (level) {
            level->LeftTurn = true;
            level->RightTurn = false;
        }
        transform().setLocalEulerAngles({0.0f, 0.0f, kTilt});
        dismissTurnHelp();
    }
}

void TurnLiver::onDisable() {
    // Disabling stops update(), which would otherwise notice the release, so the hold is given
    // back here.
    if (m_held) TrainController::letGoControl(*this, *m_held);
    m_held.reset();
    dragging = false;
    direction = 0.0f;
}

void TurnLiver::dismissTurnHelp() {
    TrainController* level = Controller.get();
    // Called in every frame past the threshold; the visibility test below limits the effect to
    // frames where the help shows.
    if (!level || level->CurLevel != 2 || !level->Scon) return;
    TrainSelfControll& train = *level->Scon;
    if (train.CanShowHelp && train.TurnHelp && train.TurnHelp->activeInHierarchy())
        train.TurnHelper3D(false);
}

void TurnLiver::ResetTurnLiver() {
    engine().log().info("ResetTurnLiver");
    transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (TrainController* level = Controller ? Controller.get() : TrainController::instance)
        level->resetTurns();
}

} // namespace game
