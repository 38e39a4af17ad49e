/*
 * Runs one level from wake-up to its end scene. awake works out the level number, its time and its
 * station count, puts one train on the track beside an inactive copy, and starts the countdown.
 * Each frame, update gathers throttle and brake requests into the shared Accel and Breaking, where
 * a later request overwrites an earlier one, and lateUpdate shows the speed. A stop runs from
 * StationArrived through DoorButtonAction to FinishAction, with inAction set in between. After a
 * crash the level either loads the fail scene or lets StartFromSavePoint swap in a new train.
 */
#include "game/level/TrainController.h"
#include "game/level/RestartPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/rail/RailPiece.h"
#include "engine/rail/RailTrain.h"
#include "engine/rail/TrackAhead.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"
#include "game/driving/SpeedometerUI.h"
#include "game/driving/TrainSelfControll.h"
#include "game/driving/TrainSound.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/frontend/SceneFader.h"
#include "game/level/AvgFps.h"
#include "game/level/CamManager.h"
#include "game/level/ParkingSpot.h"
#include "game/level/SavePoint.h"
#include "game/level/Timer.h"
#include "game/level/WrongStation.h"
#include "game/services/AdLayer.h"
#include "game/services/AdManager.h"
#include "game/track/TurnManager.h"

// Index of this file:
// [SECTION] Named methods, wake-up and the level's figures
// [SECTION] Each frame
// [SECTION] The level's end: completion, crash, time out, pause and restart
// [SECTION] The save-point restart
// [SECTION] Held controls, turns and messages to the train
// [SECTION] Station stops
// [SECTION] Camera button
// [SECTION] Throttle and brake requests
// [SECTION] Brake controls

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptTrainControllerInstance(TrainController::instance);
const tl::KeptStatic keptTrainControllerMouseOverUI(TrainController::mouseOverUI);
const tl::KeptStatic keptTrainControllerShowAddType(TrainController::showAddType);
} // namespace
const tl::KeptStatic TrainController::s_keptControlHolds(TrainController::s_controlHolds);

namespace {
// Label colours for lateUpdate: white up to and including the limit, red once Speed is greater
// than it.
constexpr glm::vec4 kWithinLimit{1, 1, 1, 1};
constexpr glm::vec4 kOverLimit{1, 0, 0, 1};
// The tutorial's allowance, also used for a level the table does not know.
constexpr int kTutorialTime = 300;
constexpr int kTutorialStations = 1;
} // namespace

// [SECTION] Named methods, wake-up and the level's figures

void TrainController::describe(tl::Methods<TrainController>& m) {
    // invoke finds its method by these strings, as with StartTest, LevelCompleted, FinishAction
    // and ShowHelp below, so a name changed here has to change at those calls too.
    m.add("StartTest", &TrainController::StartTest);
    m.add("ShowUI", &TrainController::ShowUI);
    m.add("HideUI", &TrainController::HideUI);
    m.add("LevelCompleted", &TrainController::LevelCompleted);
    m.add("Crashed", &TrainController::Crashed);
    m.add("TimeOut", &TrainController::TimeOut);
    m.add("WrongStation", &TrainController::WrongStation);
    m.add("PauseGame", &TrainController::PauseGame);
    m.add("Replay", &TrainController::Replay);
    m.add("Exit", &TrainController::Exit);
    m.add("RestartLevel", &TrainController::RestartLevel);
    m.add("LightOffOn", &TrainController::LightOffOn);
    m.add("ShowInerAd", &TrainController::ShowInerAd);
    m.add("StartFromSavePoint", &TrainController::StartFromSavePoint);
    m.add("turnLeft", &TrainController::turnLeft);
    m.add("resetTurns", &TrainController::resetTurns);
    m.add("ShowDoorButton", &TrainController::ShowDoorButton);
    m.add("HideDoorButton", &TrainController::HideDoorButton);
    m.add("DoorButtonAction", &TrainController::DoorButtonAction);
    m.add("FinishAction", &TrainController::FinishAction);
    m.add("CheckForTrainStart", &TrainController::CheckForTrainStart);
    m.add("LockCam", &TrainController::LockCam);
    m.add("UnlockCam", &TrainController::UnlockCam);
    m.add("UpdateCamIndex", &TrainController::UpdateCamIndex);
    m.add("HaltBreak", &TrainController::HaltBreak);
    m.add("BreakSound", &TrainController::BreakSound);
    m.add("StopBreakSound", &TrainController::StopBreakSound);
    m.add("HornSound", &TrainController::HornSound);
    m.add("sirenSound", &TrainController::sirenSound);
    m.add("HornAction", &TrainController::HornAction);
    m.add("ShowSwipeHelp", &TrainController::ShowSwipeHelp);
    m.add("ShowBrakeHelp", &TrainController::ShowBrakeHelp);
    m.add("ShowCamHelp", &TrainController::ShowCamHelp);
    m.add("ShowTurnHelp", &TrainController::ShowTurnHelp);
    m.add("HornXPHelp", &TrainController::HornXPHelp);
    m.add("SignalHelp", &TrainController::SignalHelp);
    m.add("ShowHornHelp", &TrainController::ShowHornHelp);
    m.add("HideOtherHelps", &TrainController::HideOtherHelps);
    m.add("ShowHelp", &TrainController::ShowHelp);
    m.add("hideMsg", &TrainController::hideMsg);
    m.add("indicateTurn", &TrainController::indicateTurn);
    m.add("hideIndicators", &TrainController::hideIndicators);
}

