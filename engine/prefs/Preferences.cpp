/*
 * Serves reads and writes of keyed values from an in-memory SQLite copy and passes the changes on
 * to a store file. Open fills the copy from the file; a setter changes the copy first, then Keep
 * notes the key in pending_ and WritePending offers all pending keys to the file. If the file
 * cannot take them they stay pending for the next write, RetryPendingWrites or Close. A null db_
 * means closed, and a closed file_ means the copy has nothing to pass on. The getters share the
 * statement find_, so each must reset it once it has read its row.
 */
#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteCodes.h"
#include "engine/prefs/StoreFileMover.h"
#include "engine/prefs/StoreSchema.h"

namespace eng {
namespace {

// A lock another process holds when the store opens is waited for this long at most, over
// every step together: the start must not stall on it.
constexpr int OpenWaitMs = 100;
// What a quit waits for a lock, to give the file the changes it has yet to take.
constexpr int CloseWaitMs = 2000;

// SQLite's file name addresses take %XX escapes; every byte that could mean something there is one.
std::string UriPath(const std::string& path) {
    static const char* Hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned type keeps bytes above 127 positive, which both isalnum and the Hex index need.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // A '?' is 0x3F and becomes %3F, so it cannot begin the options that the caller
            // appends; a '%' itself becomes %25.
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 0xf];
        }
    }
    return uri;
}

std::string Changes(size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

}  // namespace

Preferences::~Preferences() {
    Close();
}

// On false the object is left closed. A corrupt file is moved aside and the open tried once more
// on a fresh one; a lock or other failure leaves the file where it is.
bool Preferences::Open(const std::string& filePath) {
    Close();
    std::string reason;
    StoreState state = file_.Open(filePath, OpenWaitMs, reason);
    if (state == StoreState::Corrupt) {
        std::string error;
        const std::string movedTo = StoreFileMover::MoveAside(filePath, error);
        if (movedTo.empty()) {
            Log::Error("Prefs: store " + filePath + " is unreadable (" + reason +
                       ") and cannot be moved aside: " + error);
            return false;
        }
        Log::Warning("Prefs: store " + filePath + " was unreadable (" + reason + "); moved it to " + movedTo +
                     " and started a fresh store");
        state = file_.Open(filePath, OpenWaitMs, reason);
        // A second corrupt result counts as a plain failure, so the move is never repeated.
        if (state == StoreState::Corrupt) state = StoreState::Unavailable;
    }
    // The session reads its copy; the copy is read while the open may still wait.
    if (state == StoreState::Ready) state = CopyFrom(file_.Connection(), reason);
    if (state == StoreState::Ready) {
        // From here on a locked file makes a write give up at once instead of stalling the caller;
        // the change stays pending.
        file_.SetWait(0);
        filePath_ = filePath;
        return true;
    }
    // CopyFrom may have failed halfway with db_ already open, so the partial copy is dropped.
    // Nothing is pending yet, so this close writes nothing to the file.
    Close();
    if (state == StoreState::Busy) {
        Log::Warning("Prefs: " + filePath + " is held by another process (" + reason +
                     "); not waiting for it");
    } else {
        Log::Error("Prefs: cannot keep a store at " + filePath + ": " + reason);
    }
    return false;
}

// file_ stays closed here, so later writes change only the memory store and still count as kept.
bool Preferences::OpenInMemory() {
    Close();
    std::string error;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        StoreSchema::Create(db_, error) == StoreState::Ready && PrepareStatements()) {
        return true;
    }
    // The error text is read from db_, so it must be fetched before Close clears the handle.
    Log::Error("Prefs: cannot open an in-memory store: " + LastError());
    Close();
    return false;
}

// True means the file's contents were copied. On false the fallback is an empty memory store,
// usable if that could be opened. Either way file_ is not opened, so later changes never go back
// to the file.
bool Preferences::OpenCopyInMemory(const std::string& filePath) {
    Close();
    // A plain read-only connection sees the write-ahead log too; an immutable one reads the main
    // file alone, for a folder where not even the log's index can be made.
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* source = nullptr;
        const std::string uri = UriPath(filePath) + options;
        if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(source, OpenWaitMs);
            std::string reason;
            const bool copied = CopyFrom(source, reason) == StoreState::Ready;
            sqlite3_close_v2(source);
            if (copied) return true;
        } else {
            // SQLite usually hands out a connection even when opening fails, and it has to be
            // closed as well.
            sqlite3_close_v2(source);
        }
        // Clears what the failed attempt left in db_, since the next CopyFrom overwrites that
        // pointer without closing it.
        Close();
    }
    OpenInMemory();
    return false;
}

