#include "engine/prefs/Prefs.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {

Preferences& Store() {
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

Preferences& Prefs::Current() {
    Preferences& store = Store();
    if (!store.IsOpen()) {
        Log::Warning("Prefs: no preferences store is open; keeping preferences in memory for this session");
        store.OpenInMemory();
    }
    return store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Current().GetString(key, defaultValue);
}

bool Prefs::SetInt(const std::string& key, int value) {
    return Current().SetInt(key, value);
}

bool Prefs::SetFloat(const std::string& key, float value) {
    return Current().SetFloat(key, value);
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    return Current().SetString(key, value);
}

Preferences::StoredValue Prefs::GetStored(const std::string& key) {
    return Current().GetStored(key);
}

bool Prefs::CopyValue(const std::string& from, const std::string& to) {
    return Current().CopyValue(from, to);
}

std::vector<std::string> Prefs::KeysStartingWith(const std::string& prefix) {
    return Current().KeysStartingWith(prefix);
}

bool Prefs::HasKey(const std::string& key) {
    return Current().HasKey(key);
}

bool Prefs::DeleteKey(const std::string& key) {
    return Current().DeleteKey(key);
}

bool Prefs::DeleteAll() {
    return Current().DeleteAll();
}

}  // namespace eng