// Reads the number after the first five characters of the scene's name: "Level12" gives 12, and
// "Level3b" gives 3 because stoi stops at the first non-digit. A name of five characters or fewer,
// one with no number there, or a number too large for int gives 0, which the rest of the class
// treats as the tutorial level.
int TrainController::AssignCurLevel() const {
    const std::string& name = gameObject().scene().name();
    if (name.size() <= 5) return 0;
    try {
        return std::stoi(name.substr(5));
    } catch (...) {
        return 0;
    }
}

// The order of the steps matters: CurLevel is needed by the ad call and by setUpLevelFigures,
// TotalTime by the timer, and the filled Trains list by chooseTrain.
void TrainController::awake() {
    tl::Engine& eng = engine();
    eng.system<tl::Device>().neverSleep = true;
    if (UIControlles) UIControlles->setActive(false);
    TrainsPaarent = eng.find(objects::kPlayerTrains);
    // Filled in the order of the parent's children, which gives SelTrain its meaning: 1 is the
    // first child.
    Trains.clear();
    if (TrainsPaarent)
        for (tl::GameObject* train : TrainsPaarent->children())
            Trains.emplace_back(train);
    // Fog is on from a maxFps of 30 upwards; at 29.9 the level runs without it.
    eng.system<tl::RenderSettings>().fog = AvgFps::maxFps >= 30.0f;
    if (BGSoundManager* sound = BGSoundManager::instance)
        if (tl::AudioSource* music = sound->musicSource()) music->stop();
    CurCamView = CamView::FreeOrbit;
    if (SceneFader* fader = SceneFader::instance) fader->FadeIn(true);
    CurLevel = AssignCurLevel();
    if (AdManager* hub = AdManager::instance) hub->RunActions(PageType::InGame, CurLevel, 0);
    setUpLevelFigures();
    // PauseGame and a restart offer set the scale to 0, and RestartLevel reloads the scene without
    // putting it back, so the clock is set running here.
    eng.time().setTimeScale(1.0f);
    soundingHorn = false;
    // Published before the train is switched on and the timer started: Timer fetches its label
    // through instance in its first pass, while this method is still running.
    instance = this;
    chooseTrain();
    State = Gamestate::Active;
    DoorCanbeClosed = false;
    instance = this;
    if (tl::GameObject* light = eng.findWithTag("Light")) {
        // The handle is kept so that LightOffOn can reach the light again once it is switched off.
        LightObj = light;
        light->setActive(false);
    }
    // startTimer counts a first step at once, so the total must be final by now; a total of 0
    // would go straight to the fail scene.
    if (Timer* timer = gameObject().getComponent<Timer>())
        timer->startTimer(static_cast<float>(TotalTime));
    invoke("StartTest", 1.0f);
}

// Picks the time and station count in three steps: the tutorial's figures while the IsgameStarted
// key is not stored, then the table's entry, then the tutorial's figures again with an error in
// the log. Table entries are zero-based, so level 3 reads index 2; hasLevel is asked first because
// the subscripts do no checking of their own.
void TrainController::setUpLevelFigures() {
    tl::Log& log = engine().log();
    if (!engine().prefs().hasKey(keys::IsgameStarted)) {
        TotalTime = kTutorialTime;
        TotalStations = kTutorialStations;
        return;
    }
    ObjectivePopUp* table = ObjectivePopUp::instance;
    if (table && table->hasLevel(CurLevel)) {
        TotalTime = table->TotalTime[static_cast<std::size_t>(CurLevel - 1)];
        TotalStations = table->TotalStops[static_cast<std::size_t>(CurLevel - 1)];
        return;
    }
    log.error("No level table entry for level " + str(CurLevel) + ": running it with " +
              str(kTutorialTime) + " s and " + str(kTutorialStations) + " station");
    TotalTime = kTutorialTime;
    TotalStations = kTutorialStations;
}

