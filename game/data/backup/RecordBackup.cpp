#include "game/data/backup/RecordBackup.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Utils.h"

namespace game {

std::vector<std::string> RecordBackup::Copies(const std::string& key) {
    return eng::Prefs::KeysStartingWith(Prefix(key));
}

std::string RecordBackup::Keep(const std::string& key) {
    std::vector<std::string> copies = Copies(key);
    const eng::Preferences::StoredValue original = eng::Prefs::GetStored(key);
    if (!copies.empty()) {
        // A record read at several starts without a save between must not push older copies out.
        const eng::Preferences::StoredValue newest = eng::Prefs::GetStored(copies.back());
        if (newest.kind == original.kind && newest.bytes == original.bytes) return copies.back();
    }
    // Thirteen digits of milliseconds sort by time until the year 2286.
    const std::string base = Prefix(key) + "_" + std::to_string(Utils::GetCurrentTime());
    std::string name = base;
    for (int n = 2; eng::Prefs::HasKey(name); ++n) name = base + "-" + std::to_string(n);
    if (!eng::Prefs::CopyValue(key, name)) return "";
    copies.push_back(name);
    while (copies.size() > KeptCopies) {
        eng::Log::Info("RecordBackup: dropping the oldest copy \"" + copies.front() + "\"");
        eng::Prefs::DeleteKey(copies.front());
        copies.erase(copies.begin());
    }
    return name;
}

}  // namespace game
