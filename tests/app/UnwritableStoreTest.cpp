// The settings store on a real read-only folder and a real full disk: the game says once that
// progress cannot be saved, `prefs set-*` fails, and what was stored before is still there when
// the folder is writable again. Permission bits cannot show this when the tests run as root, so
// the folders are mounts of their own; where the machine refuses mounts the tests are skipped.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameBinary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;
using testing_support::runGame;

// A mount at `where`, undone when it goes; `why` says what the machine answered when it failed.
class Mount {
  public:
    Mount(const fs::path& where, const char* source, const char* type, unsigned long flags,
          const char* options)
        : m_where(where) {
        m_mounted = ::mount(source, where.c_str(), type, flags, options) == 0;
        if (!m_mounted) m_why = std::strerror(errno);
    }
    ~Mount() {
        if (m_mounted) ::umount2(m_where.c_str(), MNT_DETACH);
    }
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }
    /// Turns a bind mount read-only.
    bool makeReadOnly() {
        return ::mount(nullptr, m_where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr) == 0;
    }

  private:
    fs::path m_where;
    bool m_mounted = false;
    std::string m_why;
};

std::string skipReason(const Mount& m, const char* what) {
    return std::string("this machine refuses to mount ") + what + " (" + m.why() +
           "); the test needs root where mounts are allowed";
}

// Writes zeros into `file` until the disk under it is full; false when it never filled.
bool fillDisk(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, '\0');
    for (int i = 0; i < 1 << 16; ++i) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out.flush();
        if (!out) return true;
    }
    return false;
}

class UnwritableStore : public ::testing::Test {
  protected:
    GameRun prefs(const std::string& args) const {
        return runGame("prefs --data-dir " + store.string() + " " + args, folder.path());
    }
    // Two values a player had before the folder became unusable.
    void storeProgress() const {
        ASSERT_EQ(prefs("set-int TotalMoney 500").code, 0);
        ASSERT_EQ(prefs("set-int LevelsUnlocked 4").code, 0);
    }
    void expectProgressKept() const {
        EXPECT_EQ(prefs("get-int TotalMoney").out, "500\n");
        EXPECT_EQ(prefs("get-int LevelsUnlocked").out, "4\n");
    }
    // A short level and a prefs write on the unusable store.
    void expectEveryWriteRefused() const {
        const GameRun play = runGame(
            "--headless --scene Level1 --seconds 0.1 --data-dir " + store.string(), folder.path());
        EXPECT_EQ(play.code, 0) << play.out;
        const std::string said =
            "tracklight: Progress cannot be saved: cannot use " + (store / "settings.db").string();
        const std::size_t first = play.out.find(said);
        EXPECT_NE(first, std::string::npos) << play.out;
        EXPECT_EQ(play.out.find(said, first + 1), std::string::npos) << "said once\n" << play.out;

        const GameRun set = prefs("set-int TotalMoney 5");
        EXPECT_EQ(set.code, 1) << set.out;
        EXPECT_NE(set.out.find("could not store 'TotalMoney'"), std::string::npos) << set.out;
    }

    testing_support::TestFolder folder{"tracklight-unwritable"};
    const fs::path store = folder.path() / "store";
};

} // namespace

TEST_F(UnwritableStore, AReadOnlyFolderRefusesEveryWriteAndKeepsWhatItHeld) {
    fs::create_directories(store);
    storeProgress();
    Mount bind(store, store.c_str(), nullptr, MS_BIND, nullptr);
    if (!bind.mounted()) GTEST_SKIP() << skipReason(bind, "a folder onto itself");
    if (!bind.makeReadOnly()) GTEST_SKIP() << "this machine refuses a read-only bind mount";
    ASSERT_NE(::access(store.c_str(), W_OK), 0) << "the folder must really be read-only";

    expectEveryWriteRefused();
    EXPECT_EQ(prefs("set-text IsgameStarted true").code, 1);

    ::umount2(store.c_str(), MNT_DETACH);
    expectProgressKept();
}

TEST_F(UnwritableStore, AFullDiskRefusesEveryWriteAndKeepsWhatItHeld) {
    fs::create_directories(store);
    Mount disk(store, "tmpfs", "tmpfs", 0, "size=1m,mode=0700");
    if (!disk.mounted()) GTEST_SKIP() << skipReason(disk, "a small tmpfs");
    storeProgress();

    const fs::path filler = store / "filler";
    ASSERT_TRUE(fillDisk(filler));
    expectEveryWriteRefused();

    // Room to open the store but not for the value: the write fails, the rest stays.
    fs::resize_file(filler, fs::file_size(filler) - 96 * 1024);
    const GameRun big = prefs("set-text Big " + std::string(120000, 'a'));
    EXPECT_EQ(big.code, 1) << big.out;
    EXPECT_NE(big.out.find("database or disk is full"), std::string::npos) << big.out;

    fs::remove(filler);
    expectProgressKept();
    EXPECT_EQ(prefs("get Big").out, "prefs: no value stored under 'Big'\n")
        << "nothing of the value that did not fit";
}