// Takes the stored train, counted from 1, or train 1 while the IsgameStarted key is not stored. A
// stored number out of range falls back to 1: with four trains, both 0 and 7 give train 1. With no
// trains at all it returns early and leaves TrainOnTrack, BackUpTrain and Scon unset, which is why
// their users test them first.
void TrainController::chooseTrain() {
    tl::Engine& eng = engine();
    if (Trains.empty()) {
        eng.log().error("The level has no trains under PlayerTrains");
        return;
    }
    if (eng.prefs().hasKey(keys::IsgameStarted)) {
        SelTrain = eng.prefs().getInt(keys::SelTrain);
        if (SelTrain < 1 || SelTrain > static_cast<int>(Trains.size())) {
            eng.log().info("SelTrain " + str(SelTrain) + " is not a train of this level (1 to " +
                           str(static_cast<int>(Trains.size())) + "): taking train 1");
            SelTrain = 1;
        }
        TrainOnTrack = Trains[static_cast<std::size_t>(SelTrain - 1)];
        eng.log().info(TrainOnTrack->name());
    } else {
        SelTrain = 1;
        TrainOnTrack = Trains[0];
    }
    // Copied while still inactive, so the copy stays inactive: the save-point restart's template.
    tl::GameObject* train = TrainOnTrack.get();
    BackUpTrain = eng.instantiate(*train, train->parent());
    // The backup keeps the starting pose, which StartFromSavePoint reads long after the driven
    // train has moved away.
    BackUpTrain->transform().setPosition(train->transform().position());
    BackUpTrain->transform().setRotation(train->transform().rotation());
    train->setActive(true);
    // Both belong to the train now being driven, so whatever replaces TrainOnTrack must fetch them
    // again.
    Scon = train->getComponent<TrainSelfControll>();
    CManager = train->getComponent<CamManager>();
}

tl::GameObject* TrainController::backUpTrain() const {
    return BackUpTrain.get();
}

// [SECTION] Each frame

void TrainController::start() {
    curSpeedLimit = 50;
    TotalXP = 0;
    LevelStars = 0;
    if (XPText) XPText->setText("0");
    if (SpeedLimitText) SpeedLimitText->setText("50");
    // The holds are static and outlast a scene, so anything an earlier level left in them is
    // dropped before this one reads mouseOverUI.
    clearControlHolds();
    if (CurLevel == 0 && Scon) Scon->AccelHelper3D(true);
    if (SpotCam) SpotCam->setActive(false);
    showNextViewIcon();
}

// The requests are made in a fixed order and the last one stands: first the brake release, then
// the slider's throttle, then the turns of the joined controls.
void TrainController::update() {
    m_helps.update();
    // Accel still holds the throttle from before this frame's slider reading. An open throttle
    // lets the brake go, but a turn later in this frame can put it on again.
    if (Accel > 0.0f) requestBrake(DriveControl::ScreenSlider, false);
    // A hidden slider is nobody's control: while the cab's levers drive, Accel is theirs.
    if (tl::Slider* slider = AccelSlider.get())
        if (slider->gameObject().activeInHierarchy())
            requestThrottle(DriveControl::ScreenSlider, slider->value());
    // The flag is cleared along with the broadcast, so the train gets the message once per freeze
    // and not on each frame with the throttle open.
    if (Accel > 0.0f && Trainfreezed) {
        Trainfreezed = false;
        broadcastToTrain("unFreezTrain");
    }
    // Runs last so that a joined control overrules the slider: with 0.7 on the slider and 0.3 from
    // a control's turn, Accel ends the frame at 0.3.
    runDriveTurns();
}

// Shows whole units, cut off and not rounded, and jumps to the top figure within the last two:
// with a MaxSpeed of 80, a speed of 78.9 becomes 78 and is shown as 80, while 77.9 stays 77. The
// colour test uses the adjusted figure. It runs in lateUpdate and leaves the old reading in place
// while no train exists.
void TrainController::lateUpdate() {
    TrainSelfControll* train = TrainSelfControll::instance;
    if (!train) return;
    Speed = static_cast<int>(train->CurSpeed);
    const int top = static_cast<int>(train->MaxSpeed);
    if (Speed >= top - 2) Speed = top;
    if (tl::Text* label = SpeedText.get()) {
        label->setText(str(Speed));
        label->setColor(Speed > curSpeedLimit ? kOverLimit : kWithinLimit);
    }
}

void TrainController::onDestroy() {}

// A newer controller may already have taken over instance, so it is cleared only if it still
// points here; otherwise the running level would lose its controller.
TrainController::~TrainController() {
    if (instance == this) instance = nullptr;
}

// [SECTION] The level's end: completion, crash, time out, pause and restart

void TrainController::ShowUI() {
    if (HUD) HUD->setActive(true);
}

void TrainController::HideUI() {
    if (HUD) HUD->setActive(false);
}

// XP has a floor of 0: a penalty of 50 on a total of 30 leaves 0, so the next gain counts in full.
void TrainController::updateXP(int xp) {
    TotalXP = std::max(0, TotalXP + xp);
    if (XPText) XPText->setText(str(TotalXP));
}

