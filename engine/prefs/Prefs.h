#pragma once
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace eng {

// The process-wide preferences store the game reads and writes. Until Open succeeds (or after
// Close) the calls still work on a store kept in memory for the rest of the session, so a data
// folder that cannot be written costs the session's saves, never the game. Main thread only.
class Prefs {
  public:
    static constexpr const char* FileName = "prefs.sqlite";

    // Opens "<dataDir>/prefs.sqlite" as the current store; values held in memory until now are
    // dropped. Answers false, keeping values in memory from then on, when no file store can be
    // used there; a store that can be read but not written is copied into memory first.
    static bool Open(const std::string& dataDir);
    static void Close();
    // True while the current store is a file.
    static bool IsPersistent();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static Preferences::StoredValue GetStored(const std::string& key);
    static bool CopyValue(const std::string& from, const std::string& to);
    static std::vector<std::string> KeysStartingWith(const std::string& prefix);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();

    // The session's store, which the engine installs in eng::Services at start-up. The calls
    // above go to the installed store, or to this one when no engine runs (tools, test rigs).
    static Preferences& Store();

  private:
    static Preferences& Active();
};

}  // namespace eng
