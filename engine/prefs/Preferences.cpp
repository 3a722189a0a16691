#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/StoreFileMover.h"

namespace eng {
namespace {

// Marks the file as ours, so another program's database under our name reads as foreign.
constexpr int ApplicationId = 0x54617672;
constexpr int SchemaVersion = 1;
// Another process (a second instance of the app, a debugger) may hold the file for a moment.
constexpr int BusyTimeoutMs = 2000;

constexpr const char* CreateTableSql =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID";

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Another process holding the file says nothing about it; it is worth waiting for.
constexpr int OpenAttempts = 3;

// Errors that say the bytes on disk are not a store we can read; anything else (busy, out of
// memory, an I/O error, a full disk, a permission refused) says nothing about the file and must
// not cost it.
bool MeansUnreadable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

bool MeansBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// SQLite's file name addresses take %XX escapes; every byte that could mean something there is one.
std::string UriPath(const std::string& path) {
    static const char* Hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 0xf];
        }
    }
    return uri;
}

// The integrity check lists every damaged page on its own line; the log keeps one line per event.
std::string OneLine(std::string text) {
    constexpr size_t MaxLength = 160;
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
    return text;
}

}  // namespace

Preferences::~Preferences() {
    Close();
}

bool Preferences::Open(const std::string& filePath) {
    Close();
    std::string reason;
    Outcome outcome = TryOpen(filePath, reason);
    for (int attempt = 1; outcome == Outcome::Busy && attempt < OpenAttempts; ++attempt) {
        Log::Warning("Prefs: " + filePath + " is held by another process (" + reason + "); trying again");
        outcome = TryOpen(filePath, reason);
    }
    if (outcome == Outcome::Ready) return true;
    if (outcome == Outcome::Unavailable || outcome == Outcome::Busy) {
        Log::Error("Prefs: cannot keep a store at " + filePath + ": " + reason);
        return false;
    }
    std::string error;
    std::string movedTo = StoreFileMover::MoveAside(filePath, error);
    if (movedTo.empty()) {
        Log::Error("Prefs: store " + filePath + " is unreadable (" + reason +
                   ") and cannot be moved aside: " + error);
        return false;
    }
    Log::Warning("Prefs: store " + filePath + " was unreadable (" + reason + "); moved it to " + movedTo +
                 " and started a fresh store");
    if (TryOpen(filePath, reason) == Outcome::Ready) return true;
    Log::Error("Prefs: cannot start a fresh store at " + filePath + ": " + reason);
    return false;
}

bool Preferences::OpenInMemory() {
    Close();
    std::string error;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        CreateSchema(error) && PrepareStatements()) {
        return true;
    }
    Log::Error("Prefs: cannot open an in-memory store: " + LastError());
    Close();
    return false;
}

bool Preferences::OpenCopyInMemory(const std::string& filePath) {
    Close();
    // A plain read-only connection sees the write-ahead log too; an immutable one reads the main
    // file alone, for a folder where not even the log's index can be made.
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* source = nullptr;
        const std::string uri = UriPath(filePath) + options;
        if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(source, BusyTimeoutMs);
            const bool copied = CopyFrom(source);
            sqlite3_close_v2(source);
            if (copied) return true;
        } else {
            sqlite3_close_v2(source);
        }
        Close();
    }
    OpenInMemory();
    return false;
}

bool Preferences::CopyFrom(sqlite3* source) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    // A memory copy must have the source's page size before the first page arrives.
    SqliteStatement pageSize;
    if (pageSize.Prepare(source, "PRAGMA page_size") != SQLITE_OK || pageSize.Step() != SQLITE_ROW)
        return false;
    const std::string setSize = "PRAGMA page_size = " + std::to_string(pageSize.ColumnInt64(0));
    pageSize.Finalize();
    if (!Exec(setSize.c_str())) return false;
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    if (!backup) return false;
    const int stepped = sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE) return false;
    std::string reason;
    return CheckFile(reason) == Outcome::Ready && PrepareStatements();
}

void Preferences::Close() {
    copy_.Finalize();
    find_.Finalize();
    store_.Finalize();
    erase_.Finalize();
    eraseAll_.Finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    filePath_.clear();
}

