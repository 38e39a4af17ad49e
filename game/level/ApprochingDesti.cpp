/*
 * Shows a notice for 0.7 seconds when an engine collider enters the volume, then hides it again.
 * The text object stays active throughout; showing and hiding change only the alpha of its colour.
 */
#include "game/level/ApprochingDesti.h"

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/EngineCollider.h"
#include "game/level/TrainController.h"

namespace game {

void ApprochingDesti::start() {
    if (tl::Text* t = reaching.get()) {
        // The text's own colour is kept in `temp`, so later changes touch alpha alone.
        temp = t->color();
        temp.a = 0.0f;
        t->setColor(temp);
    }
}

void ApprochingDesti::onTriggerEnter(tl::Collider& other) {
    if (!isEngineCollider(other)) return;
    engine().log().info("near to destination");
    if (tl::Text* t = reaching.get()) {
        temp.a = 1.0f;
        t->setColor(temp);
    }
    invoke("fadeout", 0.7f);
}

void ApprochingDesti::fadeout() {
    if (tl::Text* t = reaching.get()) {
        temp.a = 0.0f;
        t->setColor(temp);
    }
}

} // namespace game
