#pragma once
/// The hub of a level, on the scene object "GameManager": picks and activates the player's
/// train, reads the level's time allowance and stops, starts the countdown, keeps throttle and
/// brake for the drive, shows speed, limit and XP, counts the stations and ends the level by
/// loading a result scene. Everything else in the level reaches it through `instance`.
///
/// The result scenes read the finished level's figures through `instance` after the level scene
/// has gone, so the controller outlives its scene (Component::outlivesItsScene).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/StaticHandles.h"
#include "game/core/Enums.h"
#include "game/level/DriveRequests.h"
#include "game/level/HelpQueue.h"

namespace tl {
class GameObject;
class Slider;
class Text;
class Image;
} // namespace tl

namespace game {

class TrainSelfControll;
class CamManager;
class ParkingSpot;

class TrainController : public tl::Behaviour<TrainController> {
  public:
    static inline TrainController* instance = nullptr;
    /// A finger is on an on-screen control: the look and orbit cameras ignore drags. With
    /// several fingers it stays set while any control is held (holdControl).
    static inline bool mouseOverUI = false;
    /// A control (the component that handles it) is held by a pointer (Input's pointer ids):
    /// mouseOverUI is set until every hold is let go or its control is destroyed.
    static void holdControl(tl::Component& control, int pointerId);
    static void letGoControl(const tl::Component& control, int pointerId);
    /// Lets go of every hold of the control (it was hidden or went with its scene).
    static void letGoControl(const tl::Component& control);
    /// Forgets every hold and clears mouseOverUI (a new level).
    static void clearControlHolds();
    static inline bool showAddType = false;

    tl::Ref<tl::GameObject> LightObj;
    /// The throttle (0..1) and the brake the drive reads. Only the controller writes them, on
    /// the requests of the controls (requestThrottle, requestBrake; the order: DriveRequests.h).
    float Accel = 0.0f;
    bool Breaking = false;
    tl::Ref<tl::Slider> AccelSlider;
    CamView CurCamView = CamView::EndCam;
    tl::Ref<tl::GameObject> TrainOnTrack;
    tl::Ref<tl::GameObject> UIControlles;
    tl::Ref<tl::GameObject> ButtonsPanel;
    tl::Ref<tl::GameObject> HUD;
    tl::Ref<tl::GameObject> DoorButton;
    bool inAction = false;
    bool DoorCanbeClosed = false;
    tl::Ref<tl::GameObject> CamButton;
    bool LeftTurn = false;
    bool RightTurn = false;
    tl::Ref<tl::Text> SpeedLimitText;
    tl::Ref<tl::Text> XPText;
    tl::Ref<tl::Text> SpeedText;
    tl::Ref<tl::Text> TimerText;
    tl::Ref<tl::Text> msgText;
    tl::Ref<tl::GameObject> CanvasRef;
    int curSpeedLimit = 0;
    int TotalXP = 0;
    int Speed = 0;
    int LevelStars = 0;
    std::vector<int> maxXP; ///< per level, index level − 1: the XP of three stars
    int CurLevel = 0;
    int TotalStations = 0;
    int StationsReached = 0;
    int TotalTime = 1000;
    tl::Ref<TrainSelfControll> Scon;
    tl::Ref<CamManager> CManager;
    tl::Ref<tl::GameObject> PausePanel;
    Gamestate State = Gamestate::Active;
    FailType failTyepe = FailType::TimeOut;
    tl::Ref<tl::GameObject> SpotCam;
    std::array<tl::Ref<tl::GameObject>, 2> TurnIndicators;
    std::vector<std::string> allCamSprites; ///< one icon per CamView
    tl::Ref<tl::Image> CamBtn;
    bool soundingHorn = false;
    std::vector<tl::Ref<tl::GameObject>> Trains;
    int SelectedTrain = 1;
    int time = 0;
    bool TrainStarted = false;
    tl::Ref<tl::GameObject> AccelHelp, SwipeHelp, BrakeHelp, TurnHelp, CameraHelp, DoorHelp1,
        DoorHelp2, Combo1, Combo2, HornXP, SignalHelpr;
    std::array<std::string, 2> DoorSprites; ///< [0] open the doors, [1] close them
    tl::Ref<tl::GameObject> SavePannel;
    tl::Ref<tl::GameObject> SavePoint; ///< the last save point the locomotive passed
    bool GameStarted = false;

    TrainController() = default;
    TrainController(const TrainController&) = default;
    /// The handle is read after the scene has gone; it is cleared only when the controller is
    /// freed.
    ~TrainController() override;

    static void describe(tl::Methods<TrainController>& m);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    bool outlivesItsScene() const override { return true; }

