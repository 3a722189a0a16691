/*
 * A preferences store that cannot be written, or not even read, must cost a run its persistence
 * and nothing else. The fixture writes a record through the static eng::Prefs calls, closes, and
 * remembers the file's bytes; a test then brings about one obstacle, such as missing permissions,
 * a full disk or a lock held elsewhere, and opens the store again. Where Open fails, new values
 * live in memory and the fixture's file must keep its bytes; where the disk fills after a good
 * Open, refused changes wait until a retry writes them.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/support/FullDisk.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LockingProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test::FullDisk;

// File permissions as a phone's user sees them: the test runs as root on the build machine, and
// root would write through any mode bits. Drops the overriding capabilities of this thread while
// it lives.
class WithoutFileOverride {
  public:
    // Only the effective set is reduced. The permitted set keeps the capabilities, which is what
    // lets the destructor raise them again; if either call fails, active_ stays false and nothing
    // is restored.
    WithoutFileOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Version 3 spreads the bits over two 32-bit words. These three are numbered below 32, so
        // word 0 holds them: CAP_DAC_OVERRIDE is 1 and clears mask 0x2.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << cap);
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutFileOverride() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

  private:
    // Its pid stays 0, meaning the calling thread, so the object must be destroyed on the thread
    // that made it.
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Gives an empty string when the file cannot be opened, so permissions must be back before a
// comparison means anything.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool AnythingMovedAside(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

// A store holding the level-12 record, closed cleanly, before the run that cannot write it.
class PrefsUnwritableStoreTest : public testing::Test {
  protected:
    static constexpr const char* Record = R"({"level":12})";

    void SetUp() override {
        prefs.Make();
        ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
        ASSERT_TRUE(eng::Prefs::SetString("player", Record));
        eng::Prefs::Close();
        store = dir.File(eng::Prefs::FileName);
        // Read after Close, so that it is the finished file and not one still in use.
        before = Bytes(store);
    }
    void TearDown() override {
        eng::Prefs::Close();
        fs::permissions(dir.Path(), fs::perms::owner_all);
        fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    }

    // Opens the store as a run would, checks that the record is read and that play goes on in
    // memory on top of it, leaving the file as it was.
    void ExpectPlayedInMemoryOnTheStoredRecord() {
        // The caller has already opened the store and seen Open return false.
        EXPECT_FALSE(eng::Prefs::IsPersistent());
        EXPECT_EQ(eng::Prefs::GetString("player"), Record);
        EXPECT_TRUE(eng::Prefs::SetString("player", R"({"level":13})"));
        EXPECT_EQ(eng::Prefs::GetString("player"), R"({"level":13})");
        // Once for the whole session, although a read and a write followed the failed open.
        EXPECT_EQ(log.Count("playing on a copy in memory"), 1);
        // Closing comes before the comparison, so a copy flushed to the file on close would show
        // up too.
        eng::Prefs::Close();
        EXPECT_EQ(Bytes(store), before);
        EXPECT_FALSE(AnythingMovedAside(dir.Path()));
    }

    test::TempDir dir;
    // The store an engine run would install, the test's own.
    test::InstalledService<eng::Preferences> prefs;
    std::string store;
    std::string before;
    test::LogCapture log;
};

TEST_F(PrefsUnwritableStoreTest, ReadOnlyFileIsReadAndPlayGoesOnInMemory) {
    WithoutFileOverride asAUser;
    fs::permissions(store, fs::perms::owner_read);
    EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
    ExpectPlayedInMemoryOnTheStoredRecord();
}

TEST_F(PrefsUnwritableStoreTest, ReadOnlyFolderIsReadAndPlayGoesOnInMemory) {
    WithoutFileOverride asAUser;
    // Read and execute keep the store reachable and the folder listable; without write, SQLite
    // cannot create a journal beside the store, though the file's own mode still allows writing.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
    ExpectPlayedInMemoryOnTheStoredRecord();
}

TEST_F(PrefsUnwritableStoreTest, FullDiskAtStartIsReadAndPlayGoesOnInMemory) {
    // Lives to the end of the test, so the close inside the helper meets the full disk as well.
    FullDisk full(0);
    EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
    ExpectPlayedInMemoryOnTheStoredRecord();
}

TEST_F(PrefsUnwritableStoreTest, StoreThatCannotBeOpenedForPermissionsIsNeverMovedAside) {
    {
        WithoutFileOverride asAUser;
        fs::permissions(store, fs::perms::none);
        EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
        EXPECT_FALSE(eng::Prefs::IsPersistent());
        eng::Prefs::SetString("player", R"({"level":1})");
        eng::Prefs::Close();
    }
    EXPECT_FALSE(AnythingMovedAside(dir.Path()));
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Bytes(store), before);
    // With the permissions back the stored level 12 returns, and the level 1 set during the
    // blocked session is gone.
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    EXPECT_EQ(eng::Prefs::GetString("player"), Record);
}

TEST_F(PrefsUnwritableStoreTest, StoreHeldExclusivelyAtStartIsNotWaitedFor) {
    // Another process holds the file so that not even a read gets through, for longer than a
    // start may take.
    test::LockingProcess other(store, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    ASSERT_TRUE(other.Holding());
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(500));
    EXPECT_FALSE(eng::Prefs::IsPersistent());
    EXPECT_TRUE(log.Contains("is held by another process"));
    // Nothing could be read, yet the session still accepts values; the byte comparison below shows
    // that this one never reached the file.
    EXPECT_TRUE(eng::Prefs::SetString("player", R"({"level":1})"));
    eng::Prefs::Close();
    other.Release();
    EXPECT_EQ(Bytes(store), before);
    EXPECT_FALSE(AnythingMovedAside(dir.Path()));
}

TEST_F(PrefsUnwritableStoreTest, ChangesRefusedByAFullDiskInPlayLandWhenThereIsRoomAgain) {
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    {
        FullDisk full(0);
        // False means the value has not reached the file; it is still kept for the session and for
        // a later retry.
        EXPECT_FALSE(eng::Prefs::SetString("player", R"({"level":13})"));
        EXPECT_FALSE(eng::Prefs::SetString("player", R"({"level":14})"));
        EXPECT_FALSE(prefs->RetryPendingWrites());
    }
    // Two saves and one retry failed, but the log tells of it once.
    EXPECT_EQ(log.Count("refused a write"), 1);
    EXPECT_EQ(eng::Prefs::GetString("player"), R"({"level":14})") << "the session reads what it kept";
    // Pending changes are kept per key: level 14 replaced level 13, leaving one write.
    EXPECT_EQ(prefs->PendingWriteCount(), 1u);
    EXPECT_TRUE(prefs->RetryPendingWrites());
    eng::Prefs::Close();
    // Opened afresh, so the value read next comes from the file and not from the session's memory.
    ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    EXPECT_EQ(eng::Prefs::GetString("player"), R"({"level":14})");
}

TEST(PrefsFullDisk, FirstWriteOnAFullDiskSaysSo) {
    test::TempDir dir;
    test::InstalledService<eng::Preferences> prefs;
    prefs.Make();
    test::LogCapture log;
    {
        FullDisk full(0);
        EXPECT_FALSE(eng::Prefs::Open(dir.Path()));
    }
    // A failed rollback would report its own error in place of the one that caused it; the log has
    // to name the disk. Either SQLite message will do.
    EXPECT_FALSE(log.Contains("cannot rollback"));
    EXPECT_TRUE(log.Contains("disk I/O error") || log.Contains("database or disk is full"));
    // The session still keeps its values.
    EXPECT_TRUE(eng::Prefs::SetString("player", "{}"));
    EXPECT_EQ(eng::Prefs::GetString("player"), "{}");
    eng::Prefs::Close();
}

}  // namespace
