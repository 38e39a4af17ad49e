#include "engine/prefs/Prefs.h"

#include "engine/base/Log.h"
#include "engine/prefs/Base64.h"

#include <sqlite3.h>

#include <climits>
#include <functional>
#include <future>
#include <limits>
#include <map>

// Index of this file:
// [SECTION] SQLite helpers
// [SECTION] The connection: opening, reading, writing, other writers
// [SECTION] The public store

namespace tl {
namespace fs = std::filesystem;

// [SECTION] SQLite helpers

namespace {

// The CHECK keeps the table to the two value types the game knows, even against hand edits
// with the sqlite3 shell; the untyped column stores each value with the type it was bound as.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer'"
    " AND value BETWEEN -2147483648 AND 2147483647))"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kList = "SELECT key, value FROM prefs ORDER BY key";
// Changes whenever another connection commits to the file (never for this connection's own).
constexpr const char* kDataVersion = "PRAGMA data_version";

// Long enough for another process's commit to finish, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 2000;

constexpr std::uint8_t kIntArrayType = 1;

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Resets on scope exit so that a statement never keeps a read transaction open or points at a
// caller's buffer (texts are bound without copying).
class Use {
  public:
    explicit Use(sqlite3_stmt* s) : m_s(s) {}
    ~Use() {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

  private:
    sqlite3_stmt* m_s;
};

int bindText(sqlite3_stmt* s, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    // A null pointer would bind SQL NULL, so an empty view still needs a real address.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(s, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

bool isUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.native() + std::string(suffix));
}

enum class OpenResult { Ok, Unreadable, Unusable };

using ValueRef = std::variant<std::int32_t, std::string_view>;

} // namespace

// [SECTION] The connection: opening, reading, writing, other writers

struct Prefs::Impl {
    explicit Impl(Log& log) : log(log), playerLog(log) {}
    ~Impl() {
        waitOpened();
        close();
    }

    // What a single read found; errors are logged where they are found.
    struct Raw {
        enum class Kind { Absent, Int, Text, Failed } kind = Kind::Absent;
        std::int32_t number = 0;
        std::string text;
    };

    // Where the store's lines go: the player's log, or while the file opens on a worker the
    // lines kept for it (the log is the main thread's), handed on once the opening is waited for.
    std::reference_wrapper<Log> log;
    Log& playerLog;
    Log openingLog;
    std::future<void> opening;
    fs::path path;
    std::string problem; // why progress is not being kept on disk; empty while it is
    sqlite3* db = nullptr;
    Statement select, upsert, list, dataVersion;
    // What this connection has read and written, by key, so that the game's many reads of a
    // frame cost no query. Kept while no other connection has committed to the file: another
    // process's write (the command line, a second game) empties it at the next read.
    std::map<std::string, Raw, std::less<>> cache;
    sqlite3_int64 cachedVersion = -1;
    // Once frames run, another connection's commits are looked for at the first read after
    // kExternalWriteCheckSeconds of real time (each look takes the file's read lock); before
    // that, at every read.
    bool inFrames = false;
    bool versionCheckDue = true;
    double nextVersionCheck = 0.0;

    void close() {
        cache.clear();
        cachedVersion = -1;
        select.reset();
        upsert.reset();
        list.reset();
        dataVersion.reset();
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
    }

    // The connection's message when it describes this failure, else the code's generic text.
    std::string lastError(int rc) const {
        if (db != nullptr && sqlite3_errcode(db) == (rc & 0xff)) return sqlite3_errmsg(db);
        return sqlite3_errstr(rc);
    }

    // The store cannot keep anything on disk: said once in the log, kept for the player.
    void keepInMemory(const std::string& why) {
        log.get().error("Prefs: " + why + "; settings are kept in memory and lost at exit");
        problem = why;
        path.clear();
        openMemory();
    }

