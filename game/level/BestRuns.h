#pragma once
/// The best run of each level, kept as a recording in the data folder (`replays/LevelN.tlrec`):
/// the ghost drives it, and a player can replay or share it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/Recording.h"
#include "engine/scene/EngineSystem.h"

namespace tl {
class Engine;
class SceneManager;
} // namespace tl

namespace game {

/// Whether run `a` beats run `b`: more stars, then more XP, then less time. Only completed
/// runs count; a completed run beats any other.
bool betterRun(const tl::RecordedResult& a, const tl::RecordedResult& b);

/// Why this game cannot replay a recording (another version, other content, a scene it does
/// not have); nothing when it can.
std::optional<std::string> whyNotReplayable(const tl::Recording& recording,
                                            std::string_view gameVersion,
                                            std::string_view contentChecksum,
                                            const tl::SceneManager& scenes);

class BestRuns : public tl::EngineSystem {
  public:
    explicit BestRuns(tl::Engine& engine) : m_engine(engine) {}

    /// Where the runs are kept; empty keeps none (tests, replays).
    std::filesystem::path folder;
    /// The game's version and content checksum: a kept run of another is not driven as a ghost.
    std::string gameVersion, contentChecksum;

    /// The run of the level that ended last in this session, up to its result screen: the
    /// result screens offer its run code. Nothing before a level has ended.
    std::optional<tl::Recording> lastRun;
    /// Opens a replay of a run code (the app starts the game again with --replay-code); null
    /// where that cannot be done. False with the reason in `error` when it failed.
    std::function<bool(const std::string& code, std::string& error)> launchReplay;

    std::filesystem::path pathOf(std::string_view scene) const;
    /// The kept run of a level; nothing when there is none, or (with an error line) when it
    /// cannot be read or belongs to another version or other content.
    std::optional<tl::Recording> load(std::string_view scene) const;
    /// Keeps `run` when it is a completed run better than the one kept (written to a temporary
    /// file, then renamed over the old one). True when kept.
    bool keepIfBetter(const tl::Recording& run);

  private:
    tl::Engine& m_engine;
};

} // namespace game
