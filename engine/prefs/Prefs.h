#pragma once
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace eng {

// The game's calls on the preferences store of the run: the one the engine owns and installs in
// eng::Services (a test rig without an engine installs its own). Until Open succeeds (or after
// Close) the calls still work on the store kept in memory for the rest of the session, so a data
// folder that cannot be written costs the session's saves, never the game. With no store
// installed at all (no engine runs) a call is a wiring error: reads answer the default, writes
// and Open answer false, and nothing is kept. Main thread only.
class Prefs {
  public:
    static constexpr const char* FileName = "prefs.sqlite";

    // Opens "<dataDir>/prefs.sqlite" as the installed store; values held in memory until now are
    // dropped. Answers false, keeping values in memory from then on, when no file store can be
    // used there; a store that can be read but not written is copied into memory first.
    static bool Open(const std::string& dataDir);
    // The same for a given store: how the engine opens its own before it installs it.
    static bool Open(Preferences& store, const std::string& dataDir);
    // Closes the installed store, if there is one.
    static void Close();
    // True while the installed store is a file.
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

  private:
    // The installed store, opened in memory when it is closed; none, with a wiring error, when
    // no store is installed.
    static Preferences* Active();
};

}  // namespace eng