    void openFile(const fs::path& dataDir) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            keepInMemory("cannot create the data directory " + dataDir.string() + " (" +
                         ec.message() + ")");
            return;
        }
        path = dataDir / kFileName;
        // A link would have every write land wherever it points, outside the data folder.
        if (fs::is_symlink(fs::symlink_status(path, ec))) {
            keepInMemory(path.string() + " is a symbolic link, which the store never follows");
            return;
        }
        std::string reason;
        OpenResult result = open(path.string(), true, reason);
        if (result == OpenResult::Unreadable) {
            const std::optional<fs::path> aside = moveAside(reason);
            if (!aside) {
                problem = path.string() + " is damaged and could not be moved aside";
                path.clear();
                openMemory();
                return;
            }
            log.get().error("Prefs: " + path.string() + " is not a readable settings database (" +
                            reason + "); moved it to " + aside->string() +
                            " and started with an empty store");
            result = open(path.string(), true, reason);
        }
        if (result == OpenResult::Ok) return;
        keepInMemory("cannot use " + path.string() + " (" + reason + ")");
    }

    void openMemory() {
        std::string reason;
        if (open(":memory:", false, reason) != OpenResult::Ok)
            log.get().error("Prefs: cannot open an in-memory store (" + reason +
                            "); nothing will be stored");
    }

    // Opens the database and checks that it is ours and intact before any key is read.
    OpenResult open(const std::string& target, bool isFile, std::string& reason) {
        close();
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return fail(rc, false, reason);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        if (isFile) {
            // Checked before the first write (the journal switch rewrites the header), so that a
            // file set aside keeps exactly the bytes it had. The store holds a few dozen keys,
            // so a full check costs next to nothing.
            std::string check;
            rc = pragma("PRAGMA quick_check", check);
            if (rc != SQLITE_OK) return fail(rc, false, reason);
            if (check != "ok") {
                reason = "integrity check: " + check;
                return setAside();
            }
            // A table of our name with another layout: the file belongs to something else.
            std::string tables;
            rc = pragma("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", tables);
            if (rc != SQLITE_OK) return fail(rc, false, reason);
            if (tables != "0") {
                std::string ignored;
                rc = pragma("SELECT key, value FROM prefs LIMIT 0", ignored);
                if (rc != SQLITE_OK) return fail(rc, true, reason);
            }

            std::string mode;
            rc = pragma("PRAGMA journal_mode=WAL", mode);
            if (rc != SQLITE_OK) return fail(rc, false, reason);
            if (mode != "wal")
                log.get().error("Prefs: " + target +
                                " could not switch to the WAL journal (it uses " + mode +
                                "); writes still commit one by one");
            std::string ignored;
            rc = pragma("PRAGMA synchronous=NORMAL", ignored);
            if (rc != SQLITE_OK) return fail(rc, false, reason);
        }

        // A plain SQL error here means something else of our table's name is in the way.
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true, reason);
        for (auto [sql, stmt] : {std::pair{kSelect, &select}, std::pair{kUpsert, &upsert},
                                 std::pair{kList, &list}, std::pair{kDataVersion, &dataVersion}}) {
            sqlite3_stmt* raw = nullptr;
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            if (rc != SQLITE_OK) return fail(rc, true, reason);
            stmt->reset(raw);
        }
        return OpenResult::Ok;
    }

    OpenResult fail(int rc, bool schemaStep, std::string& reason) {
        reason = lastError(rc);
        const bool unreadable = isUnreadableCode(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR);
        if (unreadable) return setAside();
        close();
        return OpenResult::Unusable;
    }

    // Closing normally would checkpoint the journal into the damaged file; it is moved aside
    // with the file instead, so that both keep the bytes they had.
    OpenResult setAside() {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
        return OpenResult::Unreadable;
    }

    // Runs a pragma or query and hands back the first column of its first row, if any.
    int pragma(const char* sql, std::string& firstValue) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        if (rc != SQLITE_OK) return rc;
        Statement stmt(raw);
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            firstValue = columnText(raw, 0);
            while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            }
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Renames the damaged file (and its journal files) out of the way, never deleting bytes.
    std::optional<fs::path> moveAside(const std::string& reason) {
        constexpr std::string_view kCompanions[] = {"-wal", "-shm"};
        std::error_code ec;
        fs::path target;
        for (int n = 1;; ++n) {
            target = withSuffix(path, ".corrupt-" + std::to_string(n));
            bool taken = fs::exists(target, ec);
            for (std::string_view suffix : kCompanions)
                taken = taken || fs::exists(withSuffix(target, suffix), ec);
            if (!taken) break;
        }
        fs::rename(path, target, ec);
        if (ec) {
            log.get().error("Prefs: " + path.string() + " is not a readable settings database (" +
                            reason + ") and could not be moved aside (" + ec.message() +
                            "); it is left untouched and settings are kept in memory");
            return std::nullopt;
        }
        // A journal left beside a fresh file would be replayed into it.
        for (std::string_view suffix : kCompanions) {
            const fs::path companion = withSuffix(path, suffix);
            if (!fs::exists(companion, ec)) continue;
            fs::rename(companion, withSuffix(target, suffix), ec);
            if (ec)
                log.get().error("Prefs: could not move " + companion.string() + " aside (" +
                                ec.message() + ")");
        }
        return target;
    }

    // Reads the current row of `s` at `column`, logging values that are not of the two types.
    bool readValue(sqlite3_stmt* s, int column, std::string_view key, Raw& out) const {
        switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, column);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                log.get().error("Prefs: key " + quoted(key) + " holds " + std::to_string(v) +
                                ", outside the 32-bit range; reading it as absent");
                return false;
            }
            out.kind = Raw::Kind::Int;
            out.number = static_cast<std::int32_t>(v);
            return true;
        }
        case SQLITE_TEXT:
            out.kind = Raw::Kind::Text;
            out.text = columnText(s, column);
            return true;
        default:
            log.get().error("Prefs: key " + quoted(key) +
                            " holds neither an integer nor a text; reading it as absent");
            return false;
        }
    }

    Raw read(std::string_view key) const {
        Raw raw;
        if (!select) {
            log.get().error("Prefs: the store is not open; cannot read " + quoted(key));
            raw.kind = Raw::Kind::Failed;
            return raw;
        }
        Use use(select.get());
        int rc = bindText(select.get(), 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) return raw;
        if (rc == SQLITE_ROW) {
            if (!readValue(select.get(), 0, key, raw)) raw.kind = Raw::Kind::Failed;
            return raw;
        }
        log.get().error("Prefs: cannot read key " + quoted(key) + " (" + lastError(rc) + ")");
        raw.kind = Raw::Kind::Failed;
        return raw;
    }

    // Whether the cache may be used for this read; empties it when another connection has
    // committed since it was filled. A private in-memory store has no other connection.
    bool cacheUsable() {
        if (!dataVersion) return false;
        if (path.empty()) return true;
        if (inFrames && !versionCheckDue) return cachedVersion >= 0;
        versionCheckDue = false;
        sqlite3_int64 version = -1;
        {
            Use use(dataVersion.get());
            if (sqlite3_step(dataVersion.get()) == SQLITE_ROW)
                version = sqlite3_column_int64(dataVersion.get(), 0);
        }
        if (version != cachedVersion || version < 0) {
            cache.clear();
            cachedVersion = version;
        }
        return version >= 0;
    }

    Raw cachedRead(std::string_view key) {
        const bool usable = cacheUsable();
        if (usable)
            if (auto it = cache.find(key); it != cache.end()) return it->second;
        Raw raw = read(key);
        // Unreadable values are not kept: each read reports them, as before.
        if (usable && raw.kind != Raw::Kind::Failed) cache.insert_or_assign(std::string(key), raw);
        return raw;
    }

    // A write that committed is what a read of the key now finds; a failed one leaves the
    // file's value unknown to the cache.
    bool cachedWrite(std::string_view key, ValueRef value) {
        const bool ok = write(key, value);
        if (!ok) {
            if (auto it = cache.find(key); it != cache.end()) cache.erase(it);
            return false;
        }
        Raw raw;
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            raw.kind = Raw::Kind::Int;
            raw.number = *number;
        } else {
            raw.kind = Raw::Kind::Text;
            raw.text = std::string(std::get<std::string_view>(value));
        }
        cache.insert_or_assign(std::string(key), std::move(raw));
        return true;
    }

    bool write(std::string_view key, ValueRef value) {
        if (!upsert) {
            log.get().error("Prefs: the store is not open; cannot store " + quoted(key));
            return false;
        }
        Use use(upsert.get());
        int rc = bindText(upsert.get(), 1, key);
        if (rc == SQLITE_OK) {
            if (const auto* number = std::get_if<std::int32_t>(&value))
                rc = sqlite3_bind_int64(upsert.get(), 2, *number);
            else
                rc = bindText(upsert.get(), 2, std::get<std::string_view>(value));
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert.get());
        if (rc == SQLITE_DONE) return true;
        log.get().error("Prefs: cannot store key " + quoted(key) + " (" + lastError(rc) + ")");
        if (problem.empty()) problem = "cannot store " + quoted(key) + " (" + lastError(rc) + ")";
        return false;
    }

    // Once the file has opened (on a worker, when opened ahead), its lines go to the log.
    void waitOpened() {
        if (!opening.valid()) return;
        opening.get();
        log = playerLog;
        for (const LogLine& line : openingLog.lines())
            playerLog.write(line.level, line.text);
        openingLog.clear();
    }

    bool exec(const char* sql) {
        if (db == nullptr) return false;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        log.get().error(std::string("Prefs: ") + sql + " failed (" + lastError(rc) + ")");
        return false;
    }
};

