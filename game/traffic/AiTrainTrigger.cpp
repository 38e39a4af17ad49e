/*
 * Reacts to trains passing a trigger volume by showing, starting or destroying other trains and by
 * setting a signal. The entering collider is identified first and the trigger's type second, so
 * one volume does the work of one type only. Trains and signals are driven by messages sent by
 * name, which keeps this code independent of the components that answer them.
 */
#include "game/traffic/AiTrainTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "game/core/PrefKeys.h"
#include "game/driving/MoveTrain.h"
#include "game/level/EngineCollider.h"

namespace game {

namespace {

void sendToSignal(const tl::Ref<tl::GameObject>& signal, const char* message) {
    if (tl::GameObject* s = signal.get(); s && s->activeInHierarchy()) s->sendMessage(message);
}

void setCollidersEnabled(tl::GameObject& root, bool enabled) {
    for (tl::Collider* c : root.getComponentsInChildren<tl::Collider>(true))
        c->setEnabled(enabled);
}

} // namespace

void AiTrainTrigger::onTriggerEnter(tl::Collider& other) {
    const std::string& name = other.gameObject().name();
    // The locomotive is tested first, so its colliders never reach the name checks below, whatever
    // they are called.
    if (isEngineCollider(other)) {
        if (type != TriggerType::Activator) return;
        if (tl::GameObject* train = Train.get()) {
            // The train is activated before the broadcast, so StartTrain goes out to an object
            // that has been switched on.
            train->setActive(true);
            train->broadcastMessage("StartTrain");
        }
        sendToSignal(Signal, "Stop");
    } else if (name == "AIFront" && type == TriggerType::Destroyer) {
        if (tl::GameObject* train = Train.get()) engine().destroy(train);
    } else if (name == "AIBack" && type == TriggerType::CrossTrigger) {
        engine().log().info("Crossed");
        sendToSignal(Signal, "Go");
        if (tl::GameObject* second = SecAITrain.get()) second->broadcastMessage("StartTrain");
        // A route names two tracks or none; with only one, its colliders still come on.
        if (!ExtraTracks.empty())
            if (tl::GameObject* on = ExtraTracks[0].get()) setCollidersEnabled(*on, true);
        // Runs after the first track is switched on, so a collider found under both tracks ends up
        // disabled.
        if (ExtraTracks.size() >= 2)
            if (tl::GameObject* off = ExtraTracks[1].get()) setCollidersEnabled(*off, false);
    }
}

void AiTrainTrigger::remapReferences(const tl::CloneMap& map) {
    map.remap(Train);
    map.remap(Signal);
    map.remap(SecAITrain);
    for (auto& t : ExtraTracks)
        map.remap(t);
}

} // namespace game
