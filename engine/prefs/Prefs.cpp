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
    } else if (store.Open((std::filesystem::path(dataDir) / FileName).string())) {
        return true;
    } else {
        Log::Warning("Prefs: keeping preferences in memory for this session");
    }
    store.OpenInMemory();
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
