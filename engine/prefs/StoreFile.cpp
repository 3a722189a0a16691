#include "engine/prefs/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteCodes.h"
#include "engine/prefs/StoreFlush.h"
#include "engine/prefs/StoreSchema.h"

namespace eng {
namespace {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// How long one wait for a lock sleeps before looking again.
constexpr int64_t LockPollMs = 5;

}  // namespace

StoreFile::~StoreFile() {
    Close();
}

StoreState StoreFile::Open(const std::string& path, int waitMs, std::string& reason) {
    Close();
    const bool existed = FileExists(path);
    if (existed && !IsRegularFile(path)) {
        reason = "the path is not a regular file";
        return StoreState::Unavailable;
    }
    // SQLite as packaged reads a name beginning with "file:" as an address with options; a
    // relative name spelled that way is still just a file.
    const std::string name = path.starts_with("file:") ? "./" + path : path;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = SqliteCodes::ErrorText(db_);
        Close();
        if (SqliteCodes::MeansBusy(rc)) return StoreState::Busy;
        return existed && SqliteCodes::MeansUnreadable(rc) ? StoreState::Corrupt : StoreState::Unavailable;
    }
    path_ = path;
    SetWait(waitMs);
    sqlite3_busy_handler(db_, &StoreFile::WaitForLock, this);
    // Closing would fold the write-ahead log into the file: a damaged pair is kept as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const StoreState state = StoreSchema::Check(db_, reason);
    if (state != StoreState::Ready) {
        Close();
        return state;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on the file is known to be a good store: whatever fails now is the place's fault.
    if (!UseWriteAheadLog(reason) || !PrepareStatements()) {
        if (reason.empty()) reason = SqliteCodes::ErrorText(db_);
        const bool busy = SqliteCodes::MeansBusy(sqlite3_errcode(db_));
        Close();
        return busy ? StoreState::Busy : StoreState::Unavailable;
    }
    return StoreState::Ready;
}

void StoreFile::Close() {
    begin_.Finalize();
    commit_.Finalize();
    rollback_.Finalize();
    store_.Finalize();
    erase_.Finalize();
    eraseAll_.Finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void StoreFile::SetWait(int waitMs) {
    waitUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
}

int StoreFile::WaitForLock(void* self, int /*attempts*/) {
    const auto now = std::chrono::steady_clock::now();
    const auto until = static_cast<StoreFile*>(self)->waitUntil_;
    if (now >= until) return 0;
    const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    sqlite3_sleep(static_cast<int>(std::clamp<int64_t>(left, 1, LockPollMs)));
    return 1;
}

bool StoreFile::UseWriteAheadLog(std::string& reason) {
    SqliteStatement mode;
    int rc = mode.Prepare(db_, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) rc = mode.Step();
    const std::string journal = rc == SQLITE_ROW ? mode.ColumnText(0) : "";
    mode.Finalize();
    auto sync = [&](const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        reason = SqliteCodes::ErrorText(db_);
        return false;
    };
    if (journal == "wal") return sync("PRAGMA synchronous = NORMAL");
    const bool busy = SqliteCodes::MeansBusy(rc);
    if (rc != SQLITE_ROW && !busy) {
        reason = SqliteCodes::ErrorText(db_);
        return false;
    }
    // The switch needs the file to itself; another process holding it keeps the rollback journal
    // until a later run. Some file systems cannot share the log's memory index at all. With the
    // rollback journal only a full sync keeps a power cut from corrupting the file.
    Log::Warning("Prefs: " + path_ +
                 (busy ? " keeps its rollback journal this run (another process holds it)"
                       : " cannot use a write-ahead log") +
                 "; every write now waits for the disk");
    return sync("PRAGMA synchronous = FULL");
}

bool StoreFile::PrepareStatements() {
    return begin_.Prepare(db_, "BEGIN IMMEDIATE") == SQLITE_OK &&
           commit_.Prepare(db_, "COMMIT") == SQLITE_OK && rollback_.Prepare(db_, "ROLLBACK") == SQLITE_OK &&
           store_.Prepare(db_,
                          "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET "
                          "value = excluded.value") == SQLITE_OK &&
           erase_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1") == SQLITE_OK &&
           eraseAll_.Prepare(db_, "DELETE FROM prefs") == SQLITE_OK;
}

int StoreFile::Write(const PendingWrites& pending, SqliteStatement& copyFind, std::string& error) {
    int rc = begin_.Begin().Run();
    if (rc != SQLITE_DONE) {
        error = SqliteCodes::ErrorText(db_);
        return rc;
    }
    if (pending.Wipe()) {
        rc = eraseAll_.Begin().Run();
        if (rc != SQLITE_DONE) return Abandon(rc, error);
    }
    for (const std::string& key : pending.Keys()) {
        const int found = copyFind.Begin().BindText(1, key).Step();
        if (found == SQLITE_ROW) {
            rc = store_.Begin().BindText(1, key).BindColumn(2, copyFind, 0).Run();
        } else if (found == SQLITE_DONE) {
            rc = erase_.Begin().BindText(1, key).Run();
        }
        copyFind.Reset();
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            Abandon(found, error);
            error = "cannot read \"" + key + "\" back from the session's copy";
            return found;
        }
        if (rc != SQLITE_DONE) return Abandon(rc, error);
    }
    rc = commit_.Begin().Run();
    if (rc != SQLITE_DONE) return Abandon(rc, error);
    // Every commit passes here, a retried one too: the browser copies the file to lasting storage.
    StoreFlush::Committed(true);
    return SQLITE_OK;
}

int StoreFile::Abandon(int rc, std::string& error) {
    error = SqliteCodes::ErrorText(db_);
    if (!sqlite3_get_autocommit(db_)) rollback_.Begin().Run();
    return rc;
}

}  // namespace eng
