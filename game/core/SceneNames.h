#pragma once
/// The names the game's scenes are registered and loaded under (the build list in
/// content/BuildList.cpp), and the names of scene objects the game looks up.
#include <string>

namespace game {

namespace scenes {
inline constexpr const char* kStart = "Start";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kTrainSelection = "TrainSelection";
inline constexpr const char* kLevelSelection = "LevelSelection";
/// The result screens: a level won, a level lost, and a train part that touched the ground.
inline constexpr const char* kLevelComplete = "LevelComplete";
inline constexpr const char* kLevelFail = "LevelFail";
inline constexpr const char* kGroundFail = "levelFailed";
/// Opened by the advertising layer's GoToPush when the build list has it (this game's has not).
inline constexpr const char* kPushController = "PushController";
/// The scene of level `level`: "Level1", "Level2", ...
inline std::string levelScene(int level) {
    return "Level" + std::to_string(level);
}
} // namespace scenes

namespace objects {
/// The level's hub: the level controller, the countdown and the driving aids.
inline constexpr const char* kGameManager = "GameManager";
/// The locomotive's collider, which every route trigger watches for.
inline constexpr const char* kEngineCollider = "EngineCollider";
/// The parent of every train of a level.
inline constexpr const char* kPlayerTrains = "PlayerTrains";
/// The figures waiting to be picked up at the stations.
inline constexpr const char* kPickupChars = "PickupChars";
} // namespace objects

} // namespace game
