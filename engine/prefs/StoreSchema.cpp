#include "engine/prefs/StoreSchema.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteCodes.h"
#include "engine/prefs/SqliteStatement.h"

namespace eng {
namespace {

constexpr const char* CreateTableSql = "CREATE TABLE %s (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID";

std::string CreateTable(const char* name) {
    std::string sql = CreateTableSql;
    sql.replace(sql.find("%s"), 2, name);
    return sql;
}

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A failed step's reason; the rollback's own answer (often "no transaction is active", SQLite
// having rolled back already) would hide it.
std::string RollBack(sqlite3* db) {
    std::string error = SqliteCodes::ErrorText(db);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return error;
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

int64_t CountRows(sqlite3* db, const char* table) {
    SqliteStatement count;
    const std::string sql = std::string("SELECT count(*) FROM ") + table;
    if (count.Prepare(db, sql) != SQLITE_OK || count.Step() != SQLITE_ROW) return -1;
    return count.ColumnInt64(0);
}

}  // namespace

StoreState StoreSchema::Check(sqlite3* db, std::string& reason) {
    auto fail = [&](int rc) {
        reason = SqliteCodes::ErrorText(db);
        if (SqliteCodes::MeansBusy(rc)) return StoreState::Busy;
        return SqliteCodes::MeansUnreadable(rc) ? StoreState::Corrupt : StoreState::Unavailable;
    };
    SqliteStatement check;
    int rc = check.Prepare(db, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return fail(rc);
    rc = check.Step();
    if (rc != SQLITE_ROW) return fail(rc);
    std::string verdict = check.ColumnText(0);
    if (verdict != "ok") {
        reason = "integrity check: " + OneLine(verdict);
        return StoreState::Corrupt;
    }
    check.Finalize();

    // A memory copy of a read-only file is writable; only the file itself can be read-only.
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        return StoreState::Unavailable;
    }

    // An empty file, or a database with nothing in it, becomes a fresh store.
    SqliteStatement shape;
    rc = shape.Prepare(
        db,
        "SELECT (SELECT count(*) FROM sqlite_master), (SELECT application_id FROM "
        "pragma_application_id), (SELECT user_version FROM pragma_user_version), (SELECT "
        "group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)), "
        "(SELECT pk FROM pragma_table_info('prefs') WHERE name = 'key')");
    if (rc != SQLITE_OK) return fail(rc);
    rc = shape.Step();
    if (rc != SQLITE_ROW) return fail(rc);
    const int64_t objects = shape.ColumnInt64(0);
    const int64_t applicationId = shape.ColumnInt64(1);
    const int64_t version = shape.ColumnInt64(2);
    const std::string columns = shape.ColumnText(3);
    const int64_t keyPosition = shape.ColumnInt64(4);
    shape.Finalize();
    if (objects == 0 && applicationId == 0 && version == 0) return Create(db, reason);
    if (applicationId != ApplicationId || version != Version || columns != "key,value") {
        reason = "not a preferences store";
        return StoreState::Corrupt;
    }
    if (keyPosition != 1) return RebuildKey(db, reason);
    return StoreState::Ready;
}

StoreState StoreSchema::Create(sqlite3* db, std::string& error) {
    // One transaction, so a store killed halfway through its creation reads as empty next time.
    const std::string sql = "BEGIN IMMEDIATE; " + CreateTable("prefs") +
                            "; PRAGMA application_id = " + std::to_string(ApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(Version) + "; COMMIT";
    if (Exec(db, sql)) return StoreState::Ready;
    const int rc = sqlite3_extended_errcode(db);
    error = RollBack(db);
    return SqliteCodes::MeansBusy(rc) ? StoreState::Busy : StoreState::Unavailable;
}

// Without its key the table cannot take a write, but every value in it is still the player's:
// it is copied into a table of the right shape, the newest row of a key winning, in one
// transaction that leaves the old table as it was if anything fails.
StoreState StoreSchema::RebuildKey(sqlite3* db, std::string& reason) {
    const int64_t rows = CountRows(db, "prefs");
    const std::string sql =
        "BEGIN IMMEDIATE; " + CreateTable("prefs_rebuilt") +
        "; INSERT OR REPLACE INTO prefs_rebuilt (key, value) SELECT key, value FROM prefs "
        "WHERE key IS NOT NULL ORDER BY rowid; DROP TABLE prefs; ALTER TABLE prefs_rebuilt "
        "RENAME TO prefs; COMMIT";
    if (!Exec(db, sql)) {
        const int rc = sqlite3_extended_errcode(db);
        reason = "its table has no key and cannot be rebuilt: " + RollBack(db);
        return SqliteCodes::MeansBusy(rc) ? StoreState::Busy : StoreState::Unavailable;
    }
    const int64_t kept = CountRows(db, "prefs");
    const char* name = sqlite3_db_filename(db, "main");
    Log::Warning("Prefs: the table of " + std::string(name && *name ? name : "the store's copy in memory") +
                 " had lost its key constraint; rebuilt it with the last value of each of its " +
                 std::to_string(kept) + " keys (" + std::to_string(rows - kept) + " older rows dropped)");
    return StoreState::Ready;
}

}  // namespace eng
