#pragma once
/// The best run of each level, kept as a recording in the data folder (`replays/LevelN.tlrec`):
/// the ghost drives it, and a player can replay or share it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/Recording.h"
#include "engine/scene/EngineSystem.h"

namespace tl {
class Engine;
}

namespace game {

/// Whether run `a` beats run `b`: more stars, then more XP, then less time. Only completed
/// runs count; a completed run beats any other.
bool betterRun(const tl::RecordedResult& a, const tl::RecordedResult& b);

class BestRuns : public tl::EngineSystem {
  public:
    explicit BestRuns(tl::Engine& engine) : m_engine(engine) {}

    /// Where the runs are kept; empty keeps none (tests, replays).
    std::filesystem::path folder;
    /// The game's version and content checksum: a kept run of another is not driven as a ghost.
    std::string gameVersion, contentChecksum;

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
