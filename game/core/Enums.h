#pragma once
/// The game's shared enumerations. Their numeric values are part of saved and scene data.
#include <string_view>

namespace game {

enum class Gamestate { Active = 0, Paused = 1, LevelCompleted = 2, LevelFailed = 3 };
enum class FailType { TimeOut = 0, Crashed = 1, WrongStation = 2 };
enum class CamView { EndCam = 0, cabinView = 1, TrackView = 2, DriveView = 3, FreeOrbit = 4 };
enum class HelpType {
    Swipe = 0,
    Brake = 1,
    Camera = 2,
    turn = 3,
    combo1 = 4,
    combo2 = 5,
    HornXP = 6,
    Signal = 7
};
inline constexpr int kHelpTypeCount = static_cast<int>(HelpType::Signal) + 1;
/// The cab's 3D help marks a route may place beside the help types.
inline constexpr const char* kBrakeMark = "brakeMark";
inline constexpr const char* kTurnMark = "turnMark";
enum class PageType {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LC = 4,
    LF = 5,
    PreLF = 6
};
enum class GameCategory {
    Driving = 0,
    Simulation = 1,
    Action = 2,
    Racing = 3,
    Casual = 4,
    Tapping = 5,
    Match3 = 6,
    Other = 7
};
enum class RewardDescType {
    WelcomeGift = 0,
    WatchVideo = 1,
    Sharing = 2,
    Rating = 3,
    Notification = 4,
    Other = 5
};

/// The enumerator's own name, as the report and the log print it.
std::string_view nameOf(Gamestate v);
std::string_view nameOf(FailType v);
std::string_view nameOf(CamView v);
std::string_view nameOf(HelpType v);
std::string_view nameOf(PageType v);
std::string_view nameOf(GameCategory v);
std::string_view nameOf(RewardDescType v);

} // namespace game
