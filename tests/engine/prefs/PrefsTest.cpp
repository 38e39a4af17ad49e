/*
 * Exercises a store of 32-bit integers and texts under string keys, first in memory and then in a
 * database file. Integer arrays have no type of their own: they are packed into bytes and kept as
 * Base64 text. The in-memory tests share one fixture store, while the disk tests open their own,
 * often in an inner block so that one store is closed before the next opens the same file. The log
 * is part of what is checked, because damaged data is reported there while the reader still gets a
 * usable answer.
 */
#include "engine/prefs/Prefs.h"
#include "engine/base/Log.h"
#include "engine/prefs/Base64.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// Index of this file:
// [SECTION] Values in memory
// [SECTION] The encoding
// [SECTION] The file on disk

namespace fs = std::filesystem;
using tl::LogLevel;
using tl::Prefs;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// [SECTION] Values in memory

class PrefsTest : public ::testing::Test {
  protected:
    // Declared before prefs, whose initialiser takes it: members are built in order of
    // declaration.
    tl::Log log;
    Prefs prefs{Prefs::InMemory{}, log};
};

// The fallback belongs to each call and not to the key, so the same absent key reads as 0 in one
// call and -1 in the next.
TEST_F(PrefsTest, AbsentKeysReadAsTheReadersDefault) {
    EXPECT_EQ(prefs.getInt("LastShownMGIndex"), 0);
    EXPECT_EQ(prefs.getInt("LastShownMGIndex", -1), -1);
    EXPECT_EQ(prefs.getString("IsRated"), "");
    EXPECT_EQ(prefs.getString("IsRated", "false"), "false");
    EXPECT_FALSE(prefs.hasKey("IsRated"));
    EXPECT_FALSE(prefs.get("IsRated").has_value());
    EXPECT_TRUE(prefs.getIntArray("StarsSaved").empty());
    EXPECT_TRUE(log.lines().empty()) << "an absent key is not an error";
}

TEST_F(PrefsTest, ValuesKeepTheirType) {
    ASSERT_TRUE(prefs.setInt("min", kMin));
    ASSERT_TRUE(prefs.setInt("max", kMax));
    ASSERT_TRUE(prefs.setString("text", "5"));
    ASSERT_TRUE(prefs.setString("empty", std::string_view{}));

    EXPECT_EQ(prefs.getInt("min"), kMin);
    EXPECT_EQ(prefs.getInt("max"), kMax);
    // Comparing the whole Value checks the stored type as well as the number; getInt alone could
    // not show that.
    EXPECT_EQ(prefs.get("max"), Prefs::Value(kMax));
    EXPECT_EQ(prefs.get("text"), Prefs::Value(std::string("5")));
    // An empty text is a stored value, not an absent one.
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.get("empty"), Prefs::Value(std::string()));

    // A text that looks like a number is still a text: integer readers get their default.
    EXPECT_EQ(prefs.getInt("text", 9), 9);
    EXPECT_EQ(prefs.getString("max", "none"), "none");
    EXPECT_TRUE(prefs.hasKey("text"));
}

// A key holds one value of one type. After the text is written the integer is gone, so getInt
// falls back to 0, and the three writes leave a single entry.
TEST_F(PrefsTest, AWriteOfTheOtherTypeReplacesTheValue) {
    prefs.setInt("Rate", 1);
    prefs.setString("Rate", "true");
    EXPECT_EQ(prefs.get("Rate"), Prefs::Value(std::string("true")));
    EXPECT_EQ(prefs.getInt("Rate"), 0);
    prefs.setInt("Rate", 2);
    EXPECT_EQ(prefs.getInt("Rate"), 2);
    EXPECT_EQ(prefs.entries().size(), 1u);
}

// An absent key counts as 0, so the first call gives 0 + 1000 and the second 1000 - 300 = 700. The
// returned number is the one stored.
TEST_F(PrefsTest, AddIntReadsThenWritesAndSaturates) {
    EXPECT_EQ(prefs.addInt("TotalMoney", 1000), 1000);
    EXPECT_EQ(prefs.addInt("TotalMoney", -300), 700);
    EXPECT_EQ(prefs.getInt("TotalMoney"), 700);

    prefs.setInt("big", kMax - 1);
    // kMax - 1 + 5 would pass the top of the range by 4, so the sum stops at kMax instead of
    // wrapping to a negative number.
    EXPECT_EQ(prefs.addInt("big", 5), kMax);
    prefs.setInt("small", kMin + 1);
    EXPECT_EQ(prefs.addInt("small", -5), kMin);

    prefs.setString("word", "abc");
    // A text counts as 0 here, as it does for getInt, and the sum 0 + 3 then replaces it as an
    // integer.
    EXPECT_EQ(prefs.addInt("word", 3), 3);
    EXPECT_EQ(prefs.get("word"), Prefs::Value(3));
}