// [SECTION] The public store

Prefs::Prefs(const fs::path& dataDir, Log& log) : m_impl(std::make_unique<Impl>(log)) {
    m_impl->openFile(dataDir);
}

Prefs::Prefs(OpenAhead, const fs::path& dataDir, Log& log) : m_impl(std::make_unique<Impl>(log)) {
    Impl& impl = *m_impl;
    impl.log = impl.openingLog;
    impl.opening = std::async(std::launch::async, [&impl, dataDir] { impl.openFile(dataDir); });
}

Prefs::Impl& Prefs::impl() const {
    m_impl->waitOpened();
    return *m_impl;
}

void Prefs::beginFrame(double realSeconds) {
    Impl& impl = this->impl();
    impl.inFrames = true;
    if (realSeconds >= impl.nextVersionCheck ||
        realSeconds + kExternalWriteCheckSeconds < impl.nextVersionCheck) {
        impl.versionCheckDue = true;
        impl.nextVersionCheck = realSeconds + kExternalWriteCheckSeconds;
    }
}

Prefs::Prefs(InMemory, Log& log) : m_impl(std::make_unique<Impl>(log)) {
    m_impl->openMemory();
}

Prefs::~Prefs() = default;

std::int32_t Prefs::getInt(std::string_view key, std::int32_t fallback) const {
    const Impl::Raw raw = impl().cachedRead(key);
    return raw.kind == Impl::Raw::Kind::Int ? raw.number : fallback;
}

