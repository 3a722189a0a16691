/*
 * Routes the game's static calls to the one store installed in Services. Reads, writes and deletes
 * fetch it through Active, which opens a closed store in memory first, and fall back to the
 * default, false or an empty result when there is none. Open tries the file, then a copy of it in
 * memory, then an empty store in memory. Close and IsPersistent look the store up without Active,
 * so neither opens one.
 */
#include "engine/prefs/Prefs.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/prefs/StoreFlush.h"

namespace eng {
namespace {

constexpr const char* NoStore = "Prefs: no preferences store is installed (no engine runs)";

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
    Preferences* store = Services::Require<Preferences>(NoStore);
    return store && Open(*store, dataDir);
}

bool Prefs::Open(Preferences& store, const std::string& dataDir) {
    // Runs before the folder check, so a failed Open also drops what the store held, after its
    // earlier file was offered the pending changes.
    store.Close();
    if (dataDir.empty()) {
        Log::Error("Prefs: no data folder given; keeping preferences in memory for this session");
        store.OpenInMemory();
        return false;
    }
    const std::string path = (std::filesystem::path(dataDir) / FileName).string();
    // Opening can itself commit, when StoreSchema creates or rebuilds the table; that bypasses
    // StoreFile::Write, so the commit is reported here.
    if (store.Open(path)) return StoreFlush::Committed(true);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && store.OpenCopyInMemory(path)) {
        // What the player has is read and played on; only this session's changes are lost.
        Log::Warning("Prefs: " + path +
                     " can be read but not written; playing on a copy in memory, this session's changes "
                     "will not be kept");
    } else {
        Log::Warning("Prefs: keeping preferences in memory for this session");
        // OpenCopyInMemory can answer false and still leave an empty store open; that one is kept.
        if (!store.IsOpen()) store.OpenInMemory();
    }
    return false;
}

void Prefs::Close() {
    if (Preferences* store = Services::Get<Preferences>()) store->Close();
}

bool Prefs::IsPersistent() {
    const Preferences* store = Services::Get<Preferences>();
    return store && store->IsOpen() && !store->IsInMemory();
}

Preferences* Prefs::Active() {
    Preferences* store = Services::Require<Preferences>(NoStore);
    // After a Close the first call lands here; once the memory store is open, later calls skip the
    // warning. If it cannot open, the closed store is still returned and answers defaults and
    // false itself.
    if (store && !store->IsOpen()) {
        Log::Warning("Prefs: no preferences store is open; keeping preferences in memory for this session");
        store->OpenInMemory();
    }
    return store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    Preferences* store = Active();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    Preferences* store = Active();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    Preferences* store = Active();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

bool Prefs::SetInt(const std::string& key, int value) {
    Preferences* store = Active();
    return store ? store->SetInt(key, value) : false;
}

bool Prefs::SetFloat(const std::string& key, float value) {
    Preferences* store = Active();
    return store ? store->SetFloat(key, value) : false;
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    Preferences* store = Active();
    return store ? store->SetString(key, value) : false;
}

Preferences::StoredValue Prefs::GetStored(const std::string& key) {
    Preferences* store = Active();
    // A fresh StoredValue has Kind::Missing, so having no store reads like an absent key.
    return store ? store->GetStored(key) : Preferences::StoredValue{};
}

bool Prefs::CopyValue(const std::string& from, const std::string& to) {
    Preferences* store = Active();
    return store ? store->CopyValue(from, to) : false;
}

std::vector<std::string> Prefs::KeysStartingWith(const std::string& prefix) {
    Preferences* store = Active();
    return store ? store->KeysStartingWith(prefix) : std::vector<std::string>{};
}

bool Prefs::HasKey(const std::string& key) {
    Preferences* store = Active();
    return store ? store->HasKey(key) : false;
}

bool Prefs::DeleteKey(const std::string& key) {
    Preferences* store = Active();
    return store ? store->DeleteKey(key) : false;
}

bool Prefs::DeleteAll() {
    Preferences* store = Active();
    return store ? store->DeleteAll() : false;
}

}  // namespace eng