// Keys and values must reach the database as data, never as part of a statement or a pattern. The
// list also holds a line break and the empty key, which is as good a key as the rest.
TEST_F(PrefsTest, KeysWithQuotesAndSqlAreOrdinaryKeys) {
    const std::vector<std::string> keys = {
        "x'); DROP TABLE prefs; --", "\"quoted\"", "it's", "a\nb", "", "%_*"};
    prefs.setInt("TotalMoney", 42);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(prefs.setString(keys[i], "v'" + std::to_string(i) + "; DELETE FROM prefs"));
    }
    // Reads begin only after the last write, so a write that disturbed an earlier key would show
    // here.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(prefs.getString(keys[i]), "v'" + std::to_string(i) + "; DELETE FROM prefs");
    }
    // As a LIKE pattern "%" would match every key; as a plain key it was never stored.
    EXPECT_FALSE(prefs.hasKey("%"));
    EXPECT_EQ(prefs.getInt("TotalMoney"), 42);
    // The extra entry is TotalMoney, written first to show that none of the odd keys removed or
    // changed it.
    EXPECT_EQ(prefs.entries().size(), keys.size() + 1);
}

// Order follows byte values, not the alphabet or the order of writing: B is 0x42, a is 0x61 and b
// is 0x62, so the capital comes first.
TEST_F(PrefsTest, EntriesAreSortedByKeyBytesWithTheirTypes) {
    prefs.setInt("b", 2);
    prefs.setString("a", "x");
    prefs.setInt("B", 1);
    const auto entries = prefs.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<std::string, Prefs::Value>{"B", 1}));
    EXPECT_EQ(entries[1], (std::pair<std::string, Prefs::Value>{"a", std::string("x")}));
    EXPECT_EQ(entries[2], (std::pair<std::string, Prefs::Value>{"b", 2}));
}

// The packed form is one type byte of value 1, then four bytes for each element, lowest byte
// first. An empty array is therefore the single byte 01, and 0x01020304 is stored as 04 03 02 01.
// Saved stores depend on these exact texts, so a change of encoding must fail here.
TEST_F(PrefsTest, IntArraysUseTheByteOneLittleEndianEncoding) {
    struct Case {
        std::vector<std::int32_t> values;
        std::string text;
    };
    const Case cases[] = {
        {{1, 2, 3}, "AQEAAAACAAAAAwAAAA=="},
        {{}, "AQ=="},
        {{-1}, "Af////8="},
        {{kMin, kMax, 0x01020304}, "AQAAAID///9/BAMCAQ=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(prefs.setIntArray("StarsSaved", c.values));
        EXPECT_EQ(prefs.getString("StarsSaved"), c.text);
        EXPECT_EQ(prefs.getIntArray("StarsSaved"), c.values);
        // The reader must decode texts it did not write itself.
        prefs.setString("copy", c.text);
        EXPECT_EQ(prefs.getIntArray("copy"), c.values);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, FiftyStarsEncodeAs201Bytes) {
    std::vector<std::int32_t> stars(50, 0);
    stars[4] = 2;
    prefs.setIntArray("StarsSaved", stars);

    const auto bytes = tl::base64Decode(prefs.getString("StarsSaved"));
    ASSERT_TRUE(bytes.has_value());
    // One type byte and 50 elements of 4 bytes: 1 + 50 × 4 = 201.
    ASSERT_EQ(bytes->size(), 201u);
    std::vector<std::uint8_t> expected(201, 0);
    expected[0] = 1;
    // Element 4 starts after the type byte and four elements, at index 17; its low byte comes
    // first, so the 2 stands there.
    expected[1 + 4 * 4] = 2;
    EXPECT_EQ(*bytes, expected);
    EXPECT_EQ(prefs.getIntArray("StarsSaved"), stars);
}

// A sound array decodes to 1 + 4n bytes with a first byte of 1. The cases break the type byte, the
// length or the Base64 itself, and each must give an empty array and an error that names both the
// key and the problem. A stored empty text counts as damage, while an absent key does not.
TEST_F(PrefsTest, CorruptArraysReadAsEmptyWithAnError) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"AgcAAAA=", "element type byte is 2"}, // 02 07 00 00 00
        {"AQEAAA==", "decodes to 4 bytes"},     // 01 01 00 00
        {"", "decodes to 0 bytes"},             // nothing at all
        {"AQEAAAAC", "decodes to 6 bytes"},     // one byte past an element
        {"AQEAAAA", "not valid Base64"},        // length not a multiple of 4
        {"AQ EAAA=", "not valid Base64"},       // whitespace
        {"AQ=A", "not valid Base64"},           // padding inside
        {"AQEAAAA!", "not valid Base64"},       // outside the alphabet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        prefs.setString("StarsSaved", c.text);
        EXPECT_TRUE(prefs.getIntArray("StarsSaved").empty());
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "\"StarsSaved\""));
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, c.problem));
        EXPECT_EQ(prefs.getString("StarsSaved"), c.text) << "reading must not repair the value";
    }

    log.clear();
    // An integer under an array's key is reported too, unlike getString, which quietly gives its
    // default for the wrong type.
    prefs.setInt("StarsSaved", 3);
    EXPECT_TRUE(prefs.getIntArray("StarsSaved").empty());
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "integer"));
}