void TrainController::updateSpeedLimit(int limit) {
    curSpeedLimit = limit;
    if (SpeedLimitText) SpeedLimitText->setText(str(limit));
}

// Awards one star per full third of the level's maxXP, in whole numbers: with a maximum of 100 a
// third is 33, so 70 XP gives 2 stars and 99 already gives 3. The clamp holds extra XP at 3. The
// first run, before IsgameStarted is stored, always earns 3.
void TrainController::LevelCompleted() {
    if (!engine().prefs().hasKey(keys::IsgameStarted)) {
        LevelStars = 3;
    } else {
        // Level 0 would give -1 and wrap to a huge index once unsigned; the max keeps it at 0, and
        // the test on CurLevel below then rejects it.
        const std::size_t index = static_cast<std::size_t>(std::max(0, CurLevel - 1));
        int top = 0;
        if (CurLevel >= 1 && index < maxXP.size())
            top = maxXP[index];
        else
            engine().log().error("No maxXP for level " + str(CurLevel) +
                                 ": the level earns no stars");
        // A maximum below 3 makes the third 0, which is caught on the next line before it can be
        // divided by.
        const int third = top / 3;
        LevelStars = third == 0 ? 0 : std::clamp(TotalXP / third, 0, 3);
        engine().log().info("Stars" + str(LevelStars) + "xp" + str(TotalXP));
    }
    engine().scenes().loadScene(scenes::kLevelComplete);
}

// The reason is stored before the offer, so it is already set whichever way the crash ends. An
// accepted offer keeps this scene loaded with time stopped.
void TrainController::Crashed() {
    failTyepe = FailType::Crashed;
    if (OfferSavePointRestart("CRASHED")) return;
    engine().scenes().loadScene(scenes::kLevelFail);
}

// A panel without a RestartPanel component is still shown, with whatever texts it has; title and
// line are then not used.
void TrainController::ShowRestartPanel(const std::string& title, const std::string& line) {
    tl::GameObject* panel = SavePannel.get();
    if (!panel) return;
    if (RestartPanel* texts = panel->getComponent<RestartPanel>())
        texts->show(title, line);
    else
        panel->setActive(true);
}

// Returns false, with nothing changed, if no save point has been passed, the scene has no panel or
// the level is already completed; the caller then has to end the level itself. On true, time
// stands still until StartFromSavePoint or another way out sets the scale back to 1.
bool TrainController::OfferSavePointRestart(const std::string& title) {
    if (!SavePoint || !SavePannel || State == Gamestate::LevelCompleted) return false;
    engine().log().info("Restart offered: " + title);
    engine().time().setTimeScale(0.0f);
    ShowRestartPanel(title, "Drive on from the last save point?");
    return true;
}

void TrainController::TimeOut() {
    failTyepe = FailType::TimeOut;
    engine().scenes().loadScene(scenes::kLevelFail);
}

void TrainController::WrongStation() {
    failTyepe = FailType::WrongStation;
    engine().scenes().loadScene(scenes::kLevelFail);
}

// Panel, time scale, State and sound volume change together in both directions. Replay and Exit
// leave without calling this with false, so they restore the time scale and the volume themselves.
void TrainController::PauseGame(bool pause) {
    if (PausePanel) PausePanel->setActive(pause);
    engine().time().setTimeScale(pause ? 0.0f : 1.0f);
    State = pause ? Gamestate::Paused : Gamestate::Active;
    engine().system<tl::Audio>().setListenerVolume(pause ? 0.0f : 1.0f);
}

void TrainController::Replay() {
    engine().time().setTimeScale(1.0f);
    engine().system<tl::Audio>().setListenerVolume(1.0f);
    // Set before the loading scene is requested, so that the level to go to is this same one.
    Loading::LevelToGO = gameObject().scene().name();
    engine().scenes().loadScene(scenes::kLoading);
}

void TrainController::Exit() {
    engine().time().setTimeScale(1.0f);
    engine().system<tl::Audio>().setListenerVolume(1.0f);
    engine().scenes().loadScene(scenes::kMenu);
}

void TrainController::RestartLevel() {
    engine().scenes().loadScene(gameObject().scene().name());
}

void TrainController::LightOffOn() {
    if (tl::GameObject* light = LightObj.get()) light->setActive(!light->activeInHierarchy());
}

void TrainController::ShowInerAd() {
    if (admanager* ads = admanager::instance) ads->ShowGenericVideoAd();
}

// [SECTION] The save-point restart

