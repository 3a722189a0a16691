#include "engine/prefs/Prefs.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace eng {
namespace {

Preferences& SessionStore() {
    static Preferences store;
    return store;
}

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
    Preferences& store = Store();
    store.Close();
    if (dataDir.empty()) {
        Log::Error("Prefs: no data folder given; keeping preferences in memory for this session");
        store.OpenInMemory();
        return false;
    }
    const std::string path = (std::filesystem::path(dataDir) / FileName).string();
    if (store.Open(path)) return true;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && store.OpenCopyInMemory(path)) {
        // What the player has is read and played on; only this session's changes are lost.
        Log::Warning("Prefs: " + path +
                     " can be read but not written; playing on a copy in memory, this session's changes "
                     "will not be kept");
    } else {
        Log::Warning("Prefs: keeping preferences in memory for this session");
        if (!store.IsOpen()) store.OpenInMemory();
    }
    return false;
}

void Prefs::Close() {
    Store().Close();
}

bool Prefs::IsPersistent() {
    return Store().IsOpen() && !Store().IsInMemory();
}

Preferences& Prefs::Store() {
    return SessionStore();
}

Preferences& Prefs::Active() {
    if (Preferences* installed = Services::Get<Preferences>()) return *installed;
    Preferences& store = Store();
    if (!store.IsOpen()) {
        Log::Warning("Prefs: no preferences store is open; keeping preferences in memory for this session");
        store.OpenInMemory();
    }
    return store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Active().GetInt(key, defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Active().GetFloat(key, defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Active().GetString(key, defaultValue);
}

bool Prefs::SetInt(const std::string& key, int value) {
    return Active().SetInt(key, value);
}

bool Prefs::SetFloat(const std::string& key, float value) {
    return Active().SetFloat(key, value);
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    return Active().SetString(key, value);
}

Preferences::StoredValue Prefs::GetStored(const std::string& key) {
    return Active().GetStored(key);
}

bool Prefs::CopyValue(const std::string& from, const std::string& to) {
    return Active().CopyValue(from, to);
}

std::vector<std::string> Prefs::KeysStartingWith(const std::string& prefix) {
    return Active().KeysStartingWith(prefix);
}

bool Prefs::HasKey(const std::string& key) {
    return Active().HasKey(key);
}

bool Prefs::DeleteKey(const std::string& key) {
    return Active().DeleteKey(key);
}

bool Prefs::DeleteAll() {
    return Active().DeleteAll();
}

}  // namespace eng