// [SECTION] The encoding

TEST(Base64, EncodesAndDecodesEveryPaddingLength) {
    // Prefixes of 0 to 5 bytes pass through each remainder of division by 3: none left over needs
    // no padding, one byte needs "==" and two need "=".
    const std::vector<std::uint8_t> bytes = {0x00, 0xff, 0x10, 0x83, 0xfe};
    const char* expected[] = {"", "AA==", "AP8=", "AP8Q", "AP8Qgw==", "AP8Qg/4="};
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const std::span<const std::uint8_t> part(bytes.data(), n);
        EXPECT_EQ(tl::base64Encode(part), expected[n]);
        EXPECT_EQ(tl::base64Decode(expected[n]),
                  std::vector<std::uint8_t>(part.begin(), part.end()));
    }
}

// [SECTION] The file on disk

// A store on disk, in a directory of its own that is removed afterwards.
class PrefsFileTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep parallel runs apart, and the first removal clears
    // what an earlier run may have left. The directory itself is not made here: a test that writes
    // a file before opening a store must create it.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) /
              ("tl-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / "settings.db"; }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are there for whatever opens the path next; the parent directory must already exist.
    static void writeBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file exists.
    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    tl::Log log;
};

TEST_F(PrefsFileTest, ValuesSurviveReopening) {
    {
        // Neither "nested" nor "data" exists yet, so opening the store has to create the whole
        // path.
        Prefs prefs(dir / "nested" / "data", log);
        EXPECT_EQ(prefs.filePath(), dir / "nested" / "data" / "settings.db");
        prefs.setInt("TotalMoney", 1100);
        prefs.setString("IsgameStarted", "true");
        prefs.setIntArray("StarsSaved", std::vector<std::int32_t>{3, 0, 2});
        // Looked for while the store is open, because SQLite normally removes this file when the
        // last connection closes.
        EXPECT_TRUE(fs::exists(dir / "nested" / "data" / "settings.db-wal"))
            << "the store runs with a write-ahead log";
    }
    Prefs prefs(dir / "nested" / "data", log);
    EXPECT_EQ(prefs.get("TotalMoney"), Prefs::Value(1100));
    EXPECT_EQ(prefs.get("IsgameStarted"), Prefs::Value(std::string("true")));
    EXPECT_EQ(prefs.getIntArray("StarsSaved"), (std::vector<std::int32_t>{3, 0, 2}));
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));
}