namespace {

// Where a place lies on the track: the piece whose centre line passes nearest, the distance
// along it and the way that faces `forward`.
struct TrackPlace {
    // Null means that no usable piece lay within reach; distance and direction mean nothing then,
    // so test this first.
    tl::RailPiece* piece = nullptr;
    float distance = 0.0f;
    // 1 runs with the piece's tangent, -1 against it.
    int direction = 1;
};

// Starts from the tolerance and lowers the bar with each nearer piece: gaps of 0.5, 0.2 and 0.3,
// all within tolerance, leave the piece at 0.2. Of two equal gaps the later piece wins, since only
// a greater gap is skipped. The sign of the dot product gives the direction, and a right angle
// counts as 1.
TrackPlace trackPlaceOf(tl::Engine& eng, glm::vec3 position, glm::vec3 forward) {
    TrackPlace best;
    float bestGap = tl::TrackAhead::kTolerance;
    for (tl::RailPiece* piece : eng.findObjectsOfType<tl::RailPiece>()) {
        if (!piece->usable()) continue;
        const tl::RailPiece::Nearest n = piece->nearestTo(position);
        if (n.gap > bestGap) continue;
        bestGap = n.gap;
        best = {piece, n.distance,
                glm::dot(piece->tangentAt(n.distance), forward) >= 0.0f ? 1 : -1};
    }
    return best;
}

// A stop not yet served lies behind the place: a restart there could never serve it.
bool unservedStopBehind(tl::Engine& eng, const TrackPlace& place) {
    // Searches against the direction of travel, with a limit so large that the track ends first.
    // Spots of a wrong station are left out because they are not stops to be served.
    tl::TrackAhead track;
    for (ParkingSpot* spot : eng.findObjectsOfType<ParkingSpot>())
        if (!spot->isWrongStation &&
            track.distanceTo(*place.piece, place.distance, -place.direction,
                             spot->transform().position(), 1e9f))
            return true;
    return false;
}

// The junctions that lie ahead of the restart (all of them from the start station) are set
// again as at the level's start, so the new train can take the way the last one did not: a
// crash on a spur would otherwise send it down that spur again.
void rearmJunctionsAhead(tl::Engine& eng, const TrackPlace& place) {
    // Without a piece the distance test is skipped and each locked junction is rearmed, which is
    // the start-station case. With one, a junction the search cannot reach in the direction of
    // travel keeps its setting.
    tl::TrackAhead track;
    for (TurnManager* junction : eng.findObjectsOfType<TurnManager>()) {
        if (!junction->locked()) continue;
        if (place.piece && !track.distanceTo(*place.piece, place.distance, place.direction,
                                             junction->transform().position(), 1e9f))
            continue;
        junction->rearm();
    }
}

} // namespace

// Replaces the driven train with a fresh copy of the backup. The backup itself stays inactive and
// undriven, so a restart can be repeated. Without a backup it returns before changing anything.
void TrainController::StartFromSavePoint() {
    tl::Engine& eng = engine();
    eng.log().info("SavePoint");
    tl::GameObject* backup = BackUpTrain.get();
    if (!backup) {
        eng.log().error("No train to restart from");
        return;
    }
    // The train goes on the rails at the save point's place along the track. With none passed,
    // or one past a stop still to be served, it starts again at the start station, where the
    // backup stands.
    TrackPlace place;
    if (tl::GameObject* point = SavePoint.get()) {
        place = trackPlaceOf(eng, point->transform().position(), point->transform().forward());
        if (place.piece && unservedStopBehind(eng, place)) {
            eng.log().info("A stop before the save point is still to be served: restarting at the "
                           "start station");
            // An empty place has two effects below: all locked junctions are rearmed, and the copy
            // keeps the backup's pose at the start station.
            place = {};
        }
    } else {
        eng.log().info("No save point passed yet: restarting at the start station");
    }
    // The old train goes out of action before the new one is switched on, so two are not driven at
    // once.
    if (TrainOnTrack) TrainOnTrack->setActive(false);
    rearmJunctionsAhead(eng, place);
    tl::GameObject* copy = eng.instantiate(*backup, backup->parent());
    // All three handles move to the copy before it wakes, so messages sent to the train from here
    // on reach the new one.
    TrainOnTrack = copy;
    Scon = copy->getComponent<TrainSelfControll>();
    CManager = copy->getComponent<CamManager>();
    copy->transform().setPosition(backup->transform().position());
    copy->transform().setRotation(backup->transform().rotation());
    // The starting place is written while the copy is still inactive, so it is there when
    // setActive wakes the train. If there is no place or no RailTrain, the pose copied above
    // stands.
    if (tl::RailTrain* rails = copy->getComponent<tl::RailTrain>(); rails && place.piece) {
        rails->startPiece = place.piece;
        rails->startDistance = place.distance;
        rails->startDirection = place.direction;
    }
    copy->setActive(true);
    // Standing, with the throttle shut: every read-out follows the new train.
    requestThrottle(DriveControl::Restart, 0.0f);
    // Accel alone is not enough: the next update would read the old slider position and open the
    // throttle again.
    if (tl::Slider* slider = AccelSlider.get()) slider->setValue(0.0f);
    for (SpeedometerUI* dial : eng.findObjectsOfType<SpeedometerUI>())
        dial->Scon = Scon;
    // After a crash the panel was offered for, the drive goes on.
    if (State == Gamestate::LevelFailed) State = Gamestate::Active;
    // Undoes the stop made by OfferSavePointRestart.
    eng.time().setTimeScale(1.0f);
    if (tl::GameObject* actionCamera = eng.find("ActionCamera")) actionCamera->setActive(false);
    if (SavePannel) SavePannel->setActive(false);
    // The new train's cab lever wakes up switched on; outside the cab view it would undo every
    // throttle the slider asks for while the brake is on, so the brake could never be let go.
    handControlsToView();
}