bool Prefs::setInt(std::string_view key, std::int32_t value) {
    return impl().cachedWrite(key, value);
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    Impl::Raw raw = impl().cachedRead(key);
    return raw.kind == Impl::Raw::Kind::Text ? std::move(raw.text) : std::string(fallback);
}

bool Prefs::setString(std::string_view key, std::string_view value) {
    return impl().cachedWrite(key, value);
}

bool Prefs::hasKey(std::string_view key) const {
    const Impl::Raw::Kind kind = impl().cachedRead(key).kind;
    return kind == Impl::Raw::Kind::Int || kind == Impl::Raw::Kind::Text;
}

std::optional<Prefs::Value> Prefs::get(std::string_view key) const {
    Impl::Raw raw = impl().cachedRead(key);
    switch (raw.kind) {
    case Impl::Raw::Kind::Int:
        return Value(raw.number);
    case Impl::Raw::Kind::Text:
        return Value(std::move(raw.text));
    default:
        return std::nullopt;
    }
}

std::vector<std::int32_t> Prefs::getIntArray(std::string_view key) const {
    const Impl::Raw raw = impl().cachedRead(key);
    if (raw.kind == Impl::Raw::Kind::Absent || raw.kind == Impl::Raw::Kind::Failed) return {};

    std::string problem;
    std::vector<std::int32_t> values;
    if (raw.kind == Impl::Raw::Kind::Int) {
        problem = "it holds the integer " + std::to_string(raw.number);
    } else if (const auto bytes = base64Decode(raw.text); !bytes) {
        problem = "it is not valid Base64";
    } else if (bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        problem =
            "it decodes to " + std::to_string(bytes->size()) + " bytes, not 1 + a multiple of 4";
    } else if ((*bytes)[0] != kIntArrayType) {
        problem = "its element type byte is " + std::to_string((*bytes)[0]) + ", not 1";
    } else {
        values.reserve((bytes->size() - 1) / 4);
        for (std::size_t i = 1; i < bytes->size(); i += 4) {
            const std::uint32_t u =
                std::uint32_t{(*bytes)[i]} | (std::uint32_t{(*bytes)[i + 1]} << 8) |
                (std::uint32_t{(*bytes)[i + 2]} << 16) | (std::uint32_t{(*bytes)[i + 3]} << 24);
            values.push_back(static_cast<std::int32_t>(u));
        }
        return values;
    }
    impl().log.get().error("Prefs: key " + quoted(key) + " is not an integer array (" + problem +
                           "); reading it as empty");
    return {};
}

