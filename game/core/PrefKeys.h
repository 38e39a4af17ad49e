#pragma once
/// Every settings-store key the game reads or writes. The spellings are the saved format of
/// players' progress (odd ones included: "Previousvalue", "totalcoins", "Chalenge", "Dailyy7"),
/// so a constant is named exactly as its key and must never be "corrected".
#include <string>
#include <string_view>

namespace game::keys {

// Progress and coins.
inline constexpr std::string_view TotalMoney = "TotalMoney";         ///< int: coin balance
inline constexpr std::string_view LevelsUnlocked = "LevelsUnlocked"; ///< int: highest level
inline constexpr std::string_view StarsSaved = "StarsSaved"; ///< int array: best stars per level
inline constexpr std::string_view IsgameStarted = "IsgameStarted";   ///< presence: tutorial done
inline constexpr std::string_view SelTrain = "SelTrain";             ///< int: train, from 1
inline constexpr std::string_view TrainStatusPrefix = "TrainStatus"; ///< see trainStatus()
inline constexpr std::string_view Rate = "Rate"; ///< presence: level-10 rate pop-up shown
/// int array like "StarsSaved": the best ride-comfort score (0..100) per level, element
/// level − 1. A key of our own: the rules' keys above never hold it.
inline constexpr std::string_view ComfortSaved = "ComfortSaved";

// Application starts and services.
inline constexpr std::string_view SessionCount = "SessionCount";                 ///< int
inline constexpr std::string_view IsGotWelcomeGift = "IsGotWelcomeGift";         ///< text "true"
inline constexpr std::string_view IsRated = "IsRated";                           ///< text "true"
inline constexpr std::string_view IsFBShared = "IsFBShared";                     ///< text "true"
inline constexpr std::string_view IsGoogleAuthenticate = "IsGoogleAuthenticate"; ///< text "true"
inline constexpr std::string_view RewardKey = "RewardKey";     ///< int: 0 = 1000 coins, 1 = 500
inline constexpr std::string_view UserConsent = "UserConsent"; ///< int: 1 accepted, 2 declined
inline constexpr std::string_view CcpaConsent = "CcpaConsent"; ///< int: 1 accepted, 2 declined
inline constexpr std::string_view LastShownMGIndex = "LastShownMGIndex"; ///< int, default -1
inline constexpr std::string_view EnableFullScreen = "EnableFullScreen"; ///< int 0/1

// Settings of our own (not the progress keys above; absent reads as the default).
/// text: the keyboard's bindings, see game/core/KeyBindings.h
inline constexpr std::string_view SettingsKeyBindings = "SettingsKeyBindings";
inline constexpr std::string_view SettingsMasterVolume = "SettingsMasterVolume";   ///< int 0..100
inline constexpr std::string_view SettingsMusicVolume = "SettingsMusicVolume";     ///< int 0..100
inline constexpr std::string_view SettingsEffectsVolume = "SettingsEffectsVolume"; ///< int 0..100
inline constexpr std::string_view SettingsMute = "SettingsMute";           ///< int 0/1, default 0
inline constexpr std::string_view SettingsStopTones = "SettingsStopTones"; ///< int 0/1, default 1
inline constexpr std::string_view SettingsShowFps = "SettingsShowFps";     ///< int 0/1, default 0
/// int 0/1, default 1: the ghost of the level's best run drives beside the player's train.
inline constexpr std::string_view SettingsGhost = "SettingsGhost";
/// int: 0 low, 1 medium, 2 high; absent until the first frames have been measured.
inline constexpr std::string_view SettingsGraphicsQuality = "SettingsGraphicsQuality";

// Level scenes.
inline constexpr std::string_view CanMoveAiTrain = "CanMoveAiTrain";         ///< int
inline constexpr std::string_view LevelFailCondition = "LevelFailCondition"; ///< int, unread
/// int 0/1: the cab's help page has been shown, the first time the cab's levers took over.
inline constexpr std::string_view CabLeversTaught = "CabLeversTaught";

// Daily bonus.
inline constexpr std::string_view TempForMonth = "TempForMonth"; ///< int
inline constexpr std::string_view MonthNumber = "MonthNumber";   ///< int: 1 to 12
inline constexpr std::string_view ValueToAdd = "ValueToAdd";     ///< int, unread
inline constexpr std::string_view TotalDays = "TotalDays"; ///< int: the daily bonus's anchor day
/// int: the reward board's streak day, 1 to 7. Kept apart from "TotalDays": the two boards
/// read the one key with different meanings and broke each other's streaks.
inline constexpr std::string_view RewardDay = "RewardDay";
inline constexpr std::string_view DifferentDate = "DifferentDate";                 ///< int
inline constexpr std::string_view Previousvalue = "Previousvalue";                 ///< int
inline constexpr std::string_view CallTheDailyBonus = "CallTheDailyBonus";         ///< int 0/1
inline constexpr std::string_view CurrentDayCount = "CurrentDayCount";             ///< int
inline constexpr std::string_view CanSpin = "CanSpin";                             ///< int, unread
inline constexpr std::string_view NoOfTimesSpin = "NoOfTimesSpin";                 ///< int, unread
inline constexpr std::string_view CanPlayDailyChallenge = "CanPlayDailyChallenge"; ///< int, unread

// Daily reward board.
inline constexpr std::string_view Time1 = "Time1";                 ///< int 0/1
inline constexpr std::string_view PlayDate1 = "PlayDate1";         ///< text date, unread
inline constexpr std::string_view Dailyy7 = "Dailyy7";             ///< int 0/1
inline constexpr std::string_view PlayDate = "PlayDate";           ///< text date
inline constexpr std::string_view RewardClaimed = "RewardClaimed"; ///< int 0/1
inline constexpr std::string_view totalcoins = "totalcoins"; ///< int: the board's own coin count
inline constexpr std::string_view Chalenge = "Chalenge";     ///< text "On", unread

/// The stored values a level's play depends on: a recording carries them, so a replay starts
/// the level as it was started.
inline constexpr std::string_view kPlayKeys[] = {
    SelTrain,           IsgameStarted,       CabLeversTaught,         CanMoveAiTrain,
    LevelFailCondition, SettingsKeyBindings, SettingsGraphicsQuality, SettingsShowFps,
    SettingsStopTones,  SettingsGhost,
};

/// Number of elements of the "StarsSaved" array; element i belongs to level i + 1.
inline constexpr int kStarsSavedLength = 50;

/// The ownership key of train n (counted from 1): "TrainStatus" and n in decimal, no padding.
inline std::string trainStatus(int n) {
    return std::string(TrainStatusPrefix) + std::to_string(n);
}

} // namespace game::keys