// [SECTION] Held controls, turns and messages to the train

void TrainController::recountControlHolds() {
    // A control destroyed while held cannot let go, so its empty entries are removed before
    // mouseOverUI is worked out; otherwise the flag would stay true.
    std::erase_if(s_controlHolds, [](const ControlHold& h) { return !h.control; });
    mouseOverUI = !s_controlHolds.empty();
}

// A hold is a pair of control and pointer, stored once however often it is reported. With pointers
// 0 and 1 on one slider there are two holds, and letting go of 0 still leaves mouseOverUI true.
void TrainController::holdControl(tl::Component& control, int pointerId) {
    const bool known =
        std::any_of(s_controlHolds.begin(), s_controlHolds.end(), [&](const ControlHold& h) {
            return h.control == &control && h.pointerId == pointerId;
        });
    if (!known) s_controlHolds.push_back({&control, pointerId});
    recountControlHolds();
}

void TrainController::letGoControl(const tl::Component& control, int pointerId) {
    std::erase_if(s_controlHolds, [&](const ControlHold& h) {
        return h.control.get() == &control && h.pointerId == pointerId;
    });
    recountControlHolds();
}

// Drops all pointers on the control at once, where the form with a pointer id releases a single
// one.
void TrainController::letGoControl(const tl::Component& control) {
    std::erase_if(s_controlHolds,
                  [&](const ControlHold& h) { return h.control.get() == &control; });
    recountControlHolds();
}

void TrainController::clearControlHolds() {
    s_controlHolds.clear();
    mouseOverUI = false;
}

// Exactly one side is chosen: false means right, not "no turn". resetTurns is the way back to
// neither.
void TrainController::turnLeft(bool isLeft) {
    LeftTurn = isLeft;
    RightTurn = !isLeft;
}

void TrainController::resetTurns() {
    LeftTurn = false;
    RightTurn = false;
}

void TrainController::broadcastToTrain(const char* message) {
    if (TrainOnTrack) TrainOnTrack->broadcastMessage(message);
}

void TrainController::sendToTrain(const char* message) {
    if (TrainOnTrack) TrainOnTrack->sendMessage(message);
}

// [SECTION] Station stops

void TrainController::StationArrived(ParkingSpot* Spot) {
    // An arrival reported again during the stop is ignored; without this, one stop would count
    // several times.
    if (inAction) return;
    requestThrottle(DriveControl::StationStop, 0.0f);
    requestBrake(DriveControl::StationStop, true);
    broadcastToTrain("FreezTrain");
    // Counted before the comparison: with TotalStations at 3, arrivals 1 and 2 are pick-ups and
    // arrival 3 ends the level.
    ++StationsReached;
    CamManager* director = CamManager::instance;
    if (StationsReached < TotalStations) {
        if (director) {
            director->playPath(0);
            director->PickupAction();
        }
    } else {
        // State changes now although the scene follows five seconds later, so
        // OfferSavePointRestart already refuses in between.
        State = Gamestate::LevelCompleted;
        engine().log().info("Level Finished");
        invoke("LevelCompleted", 5.0f);
        if (director) {
            director->playPath(0);
            director->DropAction();
        }
    }
    // Blocks further arrivals, and the handing over of controls in UpdateCamIndex, until
    // FinishAction clears it.
    inAction = true;
    // unservedStopBehind takes the spots it finds as still to be served, so a served one is
    // switched off.
    if (Spot) Spot->gameObject().setActive(false);
}

// DoorCanbeClosed chooses the picture: sprite 0 for opening, sprite 1 for closing. The button is
// not brought up once the last station is reached. The hint appears in level 0 before the first
// stop.
void TrainController::ShowDoorButton() {
    if (CurLevel == 0 && StationsReached == 0) DoorHelp(!DoorCanbeClosed);
    if (StationsReached < TotalStations && DoorButton) DoorButton->setActive(true);
    if (DoorButton)
        if (tl::Image* image = DoorButton->getComponent<tl::Image>())
            image->setSprite(DoorSprites[DoorCanbeClosed ? 1 : 0]);
}