Preferences::Outcome Preferences::TryOpen(const std::string& filePath, std::string& reason) {
    bool existed = FileExists(filePath);
    if (existed && !IsRegularFile(filePath)) {
        reason = "the path is not a regular file";
        return Outcome::Unavailable;
    }
    // SQLite as packaged reads a name beginning with "file:" as an address with options; a
    // relative name spelled that way is still just a file.
    std::string name = filePath.starts_with("file:") ? "./" + filePath : filePath;
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = LastError();
        Close();
        if (MeansBusy(rc)) return Outcome::Busy;
        return existed && MeansUnreadable(rc) ? Outcome::Corrupt : Outcome::Unavailable;
    }
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // Closing would fold the write-ahead log into the file: a damaged pair is kept as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Outcome outcome = CheckFile(reason);
    if (outcome != Outcome::Ready) {
        Close();
        return outcome;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on the file is known to be a good store: whatever fails now is the place's fault.
    if (!UseWriteAheadLog() || !PrepareStatements()) {
        reason = LastError();
        const bool busy = MeansBusy(sqlite3_errcode(db_));
        Close();
        return busy ? Outcome::Busy : Outcome::Unavailable;
    }
    filePath_ = filePath;
    return Outcome::Ready;
}

Preferences::Outcome Preferences::CheckFile(std::string& reason) {
    auto fail = [&](int rc) {
        reason = LastError();
        if (MeansBusy(rc)) return Outcome::Busy;
        return MeansUnreadable(rc) ? Outcome::Corrupt : Outcome::Unavailable;
    };
    SqliteStatement check;
    int rc = check.Prepare(db_, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return fail(rc);
    rc = check.Step();
    if (rc != SQLITE_ROW) return fail(rc);
    std::string verdict = check.ColumnText(0);
    if (verdict != "ok") {
        reason = "integrity check: " + OneLine(verdict);
        return Outcome::Corrupt;
    }
    check.Finalize();

    // A memory copy of a read-only file is writable; only the file itself can be read-only.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return Outcome::Unavailable;
    }

    // An empty file, or a database with nothing in it, becomes a fresh store.
    SqliteStatement shape;
    rc = shape.Prepare(
        db_,
        "SELECT (SELECT count(*) FROM sqlite_master), (SELECT application_id FROM "
        "pragma_application_id), (SELECT user_version FROM pragma_user_version), (SELECT "
        "group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid))");
    if (rc != SQLITE_OK) return fail(rc);
    rc = shape.Step();
    if (rc != SQLITE_ROW) return fail(rc);
    int64_t objects = shape.ColumnInt64(0);
    int64_t applicationId = shape.ColumnInt64(1);
    int64_t version = shape.ColumnInt64(2);
    std::string columns = shape.ColumnText(3);
    shape.Finalize();
    if (objects == 0 && applicationId == 0 && version == 0) {
        if (CreateSchema(reason)) return Outcome::Ready;
        return MeansBusy(sqlite3_errcode(db_)) ? Outcome::Busy : Outcome::Unavailable;
    }
    if (applicationId != ApplicationId || version != SchemaVersion || columns != "key,value") {
        reason = "not a preferences store";
        return Outcome::Corrupt;
    }
    return Outcome::Ready;
}

bool Preferences::CreateSchema(std::string& error) {
    // One transaction, so a store killed halfway through its creation reads as empty next time.
    std::string sql = std::string("BEGIN IMMEDIATE; ") + CreateTableSql +
                      "; PRAGMA application_id = " + std::to_string(ApplicationId) +
                      "; PRAGMA user_version = " + std::to_string(SchemaVersion) + "; COMMIT";
    if (Exec(sql.c_str())) return true;
    // The reason is the failed step's; the rollback's own answer (often "no transaction is active",
    // SQLite having rolled back already) would hide it.
    error = LastError();
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    return false;
}

bool Preferences::UseWriteAheadLog() {
    SqliteStatement mode;
    if (mode.Prepare(db_, "PRAGMA journal_mode = WAL") != SQLITE_OK || mode.Step() != SQLITE_ROW)
        return false;
    bool wal = mode.ColumnText(0) == "wal";
    mode.Finalize();
    if (wal) return Exec("PRAGMA synchronous = NORMAL");
    // Some file systems cannot share the log's memory index; with the rollback journal only a full
    // sync keeps a power cut from corrupting the file.
    Log::Warning("Prefs: " + std::string(sqlite3_db_filename(db_, "main")) +
                 " cannot use a write-ahead log; every write now waits for the disk");
    return Exec("PRAGMA synchronous = FULL");
}

bool Preferences::PrepareStatements() {
    return find_.Prepare(db_, "SELECT value FROM prefs WHERE key = ?1") == SQLITE_OK &&
           store_.Prepare(db_,
                          "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET "
                          "value = excluded.value") == SQLITE_OK &&
           erase_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1") == SQLITE_OK &&
           eraseAll_.Prepare(db_, "DELETE FROM prefs") == SQLITE_OK &&
           copy_.Prepare(
               db_,
               "INSERT INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1 ON CONFLICT "
               "(key) DO UPDATE SET value = excluded.value") == SQLITE_OK;
}

