#pragma once
#include <chrono>
#include <string>

#include "engine/prefs/PendingWrites.h"
#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/StoreState.h"

struct sqlite3;

namespace eng {

// The preferences store's file: a connection that waits for another process's lock only until a
// given moment (in play not at all), and writes the session's changes into the file in one
// transaction. WAL with synchronous=NORMAL: a commit is in the operating system's hands when it
// returns, so it survives the app being killed at any moment; only a power cut can take back the
// last few commits, and even then the file stays consistent. synchronous=FULL would put an fsync
// on the frame for every save.
class StoreFile {
  public:
    StoreFile() = default;
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens and checks path, creating a fresh store when it is missing or empty; a lock another
    // process holds is waited for waitMs at most, over every step together. Stays closed unless
    // Ready.
    StoreState Open(const std::string& path, int waitMs, std::string& reason);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Connection() const { return db_; }
    const std::string& Path() const { return path_; }

    // How long the calls from now on may wait for another process's lock; 0: not at all.
    void SetWait(int waitMs);

    // Writes what pending names into the file, each key's value (or its absence) as copyFind
    // ("SELECT value FROM prefs WHERE key = ?1" on the session's copy) reads it, after a wipe
    // when it holds one, in one transaction. SQLITE_OK, or the failure's code with its text in
    // error; nothing is written then.
    int Write(const PendingWrites& pending, SqliteStatement& copyFind, std::string& error);

  private:
    static int WaitForLock(void* self, int attempts);
    bool UseWriteAheadLog(std::string& reason);
    bool PrepareStatements();
    // Rolls the transaction back, keeping the failure's code (answered) and text.
    int Abandon(int rc, std::string& error);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::chrono::steady_clock::time_point waitUntil_{};
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    SqliteStatement store_;
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
};

}  // namespace eng