void TrainController::HideDoorButton() {
    if (DoorButton) DoorButton->setActive(false);
}

void TrainController::DoorHelp(bool open) {
    if (open) {
        if (DoorHelp1) DoorHelp1->setActive(true);
        return;
    }
    if (DoorHelp1) DoorHelp1->setActive(false);
    if (DoorHelp2) DoorHelp2->setActive(true);
}

// Serves both presses of a stop. While DoorCanbeClosed is false a press opens the doors and the
// train stays frozen; when it is true a press closes them, unfreezes the train at once and calls
// FinishAction a second later.
void TrainController::DoorButtonAction() {
    if (CurLevel == 0) {
        if (DoorHelp1) DoorHelp1->setActive(false);
        if (DoorHelp2) DoorHelp2->setActive(false);
    }
    engine().log().info("Doooor");
    if (DoorCanbeClosed) {
        sendToTrain("CloseAllDoors");
        HideDoorButton();
        DoorCanbeClosed = false;
        invoke("FinishAction", 1.0f);
        broadcastToTrain("unFreezTrain");
    } else {
        sendToTrain("OpenAllDoors");
        DoorCanbeClosed = false;
        HideDoorButton();
    }
}

void TrainController::FinishAction() {
    engine().log().info("FinishAction");
    // Ends straight away if the train has already started once, so calling it after each stop does
    // no harm.
    startRoutine(CheckForTrainStart());
    inAction = false;
    if (UIControlles) UIControlles->setActive(true);
    ShowUI();
    sendToTrain("SetCam");
    sendToTrain("FinishAction");
    // Comes after the screen controls are switched on above, because in the drive view it has to
    // switch them off again in favour of the cab levers.
    handControlsToView();
    if (CurLevel == 0) invoke("ShowHelp", 1.0f);
    // True between the first and the last stop: with three stations, after stops 1 and 2.
    if (StationsReached > 0 && StationsReached < TotalStations)
        ShowMsg("More Passengers are waiting", false);
}

// Waits, one check per frame, for the first open throttle. TrainStarted then stays true, so the
// moving sound is started from here once per controller, and the throttle hint goes away.
tl::Routine TrainController::CheckForTrainStart() {
    while (!TrainStarted) {
        if (Accel > 0.0f) {
            TrainStarted = true;
            if (tl::GameObject* train = TrainOnTrack.get())
                if (TrainSound* sound = train->getComponentInChildren<TrainSound>())
                    sound->StartMovingSound();
            if (AccelHelp) AccelHelp->setActive(false);
        }
        co_await tl::nextFrame();
    }
}

// Hides the button so that the view cannot be changed by it, and sends SetCam only if the view
// really changes.
void TrainController::LockCam() {
    if (CamButton) CamButton->setActive(false);
    if (CurCamView != CamView::DriveView) {
        CurCamView = CamView::DriveView;
        showNextViewIcon();
        sendToTrain("SetCam");
    }
}

void TrainController::UnlockCam() {
    if (CamButton) CamButton->setActive(true);
}

// [SECTION] Camera button

void TrainController::UpdateCamIndex() {
    // Time stands still during a pause or a restart offer, and the view must not change behind the
    // panel.
    if (engine().time().timeScale() == 0.0f) return;
    // Steps through five views and wraps: 3 goes to 4, and 4 goes back to 0.
    CurCamView = static_cast<CamView>((static_cast<int>(CurCamView) + 1) % 5);
    showNextViewIcon();
    sendToTrain("SetCam");
    // Between stops the controls follow the view, so every view the button reaches drives.
    if (!inAction && State == Gamestate::Active) handControlsToView();
}

// Shows the view the next press will bring, not the current one: in view 4 the button carries
// sprite 0. If the list is too short for the index, the old picture stays.
void TrainController::showNextViewIcon() {
    const std::size_t icon = static_cast<std::size_t>((static_cast<int>(CurCamView) + 1) % 5);
    if (tl::Image* image = CamBtn.get())
        if (icon < allCamSprites.size()) image->setSprite(allCamSprites[icon]);
}

// Gives the throttle either to the cab levers or to the screen controls, depending on CurCamView,
// so set the view before calling this.
void TrainController::handControlsToView() {
    if (CurCamView == CamView::DriveView) {
        broadcastToTrain("RepositionLiver");
        if (UIControlles) UIControlles->setActive(false);
        teachCabLevers();
    } else {
        AccelLiver::enabled = false;
        if (UIControlles) UIControlles->setActive(true);
        // Takes over the current throttle. With Accel at 0.6 from the lever and the slider still
        // at 0, the next update would otherwise cut the power.
        if (tl::Slider* slider = AccelSlider.get()) slider->setValue(Accel);
    }
}

