#include "game/data/backup/RecordBackup.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Utils.h"

namespace game {

namespace {

// The time in a copy's key, "<key>_corrupt_<millis>[-<n>]"; 0 for the old key without one.
int64_t MillisOf(const std::string& key, const std::string& copy) {
    const std::string start = RecordBackup::Prefix(key) + "_";
    if (!copy.starts_with(start)) return 0;
    int64_t millis = 0;
    const char* begin = copy.data() + start.size();
    std::from_chars(begin, copy.data() + copy.size(), millis);
    return millis;
}

}  // namespace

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
    // Thirteen digits of milliseconds sort by time until the year 2286. The new copy must sort
    // after every kept one, or it would be the first dropped: a second copy within the same
    // millisecond, or after the clock was set back, counts on from the newest.
    int64_t millis = Utils::GetCurrentTime();
    if (!copies.empty()) millis = std::max(millis, MillisOf(key, copies.back()));
    const std::string base = Prefix(key) + "_" + std::to_string(millis);
    std::string name = base;
    for (int n = 2; n < 1000000 && (eng::Prefs::HasKey(name) || (!copies.empty() && name <= copies.back()));
         ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%06d", n);
        name = base + suffix;
    }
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
