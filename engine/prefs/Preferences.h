#pragma once
#include <string>
#include <vector>

#include "engine/prefs/SqliteStatement.h"

struct sqlite3;

namespace eng {

// A key-value store of int, float and string values in one SQLite file.
//
// Every Set and Delete is its own transaction, committed before the call returns. The file runs
// in WAL mode with synchronous=NORMAL: a commit is in the operating system's hands when the call
// returns, so it survives the app being killed at any moment; only a power cut can take back the
// last few commits, and even then the file stays consistent. The alternative, synchronous=FULL,
// would put an fsync on the frame for every save.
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
    // can be kept there (a missing or read-only folder, a file that cannot be moved aside).
    bool Open(const std::string& filePath);
    // A store that lives as long as this object stays open.
    bool OpenInMemory();
    // A store in memory that starts as a copy of what can be read of filePath (nothing when the
    // file cannot be read at all), for a store that opens but cannot be written. The file itself
    // is never written. Answers whether anything was copied.
    bool OpenCopyInMemory(const std::string& filePath);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsInMemory() const { return IsOpen() && filePath_.empty(); }
    const std::string& FilePath() const { return filePath_; }

    // While closed, reads answer the default and writes answer false; nothing is kept.
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Answer true once the value is committed.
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

  private:
    enum class Outcome { Ready, Corrupt, Busy, Unavailable };

    Outcome TryOpen(const std::string& filePath, std::string& reason);
    Outcome CheckFile(std::string& reason);
    bool CreateSchema(std::string& error);
    bool CopyFrom(sqlite3* source);
    bool UseWriteAheadLog();
    bool PrepareStatements();
    bool Exec(const char* sql);
    std::string LastError() const;

    // Positions the lookup on key's row; the caller resets it.
    bool Find(const std::string& key);
    bool Finish(int rc, const char* what, const std::string& key);
    bool Usable(const char* what);

    sqlite3* db_ = nullptr;
    std::string filePath_;
    bool closedUseLogged_ = false;
    SqliteStatement find_;
    SqliteStatement store_;
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
    SqliteStatement copy_;
};

}  // namespace eng