// Shows the lever lesson once and remembers it in the prefs. If the scene has no Combo2 it returns
// before writing the mark, so a later level can still teach it.
void TrainController::teachCabLevers() {
    tl::Prefs& prefs = engine().prefs();
    if (!Combo2 || prefs.getInt(keys::CabLeversTaught, 0) != 0) return;
    prefs.setInt(keys::CabLeversTaught, 1);
    Combo2->setActive(true);
    Combo2->sendMessage("StartHelp");
}

// [SECTION] Throttle and brake requests

const char* nameOf(DriveControl who) {
    switch (who) {
    case DriveControl::Restart:
        return "restart";
    case DriveControl::StationStop:
        return "station stop";
    case DriveControl::ScreenSlider:
        return "screen slider";
    case DriveControl::KeysAndPad:
        return "keys and pad";
    case DriveControl::CabThrottle:
        return "cab throttle";
    case DriveControl::CabBrake:
        return "cab brake";
    case DriveControl::BrakeButton:
        return "brake button";
    }
    // Reached by a value that has no case above.
    return "?";
}

// Keeps the requests of a single frame: the first one in a new frame clears the list, the others
// are added in the order they were made.
void TrainController::recordRequest(DriveControl who, bool brake, float value) {
    const std::int64_t frame = engine().time().frameCount();
    if (frame != m_requestFrame) {
        m_driveRequests.clear();
        m_requestFrame = frame;
    }
    m_driveRequests.push_back({who, brake, value});
}

// Throttle changes go through here so that the list names who asked; the newest value simply
// replaces Accel.
void TrainController::requestThrottle(DriveControl who, float value) {
    recordRequest(who, false, value);
    Accel = value;
}

void TrainController::requestBrake(DriveControl who, bool on) {
    // Stored as 1 or 0 so that brake and throttle share one record type; the flag before it tells
    // them apart.
    recordRequest(who, true, on ? 1.0f : 0.0f);
    Breaking = on;
}

// The list is cleared by the next request and not by the frame change, so in a frame without
// requests it still holds old ones; the frame check returns an empty list then. That list is
// static because a reference is returned.
const std::vector<DriveRequest>& TrainController::driveRequests() const {
    static const std::vector<DriveRequest> none;
    return m_requestFrame == engine().time().frameCount() ? m_driveRequests : none;
}

// Leaves first, so a control that joins twice has one turn. Turns stay sorted by DriveControl, and
// equals keep their order of joining: a new 4 added to 2, 4, 4, 5 goes just before the 5. Later
// turns have the last word on Accel and Breaking.
void TrainController::joinDriveTurns(DriveControl who, tl::Component& control) {
    leaveDriveTurns(control);
    const auto at = std::upper_bound(m_driveTurns.begin(), m_driveTurns.end(), who,
                                     [](DriveControl w, const Turn& t) { return w < t.who; });
    // Resolved once here: the turns run every frame.
    m_driveTurns.insert(at, Turn{who, &control, dynamic_cast<DriveTurn*>(&control)});
}

void TrainController::leaveDriveTurns(const tl::Component& control) {
    std::erase_if(m_driveTurns, [&](const Turn& t) { return t.control.get() == &control; });
}

void TrainController::runDriveTurns() {
    std::erase_if(m_driveTurns, [](const Turn& t) { return !t.control; });
    // A turn may switch controls off (and out of the list): walk a copy.
    m_runningTurns.assign(m_driveTurns.begin(), m_driveTurns.end());
    // Each entry is checked right before its turn, because an earlier turn may have destroyed its
    // control or switched it off. A component that is no DriveTurn has a null turn and is passed
    // over.
    for (const Turn& t : m_runningTurns)
        if (tl::Component* c = t.control.get(); c && t.turn && c->isActiveAndEnabled())
            t.turn->driveTurn();
}

// [SECTION] Brake controls

void TrainController::HaltBreak() {
    if (BGSoundManager* sound = BGSoundManager::instance)
        sound->PlaySound(effectIndex(Effect::Brake));
    // Without this, a slider left at 0.5 would open the throttle again in the next update, and the
    // open throttle would then release the brake.
    if (tl::Slider* slider = AccelSlider.get()) slider->setValue(0.0f);
    requestBrake(DriveControl::BrakeButton, true);
    requestThrottle(DriveControl::BrakeButton, 0.0f);
    const float sliderValue = AccelSlider ? AccelSlider->value() : 0.0f;
    engine().log().info("breakinG" + str(Breaking) + str(sliderValue));
}

void TrainController::StopBreakSound() {
    if (BGSoundManager* sound = BGSoundManager::instance)
        if (tl::AudioSource* effects = sound->effectsSource()) effects->stop();
}

} // namespace game
