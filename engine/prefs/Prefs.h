#pragma once
/// The persistent key-value settings store: 32-bit signed integers and texts under text keys,
/// plus integer arrays kept in a text value. Everything the game remembers between runs is here.
///
/// Durability: every write is its own committed transaction (SQLite, WAL journal,
/// synchronous=NORMAL) before the call returns, so a process killed right after a write keeps
/// it. Failures never throw: they write an error line to the log and the call falls back to the
/// reader's default (reads) or returns false (writes).
///
/// Types: each key holds one value, an integer or a text; a write of either kind replaces
/// whatever the key held. Reading an integer that is stored as a text (or a text stored as an
/// integer) gives the reader's default, without a log line, the same as an absent key; hasKey()
/// still says true. Use get() to see the stored value whatever its type.
///
/// Not thread-safe: call from the main thread only (a store opened ahead opens its file on a
/// worker, which the first call waits for). Several processes may share one file
/// (the game and the command line): SQLite locks it, and a briefly busy file is waited for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tl {

class Log;

class Prefs {
  public:
    /// A stored value, exactly as stored: an integer or a text.
    using Value = std::variant<std::int32_t, std::string>;

    /// Selects the constructor that keeps everything in memory (tests; nothing touches disk).
    struct InMemory {};

    /// The store's file name inside the data directory.
    static constexpr std::string_view kFileName = "settings.db";

    /// Opens or creates `dataDir`/settings.db, creating the directory when missing.
    /// A file that is not a readable settings database is renamed to
    /// `settings.db.corrupt-<n>` (smallest unused n >= 1; its -wal and -shm files follow it with
    /// the same n) and the store starts empty, with an error line. When the file cannot be
    /// used at all (no permission, disk error) or is a symbolic link (never written through),
    /// the store runs in memory for this process, says so with an error line and in problem().
    /// `log` must outlive the store.
    Prefs(const std::filesystem::path& dataDir, Log& log);

    /// An empty store held in memory only. `log` must outlive the store.
    Prefs(InMemory, Log& log);

    /// Selects the constructor that opens the file on a worker thread.
    struct OpenAhead {};

    /// As Prefs(dataDir, log), but the file is opened, checked or created (a first start's
    /// syncs) on a worker while the caller goes on; the first call of any member waits for it,
    /// and the opening's log lines reach `log` then. Writes commit as in any store.
    Prefs(OpenAhead, const std::filesystem::path& dataDir, Log& log);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The stored integer; `fallback` when the key is absent or holds a text.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    /// Stores an integer under the key. True once committed.
    bool setInt(std::string_view key, std::int32_t value);

    /// The stored text; `fallback` when the key is absent or holds an integer.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    /// Stores a text under the key (any bytes, empty included). True once committed.
    bool setString(std::string_view key, std::string_view value);

    /// Whether any value, of either type, is stored under the key.
    bool hasKey(std::string_view key) const;

    /// The stored value with its type; nothing when the key is absent or unreadable.
    std::optional<Value> get(std::string_view key) const;

    /// The integer array kept in the key's text: Base64 of the byte 1 followed by each element
    /// as a 32-bit little-endian two's-complement integer. Empty when the key is absent; also
    /// empty, with an error line, when the value is not such an encoding (not Base64, first
    /// byte not 1, decoded length not 1 + 4k, or an integer where a text belongs).
    std::vector<std::int32_t> getIntArray(std::string_view key) const;
    /// Stores the array in the encoding above (an empty array is stored as "AQ=="). True once
    /// committed.
    bool setIntArray(std::string_view key, std::span<const std::int32_t> values);

    /// Read-modify-write in one transaction: getInt(key) + delta, then setInt(key, ...), so a
    /// second process cannot slip a write in between. The sum saturates at the int32 limits
    /// instead of wrapping (a coin balance never flips sign). A text under the key reads as 0
    /// and is replaced. Returns the value stored (or that would have been, if the write failed).
    std::int32_t addInt(std::string_view key, std::int32_t delta);

    /// Every key with its value, sorted by key bytes.
    std::vector<std::pair<std::string, Value>> entries() const;

    /// Why progress is not being kept on disk: the store fell back to memory when it opened (a
    /// missing or read-only folder, a symbolic link, a file that cannot be used), or a write
    /// failed (a full disk). Empty while every write reaches the file, and for a store held in
    /// memory by choice.
    const std::string& problem() const;

    /// How long a write made by another connection (the command line, a second game) may stay
    /// unseen once frames run.
    static constexpr double kExternalWriteCheckSeconds = 0.5;

    /// A frame begins at `realSeconds` of a wall clock (any origin). From the first call on,
    /// another connection's commits are looked for at the first read once
    /// kExternalWriteCheckSeconds have passed since the last look, rather than at every read,
    /// so a frame's reads cost no file lock. This store's own writes are read back at once.
    void beginFrame(double realSeconds);

    /// The database file; empty when the store is in memory (chosen, or as a fallback).
    const std::filesystem::path& filePath() const;

  private:
    struct Impl;
    // The store, once a file opened ahead is open.
    Impl& impl() const;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tl