bool Prefs::setIntArray(std::string_view key, std::span<const std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(kIntArrayType);
    for (const std::int32_t v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    return impl().cachedWrite(key, std::string_view(base64Encode(bytes)));
}

std::int32_t Prefs::addInt(std::string_view key, std::int32_t delta) {
    Impl& impl = this->impl();
    const bool inTransaction = impl.exec("BEGIN IMMEDIATE");
    // Read from the file itself, inside the transaction that holds other writers off.
    const Impl::Raw raw = impl.read(key);
    const std::int32_t next =
        saturatingAdd(raw.kind == Impl::Raw::Kind::Int ? raw.number : 0, delta);
    bool ok = impl.write(key, next);
    if (inTransaction) {
        if (ok) ok = impl.exec("COMMIT");
        if (!ok) impl.exec("ROLLBACK");
    }
    if (auto it = impl.cache.find(key); it != impl.cache.end()) impl.cache.erase(it);
    return next;
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::entries() const {
    std::vector<std::pair<std::string, Value>> out;
    Impl& impl = this->impl();
    sqlite3_stmt* s = impl.list.get();
    if (s == nullptr) {
        impl.log.get().error("Prefs: the store is not open; cannot list keys");
        return out;
    }
    Use use(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = columnText(s, 0);
        Impl::Raw raw;
        if (!impl.readValue(s, 1, key, raw)) continue;
        if (raw.kind == Impl::Raw::Kind::Int)
            out.emplace_back(std::move(key), Value(raw.number));
        else
            out.emplace_back(std::move(key), Value(std::move(raw.text)));
    }
    if (rc != SQLITE_DONE)
        impl.log.get().error("Prefs: cannot list keys (" + impl.lastError(rc) + ")");
    return out;
}

const std::string& Prefs::problem() const {
    return impl().problem;
}

const fs::path& Prefs::filePath() const {
    return impl().path;
}

} // namespace tl
