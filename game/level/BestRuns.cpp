/*
 * Ranks runs, says why a recording cannot be replayed here, and keeps one recording file per
 * level. `keepIfBetter` reads the kept run through `load`, so a file that `load` rejects counts as
 * no kept run and gives way to the next completed one. The folder, version and checksum must be
 * set before either is called.
 */
#include "game/level/BestRuns.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

namespace game {

bool betterRun(const tl::RecordedResult& a, const tl::RecordedResult& b) {
    const bool aDone = a.outcome == "completed", bDone = b.outcome == "completed";
    if (aDone != bDone) return aDone;
    // Two unfinished runs never beat each other, whatever their stars.
    if (!aDone) return false;
    if (a.stars != b.stars) return a.stars > b.stars;
    if (a.xp != b.xp) return a.xp > b.xp;
    // Time decides last: with equal stars and XP, 90 s beats 95 s. A full tie returns false, so
    // the run already kept stays.
    return a.levelSeconds < b.levelSeconds;
}

std::optional<std::string> whyNotReplayable(const tl::Recording& r, std::string_view gameVersion,
                                            std::string_view contentChecksum,
                                            const tl::SceneManager& scenes) {
    // The checks run in this order and only the first mismatch is reported.
    if (r.gameVersion != gameVersion)
        return "the run was recorded by version " + r.gameVersion + " of the game; this is " +
               std::string(gameVersion) + ", which may drive the same input otherwise";
    if (r.contentChecksum != contentChecksum)
        return "the run was recorded on other levels (content " + r.contentChecksum +
               "; these are " + std::string(contentChecksum) + ")";
    if (scenes.indexOf(r.scene) < 0)
        return "the run was recorded on " + r.scene + ", a level this game does not have";
    return std::nullopt;
}

std::filesystem::path BestRuns::pathOf(std::string_view scene) const {
    return folder / (std::string(scene) + ".tlrec");
}

std::optional<tl::Recording> BestRuns::load(std::string_view scene) const {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path path = pathOf(scene);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // On failure `file_size` returns the largest possible value, so a file whose size cannot be
    // read is refused here too.
    if (std::filesystem::file_size(path, ec) > tl::kMaxRecordingBytes) {
        m_engine.log().error("The kept run " + path.string() + " is too large; it is ignored");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::variant<tl::Recording, tl::RecordingError> r = tl::readRecording(text.str());
    if (const auto* e = std::get_if<tl::RecordingError>(&r)) {
        m_engine.log().error("The kept run " + path.string() + " is ignored: " + e->message);
        return std::nullopt;
    }
    tl::Recording& run = std::get<tl::Recording>(r);
    // A kept run of another version or content is not an error: it is logged as information and
    // treated as absent.
    if (run.gameVersion != gameVersion || run.contentChecksum != contentChecksum) {
        m_engine.log().info("The kept run " + path.string() +
                            " was made by another version of the game or its levels");
        return std::nullopt;
    }
    // `run` is a reference into the variant, so without the move the whole recording would be
    // copied.
    return std::move(run);
}

bool BestRuns::keepIfBetter(const tl::Recording& run) {
    if (folder.empty() || !run.result || run.result->outcome != "completed") return false;
    // A kept recording that carries no result cannot be compared and is replaced.
    if (const std::optional<tl::Recording> kept = load(run.scene))
        if (kept->result && !betterRun(*run.result, *kept->result)) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = pathOf(run.scene);
    std::filesystem::path temporary = path;
    // The temporary file lies beside the final one, as in `Level3.tlrec.new`, so the rename stays
    // within one folder and the old run survives a failed write.
    temporary += ".new";
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << tl::writeRecording(run);
        // Flushing first brings out write errors, such as a full disk, before the stream is
        // tested.
        out.flush();
        if (!out) {
            m_engine.log().error("The best run of " + run.scene + " could not be kept in " +
                                 folder.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        m_engine.log().error("The best run of " + run.scene +
                             " could not be kept: " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    m_engine.log().info("Best run of " + run.scene + " kept");
    return true;
}

} // namespace game
