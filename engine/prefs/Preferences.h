#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/prefs/PendingWrites.h"
#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/StoreFile.h"

struct sqlite3;

namespace eng {

// A key-value store of int, float and string values in one SQLite file.
//
// The session works on a copy of the store in memory, read from the file when it opens: no read
// ever waits on the disk or on another process. Every Set and Delete goes to the copy and then,
// in a transaction of its own, to the file (StoreFile), committed before the call returns. When
// another process holds the file's lock, or the file refuses the write (a full disk), the change
// stays in the copy, still read back by this session, and the file takes it, the last value of
// each key, on a later try: RetryPendingWrites, which the engine calls every frame without
// waiting, and Close, which waits for the lock a little. Nothing on the frame's path waits for
// another process.
//
// Values keep their type: a key set with SetInt reads as the default through GetFloat or
// GetString (HasKey still answers true), and a Set of another type replaces value and type.
// The type is the value's own SQLite storage class; the value column has no affinity, so SQLite
// never converts what was written.
// Strings and keys are kept byte for byte (UTF-8 expected, anything accepted).
//
// A file that is not a readable store of ours (garbage, truncated, another database) is moved to
// "<file>.corrupt-<timestamp>" and a fresh store takes its place. A file that is only out of reach
// (no permission, locked by another process, a full disk, a read-only folder) is never moved: it
// may be all the player has. Main thread only.
class Preferences {
  public:
    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens filePath, creating it when missing. Answers false, and stays closed, when no store
    // can be kept there (a missing or read-only folder, a file that cannot be moved aside) or
    // another process holds it so that it cannot even be read; that lock is not waited for
    // beyond a moment.
    bool Open(const std::string& filePath);
    // A store that lives as long as this object stays open.
    bool OpenInMemory();
    // A store in memory that starts as a copy of what can be read of filePath (nothing when the
    // file cannot be read at all), for a store that opens but cannot be written. The file itself
    // is never written. Answers whether anything was copied.
    bool OpenCopyInMemory(const std::string& filePath);
    // Gives the file what it has yet to take first, waiting a while for another process's lock;
    // what it still cannot take is lost, with an error line.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsInMemory() const { return IsOpen() && filePath_.empty(); }
    const std::string& FilePath() const { return filePath_; }

    // While closed, reads answer the default and writes answer false; nothing is kept.
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Answer true once the value is committed, or kept for the file while another process holds
    // it; false when the file refused it (a full disk: the session still reads it back, and it is
    // tried again).
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    // The value as it is stored, whatever its type, for readers that must not mistake a value
    // of another type for a missing one.
    struct StoredValue {
        enum class Kind { Missing, Integer, Real, Text, Blob, Null };
        Kind kind = Kind::Missing;
        // The bytes of a text or blob, the decimal form of a number.
        std::string bytes;
    };
    StoredValue GetStored(const std::string& key);
    // Copies from's value, type and all, to to; false when from is missing or the write fails.
    bool CopyValue(const std::string& from, const std::string& to);
    // Every key that begins with prefix, in byte order.
    std::vector<std::string> KeysStartingWith(const std::string& prefix);

    bool HasKey(const std::string& key);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // Changes the file has yet to take (a wipe counts as one); 0 for a store in memory.
    size_t PendingWriteCount() const { return pending_.Count(); }
    // One try, without waiting, to give the file what it has yet to take; answers true when
    // nothing is left pending.
    bool RetryPendingWrites();

  private:
    // Makes the session's copy from source: Ready, or why not.
    StoreState CopyFrom(sqlite3* source, std::string& reason);
    bool PrepareStatements();
    bool Exec(const char* sql);
    std::string LastError() const;

    // Positions the lookup on key's row; the caller resets it.
    bool Find(const std::string& key);
    bool Finish(int rc, const char* what, const std::string& key);
    bool Usable(const char* what);
    // A change made to the copy, on its way to the file; false when the file refused it for
    // another reason than a lock (it stays pending all the same).
    bool Keep(const std::string& key);
    bool WritePending();

    // The session's copy, in memory: every read and write goes here first.
    sqlite3* db_ = nullptr;
    // The file the copy came from and is written back to; closed for a store kept in memory.
    StoreFile file_;
    PendingWrites pending_;
    // Why the pending changes are still pending, once said; empty while nothing is held back.
    std::string heldBack_;
    std::string filePath_;
    bool closedUseLogged_ = false;
    SqliteStatement find_;
    SqliteStatement store_;
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
    SqliteStatement copy_;
};

}  // namespace eng