    /// The level number from the scene name's sixth character on ("Level12" gives 12).
    int AssignCurLevel() const;
    void StartTest() { GameStarted = true; }
    void ShowUI();
    void HideUI();
    /// Adds (or with a negative value takes) XP; the total never falls below 0.
    void updateXP(int xp);
    void updateSpeedLimit(int limit);
    void LevelCompleted();
    void Crashed();
    void TimeOut();
    void WrongStation();
    void PauseGame(bool pause);
    void Replay();
    void Exit();
    void RestartLevel();
    void LightOffOn();
    void ShowInerAd();
    void StartFromSavePoint();
    /// Shows the restart panel (`SavePannel`) with its headline and line (RestartPanel).
    void ShowRestartPanel(const std::string& title, const std::string& line);
    /// After a crash or a derailment (`title` says which): once a save point was passed, the
    /// level holds still (time scale 0) with the restart panel instead of ending; false, and
    /// nothing done, when none was passed.
    bool OfferSavePointRestart(const std::string& title);
    void turnLeft(bool isLeft);
    void resetTurns();

    // Throttle and brake.
    /// A control asks for a throttle fraction or for the brake on or off; applied at once.
    void requestThrottle(DriveControl who, float value);
    void requestBrake(DriveControl who, bool on);
    /// This frame's requests in the order they were made.
    const std::vector<DriveRequest>& driveRequests() const;
    /// A control that takes its turn in the controller's update, in DriveControl order, from
    /// when it is enabled (joinDriveTurns) until it is disabled (leaveDriveTurns).
    void joinDriveTurns(DriveControl who, tl::Component& control);
    void leaveDriveTurns(const tl::Component& control);

    // Station stops.
    void StationArrived(ParkingSpot* Spot);
    void ShowDoorButton();
    void HideDoorButton();
    void DoorButtonAction();
    void DoorHelp(bool open);
    void FinishAction();
    tl::Routine CheckForTrainStart();
    void LockCam();
    void UnlockCam();

    // Camera button.
    void UpdateCamIndex();

    // Brake controls.
    void HaltBreak();
    void BreakSound() {}
    void StopBreakSound();

    // Horn.
    /// The horn effect on the sound manager, if there is one.
    void HornSound();
    /// The siren effect on the sound manager, if there is one.
    void sirenSound();
    /// The horn button pressed (true) or released (false): sets soundingHorn for the horn zones.
    void HornAction(bool hold);

    // Help pop-ups (the pausing ones set the time scale to 0 until their close button).
    void ShowSwipeHelp();
    void ShowBrakeHelp();
    void ShowCamHelp();
    void ShowTurnHelp();
    void HornXPHelp();
    void SignalHelp();
    void ShowHornHelp() {}
    void HideOtherHelps();
    void ShowHelp();
    /// A message that floats up from CanvasRef for a second, red when negative, white otherwise.
    void ShowMsg(const std::string& text, bool isNegative = false);
    void hideMsg();
    /// Flashes the left or right turn indicator for 4 s.
    void indicateTurn(bool isLeft);
    void hideIndicators();
    /// Opens a help pop-up by `open` once no other help is shown (see HelpQueue).
    void queueHelp(tl::GameObject& popUp, std::function<void()> open);
    const HelpQueue& helpQueue() const { return m_helps; }

    /// The selected train number, counted from 1.
    int selectedTrain() const { return SelTrain; }
    /// An inactive copy of the selected train, kept for the save-point restart.
    tl::GameObject* backUpTrain() const;

  private:
    struct ControlHold {
        tl::Ref<tl::Component> control;
        int pointerId = 0;
    };
    static inline std::vector<ControlHold> s_controlHolds;
    static const tl::KeptStatic s_keptControlHolds; // empty again with each game
    static void recountControlHolds();

    void setUpLevelFigures();
    void chooseTrain();
    void broadcastToTrain(const char* message);
    void showQueued(const tl::Ref<tl::GameObject>& popUp, bool pauses);
    /// Gives the throttle and brake to the controls of the view on screen: the cab's levers in
    /// the cab view, the screen slider and brake button in every other view.
    void handControlsToView();
    /// The cab's help page, the first time ever the cab's levers take over.
    void teachCabLevers();
    /// The camera button shows the view its next press selects.
    void showNextViewIcon();
    void sendToTrain(const char* message);
    void recordRequest(DriveControl who, bool brake, float value);
    void runDriveTurns();

    struct Turn {
        DriveControl who;
        tl::Ref<tl::Component> control;
        DriveTurn* turn = nullptr; ///< the same control, while `control` is alive
    };
    std::vector<Turn> m_driveTurns;   ///< sorted by `who`, in the order they joined within one
    std::vector<Turn> m_runningTurns; ///< the frame's copy of m_driveTurns, its room kept
    std::vector<DriveRequest> m_driveRequests;
    std::int64_t m_requestFrame = -1; ///< the frame m_driveRequests belong to

    tl::Ref<tl::GameObject> TrainsPaarent;
    int SelTrain = 0;
    tl::Ref<tl::GameObject> BackUpTrain;
    bool Trainfreezed = true;
    HelpQueue m_helps;
};

} // namespace game
