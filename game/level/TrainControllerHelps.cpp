// The level controller's help pop-ups, floating messages, turn indicators and horn. The
// pausing pop-ups stop game time (time scale 0) and leave it to their close button (HelpPop)
// to start it again; helps about the screen controls are not shown in the cab view, where the
// player drives with the cab's levers.
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/frontend/BGSoundManager.h"
#include "game/level/TrainController.h"

namespace game {

namespace {
constexpr glm::vec4 kMessageWhite{1, 1, 1, 1};
constexpr glm::vec4 kMessageRed{1, 0, 0, 1};
constexpr float kMessageRise = 30.0f; // how far a message floats up, in canvas units
constexpr float kMessageRiseTime = 1.0f;
constexpr float kMessageTime = 1.1f; // a message is gone this long after it appeared
constexpr float kIndicatorTime = 4.0f;

void show(const tl::Ref<tl::GameObject>& popUp) {
    if (tl::GameObject* o = popUp.get()) o->setActive(true);
}
void hide(const tl::Ref<tl::GameObject>& popUp) {
    if (tl::GameObject* o = popUp.get()) o->setActive(false);
}
} // namespace

void TrainController::queueHelp(tl::GameObject& popUp, std::function<void()> open) {
    m_helps.request(popUp, std::move(open));
}

// A pop-up through the queue; a pausing one stops the game when it shows, not when it comes.
void TrainController::showQueued(const tl::Ref<tl::GameObject>& popUp, bool pauses) {
    tl::GameObject* o = popUp.get();
    if (!o) return;
    tl::Ref<TrainController> self(this);
    queueHelp(*o, [self, pop = popUp, pauses] {
        TrainController* c = self.get();
        if (!c || !pop) return;
        if (pauses) c->engine().time().setTimeScale(0.0f);
        pop->setActive(true);
    });
}

void TrainController::ShowSwipeHelp() {
    if (CurCamView == CamView::DriveView) return;
    showQueued(SwipeHelp, false);
}

void TrainController::ShowBrakeHelp() {
    if (CurCamView == CamView::DriveView) return;
    showQueued(BrakeHelp, true);
}

void TrainController::ShowCamHelp() {
    showQueued(CameraHelp, false);
}

void TrainController::ShowTurnHelp() {
    if (CurCamView == CamView::DriveView) return;
    showQueued(TurnHelp, true);
}

void TrainController::HornXPHelp() {
    showQueued(HornXP, true);
}

void TrainController::SignalHelp() {
    engine().log().info("Signal Help");
    showQueued(SignalHelpr, true);
}

void TrainController::HideOtherHelps() {
    hide(SwipeHelp);
    hide(AccelHelp);
}

void TrainController::ShowHelp() {
    show(AccelHelp);
}

void TrainController::ShowMsg(const std::string& text, bool isNegative) {
    tl::Text* label = msgText.get();
    tl::GameObject* from = CanvasRef.get();
    if (!label || !from) return;
    tl::GameObject& o = label->gameObject();
    const glm::vec3 start = from->transform().position();
    o.transform().setPosition(start);
    label->setText(text);
    label->setColor(isNegative ? kMessageRed : kMessageWhite);
    o.setActive(true);
    engine().log().info("ShowMsg");
    tl::tweenMove(o, glm::vec3(start.x, start.y + kMessageRise, start.z), kMessageRiseTime)
        .setEase(tl::Ease::InOutSine);
    // Every message schedules its own end: a newer message is cut short by the older one's.
    invoke("hideMsg", kMessageTime);
}

void TrainController::hideMsg() {
    if (tl::Text* label = msgText.get()) {
        engine().system<tl::Tweens>().cancelAll(label->gameObject());
        label->gameObject().setActive(false);
    }
    engine().log().info("HideMsg");
}

void TrainController::indicateTurn(bool isLeft) {
    show(TurnIndicators[isLeft ? 0 : 1]);
    invoke("hideIndicators", kIndicatorTime);
}

void TrainController::hideIndicators() {
    hide(TurnIndicators[0]);
    hide(TurnIndicators[1]);
}

void TrainController::HornSound() {
    if (BGSoundManager* sound = BGSoundManager::instance)
        sound->PlaySound(effectIndex(Effect::Horn));
}

void TrainController::sirenSound() {
    if (BGSoundManager* sound = BGSoundManager::instance)
        sound->PlaySound(effectIndex(Effect::Siren));
}

void TrainController::HornAction(bool hold) {
    soundingHorn = hold;
}

} // namespace game