// Expects db_ to be closed on entry. On failure db_ may stay open and half filled, and the caller
// must call Close. The source remains the caller's to close.
StoreState Preferences::CopyFrom(sqlite3* source, std::string& reason) {
    // The text comes from the connection passed in, so each call names the one on which the step
    // failed.
    auto fail = [&](int rc, sqlite3* db) {
        reason = "cannot copy it: " + SqliteCodes::ErrorText(db);
        return SqliteCodes::MeansBusy(rc) ? StoreState::Busy : StoreState::Unavailable;
    };
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_);
    // A memory copy must have the source's page size before the first page arrives.
    SqliteStatement pageSize;
    rc = pageSize.Prepare(source, "PRAGMA page_size");
    if (rc == SQLITE_OK) rc = pageSize.Step();
    // rc holds either the prepare error or the step result, so this one test covers both; only a
    // row carries a page size.
    if (rc != SQLITE_ROW) return fail(rc, source);
    const std::string setSize = "PRAGMA page_size = " + std::to_string(pageSize.ColumnInt64(0));
    pageSize.Finalize();
    if (!Exec(setSize.c_str())) return fail(sqlite3_errcode(db_), db_);
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    if (!backup) return fail(sqlite3_errcode(db_), db_);
    // The -1 copies all remaining pages in a single step, so there is no loop to resume.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finish must run even after a failed step, to release the backup. It does not report a busy
    // or locked step as an error, which is why stepped is tested on its own.
    rc = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) return fail(stepped, db_);
    if (rc != SQLITE_OK) return fail(rc, db_);
    // The schema is checked on the copy, before the statements that rely on its table are
    // prepared.
    const StoreState state = StoreSchema::Check(db_, reason);
    if (state != StoreState::Ready) return state;
    return PrepareStatements() ? StoreState::Ready : fail(sqlite3_errcode(db_), db_);
}

// May be called on a closed object: there is nothing to flush, and SQLite accepts a null
// connection. Pending changes go out first, because writing them needs find_ and the copy, which
// are torn down below.
void Preferences::Close() {
    if (file_.IsOpen() && !pending_.Empty()) {
        file_.SetWait(CloseWaitMs);
        WritePending();
        if (!pending_.Empty()) {
            Log::Error("Prefs: " + Changes(pending_.Count()) + " could not reach " + file_.Path() +
                       " before closing (" + heldBack_ + "); they are lost");
        }
    }
    // Whatever could not be written is forgotten here, so that it cannot leak into the next store
    // opened with this object.
    pending_.Clear();
    heldBack_.clear();
    // Statements are finalized before their connection; otherwise sqlite3_close_v2 would keep it
    // alive until the last one goes.
    copy_.Finalize();
    find_.Finalize();
    store_.Finalize();
    erase_.Finalize();
    eraseAll_.Finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    file_.Close();
    filePath_.clear();
}

// True only when nothing is left waiting. This is stricter than WritePending, which also answers
// true while the file is merely locked.
bool Preferences::RetryPendingWrites() {
    if (pending_.Empty()) return true;
    WritePending();
    return pending_.Empty();
}

// Call it after the copy has changed. The key is noted before the attempt, so a failed write
// leaves it pending.
bool Preferences::Keep(const std::string& key) {
    pending_.Add(key);
    return WritePending();
}

// True when the file took the changes, when there is no file, or when it is only locked; false
// when the write failed for another reason. After either failure pending_ is kept whole for the
// next attempt.
bool Preferences::WritePending() {
    if (!file_.IsOpen()) {
        pending_.Clear();
        return true;
    }
    // Counted before Clear empties the set, for the log lines below.
    const size_t count = pending_.Count();
    std::string error;
    const int rc = file_.Write(pending_, find_, error);
    if (rc == SQLITE_OK) {
        // A non-empty heldBack_ means an earlier attempt failed and was logged, so only then is
        // the recovery worth a line.
        if (!heldBack_.empty()) {
            Log::Info("Prefs: " + file_.Path() + " took the " + Changes(count) + " kept for it");
            heldBack_.clear();
        }
        pending_.Clear();
        return true;
    }
    // Said once until the file takes them; the next frames try again quietly.
    const bool busy = SqliteCodes::MeansBusy(rc);
    if (heldBack_.empty()) {
        const std::string line = "Prefs: " + file_.Path() +
                                 (busy ? " is held by another process" : " refused a write") + " (" + error +
                                 "); keeping " + Changes(count) + " for it and trying again";
        if (busy) {
            Log::Warning(line);
        } else {
            Log::Error(line);
        }
    }
    // Must never be left empty here: emptiness is what marks that no failure is outstanding. Close
    // also quotes this text when it gives up.
    heldBack_ = error.empty() ? "no reason given" : error;
    return busy;
}