TEST_F(PrefsFileTest, ReadsSeeAnotherConnectionsWritesAtOnce) {
    // The game keeps what it has read; a second store on the same file (the command line, or
    // another process) must still be seen by the very next read, whatever was read before.
    Prefs game(dir, log);
    Prefs other(dir, log);
    // Reading the absent key first matters: a store that remembered the absence would go on
    // answering 7 after the other one has written.
    EXPECT_FALSE(game.hasKey("TotalMoney"));
    EXPECT_EQ(game.getInt("TotalMoney", 7), 7);
    ASSERT_TRUE(other.setInt("TotalMoney", 1100));
    EXPECT_EQ(game.getInt("TotalMoney"), 1100);
    ASSERT_TRUE(game.setString("IsgameStarted", "true"));
    EXPECT_EQ(other.getString("IsgameStarted"), "true");
    ASSERT_TRUE(other.setIntArray("StarsSaved", std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(game.getIntArray("StarsSaved"), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(other.addInt("TotalMoney", 5), 1105);
    // Adding must start from the other connection's latest number: 1100 + 5 = 1105 there, then
    // 1105 + 5 = 1110 here. A kept 1100 would lose one of the two additions.
    EXPECT_EQ(game.addInt("TotalMoney", 5), 1110);
    EXPECT_EQ(other.getInt("TotalMoney"), 1110);
    // The same connection's writes replace what it had kept, of either type.
    ASSERT_TRUE(game.setInt("IsgameStarted", 1));
    EXPECT_EQ(game.getString("IsgameStarted", "none"), "none");
    EXPECT_EQ(game.get("IsgameStarted"), Prefs::Value(1));
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));
}

TEST_F(PrefsFileTest, WhileFramesRunAnotherConnectionsWritesAreSeenAtTheNextLook) {
    // Frames read the store many times; they look for other connections' commits only every
    // kExternalWriteCheckSeconds, and their own writes are read back at once.
    Prefs game(dir, log);
    Prefs other(dir, log);
    const double start = 10.0;
    // From the first beginFrame on, reads may answer from what is kept until the check interval
    // has passed on the clock given here.
    game.beginFrame(start);
    EXPECT_EQ(game.getInt("TotalMoney", 7), 7);
    ASSERT_TRUE(other.setInt("TotalMoney", 1100));
    game.beginFrame(start + Prefs::kExternalWriteCheckSeconds / 2);
    EXPECT_EQ(game.getInt("TotalMoney", 7), 7) << "not looked for yet";
    ASSERT_TRUE(game.setInt("SelTrain", 3));
    EXPECT_EQ(game.getInt("SelTrain"), 3);
    // A full interval after the look at 10.0, so this frame finds the 1100 written during the
    // first one.
    game.beginFrame(start + Prefs::kExternalWriteCheckSeconds);
    EXPECT_EQ(game.getInt("TotalMoney", 7), 1100);
    EXPECT_EQ(game.getInt("SelTrain"), 3);
    // A clock that starts again (a new run's engine) looks at once.
    ASSERT_TRUE(other.setInt("TotalMoney", 1200));
    // The clock now stands before the last look. Waiting for it to pass that time again would hide
    // the 1200 for more than ten seconds.
    game.beginFrame(0.0);
    EXPECT_EQ(game.getInt("TotalMoney"), 1200);
    EXPECT_FALSE(log.hasContaining(LogLevel::Error, ""));
}

// The block closes the parent's store before the death test starts its child, since an SQLite
// connection must not be carried across a fork. The child opens its own, and SIGKILL cannot be
// caught, so no destructor gets to save anything: 4 + 1 = 5 is found only if each write was
// committed when its call returned.
TEST_F(PrefsFileTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    {
        Prefs prefs(dir, log);
        prefs.setInt("SessionCount", 4);
    }
    EXPECT_EXIT(
        {
            tl::Log childLog;
            Prefs prefs(dir, childLog);
            prefs.addInt("SessionCount", 1);
            prefs.setString("IsGotWelcomeGift", "true");
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    Prefs prefs(dir, log);
    EXPECT_EQ(prefs.getInt("SessionCount"), 5);
    EXPECT_EQ(prefs.getString("IsGotWelcomeGift"), "true");
}

// Damaged bytes are kept under a numbered name and a new store takes the old path, so the game can
// go on saving and nothing is destroyed.
TEST_F(PrefsFileTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    fs::create_directories(dir);
    const std::string garbage(4096, 'x');
    writeBytes(file(), garbage);
    {
        Prefs prefs(dir, log);
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "settings.db.corrupt-1"));
        EXPECT_TRUE(prefs.entries().empty());
        EXPECT_TRUE(prefs.setInt("TotalMoney", 7));
    }
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1"), garbage);

    // The fresh store is a real database: it reopens cleanly and kept the new write.
    log.clear();
    {
        Prefs prefs(dir, log);
        EXPECT_EQ(prefs.getInt("TotalMoney"), 7);
        EXPECT_TRUE(log.lines().empty());
    }

    // A second damaged file never takes the place of the first one set aside.
    writeBytes(file(), "SQLite format 3");
    // Only the first 15 bytes of a database header are in the file, so it looks right at the start
    // but cannot be opened. corrupt-1 is taken, hence the next number.
    Prefs prefs(dir, log);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "settings.db.corrupt-2"));
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-1"), garbage);
    EXPECT_EQ(readBytes(dir / "settings.db.corrupt-2"), "SQLite format 3");
    // The 7 was in the file just overwritten; the new store starts empty and takes nothing from
    // the ones set aside.
    EXPECT_EQ(prefs.getInt("TotalMoney"), 0);
}