bool Preferences::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Preferences::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

bool Preferences::Usable(const char* what) {
    if (db_) return true;
    if (!closedUseLogged_) {
        closedUseLogged_ = true;
        Log::Warning(std::string("Prefs: ") + what + " on a closed store is ignored");
    }
    return false;
}

bool Preferences::Find(const std::string& key) {
    if (!Usable("a read")) return false;
    int rc = find_.Begin().BindText(1, key).Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Finish(rc, "read", key);
    find_.Reset();
    return false;
}

bool Preferences::Finish(int rc, const char* what, const std::string& key) {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error(std::string("Prefs: cannot ") + what + " \"" + key + "\": " + LastError());
    return false;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    if (!Find(key)) return defaultValue;
    int value = defaultValue;
    if (find_.ColumnType(0) == SQLITE_INTEGER) {
        int64_t stored = find_.ColumnInt64(0);
        if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(stored);
        }
    }
    find_.Reset();
    return value;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    if (!Find(key)) return defaultValue;
    float value = defaultValue;
    int type = find_.ColumnType(0);
    if (type == SQLITE_FLOAT) value = static_cast<float>(find_.ColumnDouble(0));
    // SQLite stores NaN as NULL, and only SetFloat can write one.
    if (type == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
    find_.Reset();
    return value;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    if (!Find(key)) return defaultValue;
    std::string value = find_.ColumnType(0) == SQLITE_TEXT ? find_.ColumnText(0) : defaultValue;
    find_.Reset();
    return value;
}

bool Preferences::SetInt(const std::string& key, int value) {
    if (!Usable("a write")) return false;
    return Finish(store_.Begin().BindText(1, key).BindInt64(2, value).Run(), "write", key);
}

bool Preferences::SetFloat(const std::string& key, float value) {
    if (!Usable("a write")) return false;
    return Finish(store_.Begin().BindText(1, key).BindDouble(2, static_cast<double>(value)).Run(), "write",
                  key);
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!Usable("a write")) return false;
    return Finish(store_.Begin().BindText(1, key).BindText(2, value).Run(), "write", key);
}

Preferences::StoredValue Preferences::GetStored(const std::string& key) {
    StoredValue stored;
    if (!Find(key)) return stored;
    switch (find_.ColumnType(0)) {
        case SQLITE_INTEGER:
            stored.kind = StoredValue::Kind::Integer;
            stored.bytes = std::to_string(find_.ColumnInt64(0));
            break;
        case SQLITE_FLOAT:
            stored.kind = StoredValue::Kind::Real;
            stored.bytes = find_.ColumnText(0);
            break;
        case SQLITE_TEXT:
            stored.kind = StoredValue::Kind::Text;
            stored.bytes = find_.ColumnText(0);
            break;
        case SQLITE_BLOB:
            stored.kind = StoredValue::Kind::Blob;
            stored.bytes = find_.ColumnText(0);
            break;
        default:
            stored.kind = StoredValue::Kind::Null;
            break;
    }
    find_.Reset();
    return stored;
}

bool Preferences::CopyValue(const std::string& from, const std::string& to) {
    if (!Usable("a write")) return false;
    if (!HasKey(from)) return false;
    if (!Finish(copy_.Begin().BindText(1, from).BindText(2, to).Run(), "write", to)) return false;
    return sqlite3_changes(db_) > 0;
}

std::vector<std::string> Preferences::KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    if (!Usable("a read")) return keys;
    SqliteStatement list;
    if (list.Prepare(db_, "SELECT key FROM prefs WHERE instr(key, ?1) = 1 ORDER BY key") != SQLITE_OK) {
        Log::Error("Prefs: cannot list keys: " + LastError());
        return keys;
    }
    list.BindText(1, prefix);
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW) keys.push_back(list.ColumnText(0));
    if (rc != SQLITE_DONE) Finish(rc, "list keys beginning with", prefix);
    return keys;
}

bool Preferences::HasKey(const std::string& key) {
    if (!Find(key)) return false;
    find_.Reset();
    return true;
}

bool Preferences::DeleteKey(const std::string& key) {
    if (!Usable("a delete")) return false;
    return Finish(erase_.Begin().BindText(1, key).Run(), "delete", key);
}

bool Preferences::DeleteAll() {
    if (!Usable("a delete")) return false;
    return Finish(eraseAll_.Begin().Run(), "delete", "every key");
}

}  // namespace eng
