#pragma once
#include <sqlite3.h>

#include <string>

namespace eng {

// What an SQLite result code says about the store, for the choices made on it.
class SqliteCodes {
  public:
    // Another connection holds a lock we need: worth trying again later, says nothing of the file.
    static bool MeansBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
    // The bytes on disk are not a store we can read; anything else (busy, out of memory, an I/O
    // error, a full disk, a permission refused) says nothing about the file and must not cost it.
    static bool MeansUnreadable(int rc) {
        return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
    }
    static std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

}  // namespace eng