TEST_F(PrefsFileTest, AStoreOpenedAheadIsTheSameStoreOnceItsFirstCallHasWaited) {
    // Opened on a worker: its lines reach the log at the first call (the log belongs to the
    // main thread), a damaged file is set aside as by a store opened in place, and writes
    // commit before they return.
    fs::create_directories(dir);
    writeBytes(file(), std::string(4096, 'x'));
    {
        Prefs prefs(Prefs::OpenAhead{}, dir, log);
        EXPECT_TRUE(log.lines().empty()) << "nothing is said before the first call";
        // This is the first call: it waits for the worker to finish opening and hands over the
        // lines held back until then.
        EXPECT_TRUE(prefs.entries().empty());
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "settings.db.corrupt-1"));
        EXPECT_TRUE(prefs.problem().empty());
        EXPECT_EQ(prefs.filePath(), file());
        ASSERT_TRUE(prefs.setInt("TotalMoney", 7));
        // Opened while the first store is still alive, so it can see the 7 only if setInt had
        // already committed it.
        Prefs other(dir, log);
        EXPECT_EQ(other.getInt("TotalMoney"), 7);
    }
    // A store never called still hands its lines on when it goes.
    writeBytes(file(), "SQLite format 3");
    log.clear();
    { Prefs unused(Prefs::OpenAhead{}, dir, log); }
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "settings.db.corrupt-2"));
}

// A plain file stands where the data directory should be, so it cannot be created. The store still
// takes writes and answers reads, but an empty filePath() and a filled problem() tell the caller
// that nothing will outlast the process.
TEST_F(PrefsFileTest, AnUnusableDirectoryFallsBackToMemory) {
    fs::create_directories(dir);
    writeBytes(dir / "blocker", "a file where a directory should be");
    Prefs prefs(dir / "blocker", log);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "kept in memory"));
    EXPECT_TRUE(prefs.filePath().empty());
    EXPECT_NE(prefs.problem().find("cannot create the data directory"), std::string::npos)
        << prefs.problem();
    EXPECT_TRUE(prefs.setInt("SelTrain", 2));
    EXPECT_EQ(prefs.getInt("SelTrain"), 2);
    EXPECT_EQ(readBytes(dir / "blocker"), "a file where a directory should be");
}

// Opening or writing through a link would change a file outside the data directory. Both kinds are
// tried: one whose target exists and must keep its bytes, and one whose target does not and must
// not come into being.
TEST_F(PrefsFileTest, AStoreThatIsASymbolicLinkIsNeverWrittenThrough) {
    fs::create_directories(dir / "data");
    writeBytes(dir / "elsewhere", "someone else's file");
    const std::pair<fs::path, bool> links[] = {{dir / "elsewhere", true}, {dir / "nowhere", false}};
    for (const auto& [target, exists] : links) {
        // Removes the link of the round before and not its target; in the first round there is
        // nothing to remove, which is no error.
        fs::remove(file().parent_path() / "data" / "settings.db");
        fs::create_symlink(target, dir / "data" / "settings.db");
        {
            Prefs prefs(dir / "data", log);
            EXPECT_TRUE(prefs.filePath().empty()) << target;
            EXPECT_NE(prefs.problem().find("symbolic link"), std::string::npos) << prefs.problem();
            // Goes to memory, as the empty filePath() shows, and the block closes the store before
            // the target is looked at.
            prefs.setInt("TotalMoney", 5);
        }
        EXPECT_EQ(fs::exists(target), exists) << "a dangling link creates nothing: " << target;
        if (exists) {
            EXPECT_EQ(readBytes(target), "someone else's file");
        }
    }
}

// The counterpart of the fallback tests: problem() stays empty after a normal opening and a write,
// so callers can take any text in it as a sign of trouble.
TEST_F(PrefsFileTest, AStoreOnDiskHasNoProblem) {
    Prefs prefs(dir, log);
    EXPECT_TRUE(prefs.setInt("SelTrain", 2));
    EXPECT_TRUE(prefs.problem().empty()) << prefs.problem();
}

} // namespace
