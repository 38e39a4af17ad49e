#pragma once
/// Steps the level-complete and level-fail screens share: the music, the page report, the
/// advertisement, the buttons growing in, and the links they open.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/core/Enums.h"

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace game::results {

/// Plays music `music` of the sound manager once. Without a sound manager (a result scene
/// opened on its own) there is no music to change.
void playMusicOnce(int music);
/// Starts the sound manager's music source again and stops its effects source, so no level
/// sound rings on over the screen.
void restartMusicSource();
/// Asks the advertising layer for a generic video advertisement, when it exists.
void askForVideoAd();
/// Reports the page to the hub, when it exists, with the finished level and its XP: the hub
/// submits the XP to the leaderboard and unlocks the level's achievement after a completion.
void reportPage(PageType page, int level, int score);
/// Each button's x scale grows from 0.4 to its own value in 1 s, ease-out-elastic.
void growIn(const std::vector<tl::Ref<tl::GameObject>>& buttons);
/// Seconds with the loading panel up before a result screen changes the scene.
inline constexpr float kLeaveDelay = 1.5f;
/// Opens a page of the store; an empty address (not configured) opens nothing. Whether it opened.
bool openStorePage(tl::Engine& engine, const std::string& url);

} // namespace game::results