bool Preferences::PrepareStatements() {
    // The chain stops at the first statement that fails to prepare, so the connection's error
    // still describes that one. Both inserts overwrite the value of an existing key.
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
    return SqliteCodes::ErrorText(db_);
}

// Guards the operations against a missing db_. The flag lets the first such use log a warning and
// the later ones pass quietly.
bool Preferences::Usable(const char* what) {
    if (db_) return true;
    if (!closedUseLogged_) {
        closedUseLogged_ = true;
        Log::Warning(std::string("Prefs: ") + what + " on a closed store is ignored");
    }
    return false;
}

// On true find_ stands on the row, and the caller must read its columns and then reset it. On
// false it is already reset. A missing key is no error and is not logged.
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
        // A stored 3000000000 does not fit a 32-bit int, so the caller gets the default instead of
        // a wrapped number.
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
    // No conversion is made between types: a value stored as an integer yields the default here.
    int type = find_.ColumnType(0);
    if (type == SQLITE_FLOAT) value = static_cast<float>(find_.ColumnDouble(0));
    // SQLite stores NaN as NULL, and only SetFloat can write one.
    if (type == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
    find_.Reset();
    return value;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    if (!Find(key)) return defaultValue;
    // The text is taken into value before the reset, which ends the life of the row's own buffer.
    std::string value = find_.ColumnType(0) == SQLITE_TEXT ? find_.ColumnText(0) : defaultValue;
    find_.Reset();
    return value;
}

bool Preferences::SetInt(const std::string& key, int value) {
    if (!Usable("a write")) return false;
    // Keep runs only once the copy has the value. False can therefore also mean that the copy
    // changed but the file refused it, in which case the key stays pending.
    return Finish(store_.Begin().BindText(1, key).BindInt64(2, value).Run(), "write", key) && Keep(key);
}

bool Preferences::SetFloat(const std::string& key, float value) {
    if (!Usable("a write")) return false;
    // Widening a float to double is exact, so GetFloat gets the same number back when it narrows
    // it.
    return Finish(store_.Begin().BindText(1, key).BindDouble(2, static_cast<double>(value)).Run(), "write",
                  key) &&
           Keep(key);
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!Usable("a write")) return false;
    return Finish(store_.Begin().BindText(1, key).BindText(2, value).Run(), "write", key) && Keep(key);
}

Preferences::StoredValue Preferences::GetStored(const std::string& key) {
    StoredValue stored;
    if (!Find(key)) return stored;
    // The type is read before any column text, because SQLite leaves the reported type undefined
    // after a conversion.
    switch (find_.ColumnType(0)) {
        case SQLITE_INTEGER:
            stored.kind = StoredValue::Kind::Integer;
            // Numbers are handed out as text: a stored 42 gives the bytes "42", and kind tells it
            // apart from a string.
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

// The value is copied inside SQL, so it keeps its stored type. A missing source answers false, and
// an existing target is overwritten.
bool Preferences::CopyValue(const std::string& from, const std::string& to) {
    if (!Usable("a write")) return false;
    if (!HasKey(from)) return false;
    if (!Finish(copy_.Begin().BindText(1, from).BindText(2, to).Run(), "write", to)) return false;
    // Zero changed rows means nothing was copied, so the target is not marked as pending.
    return sqlite3_changes(db_) > 0 && Keep(to);
}

std::vector<std::string> Preferences::KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    if (!Usable("a read")) return keys;
    SqliteStatement list;
    // instr takes the prefix literally and minds case, unlike LIKE: "a_" finds "a_b" but not
    // "axb".
    if (list.Prepare(db_, "SELECT key FROM prefs WHERE instr(key, ?1) = 1 ORDER BY key") != SQLITE_OK) {
        Log::Error("Prefs: cannot list keys: " + LastError());
        return keys;
    }
    list.BindText(1, prefix);
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW) keys.push_back(list.ColumnText(0));
    // A failure partway is logged, and the keys read so far are still returned.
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
    // Deleting an absent key also succeeds, and the key is still passed to Keep.
    return Finish(erase_.Begin().BindText(1, key).Run(), "delete", key) && Keep(key);
}

bool Preferences::DeleteAll() {
    if (!Usable("a delete")) return false;
    if (!Finish(eraseAll_.Begin().Run(), "delete", "every key")) return false;
    // Earlier pending keys are dropped as part of the wipe, while keys set later are added on top
    // of it: a wipe and then one SetInt count as two changes.
    pending_.AddWipe();
    return WritePending();
}

}  // namespace eng
