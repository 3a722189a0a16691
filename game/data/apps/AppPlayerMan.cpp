#include "game/data/apps/AppPlayerMan.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/backup/RecordBackup.h"
#include "game/data/json/LenientJson.h"

namespace game {

void AppPlayerMan::InitData() {
    if (inited) return;
    inited = true;
    const eng::Preferences::StoredValue stored = eng::Prefs::GetStored(PLAYER_KEY);
    using Kind = eng::Preferences::StoredValue::Kind;
    if (stored.kind == Kind::Missing || (stored.kind == Kind::Text && stored.bytes.empty())) {
        player = AppPlayerInfo::CreateDefault();
        eng::Log::Info("AppPlayerMan: no record yet, starting a new one");
        return;
    }
    std::optional<AppPlayerInfo::Loaded> loaded;
    // A blob of UTF-8 text is text that reached the store the wrong way.
    if (stored.kind == Kind::Text || (stored.kind == Kind::Blob && LenientJson::IsUtf8(stored.bytes))) {
        loaded = AppPlayerInfo::FromText(stored.bytes, "preferences \"" + PLAYER_KEY + "\"");
    } else {
        eng::Log::Error("AppPlayerMan: the stored cross-app record is not text");
    }
    if (!loaded) {
        // The counts are not worth stopping for, but the value is kept for whoever looks into it.
        const std::string kept = RecordBackup::Keep(PLAYER_KEY);
        eng::Log::Error(
            "AppPlayerMan: the stored cross-app record cannot be read; " +
            (kept.empty() ? std::string("could not keep a copy") : "kept it under \"" + kept + "\"") +
            " and started a new record");
        player = AppPlayerInfo::CreateDefault();
        return;
    }
    if (!loaded->dropped.Empty()) {
        // The next entry saves the record without what was dropped: the original stays beside it.
        const std::string kept = RecordBackup::Keep(PLAYER_KEY);
        eng::Log::Error(
            "AppPlayerMan: the stored cross-app record had values that cannot be read and were left out (" +
            loaded->dropped.Summary() + "); " +
            (kept.empty() ? std::string("could not keep a copy")
                          : "kept the original under \"" + kept + "\""));
    }
    player = std::move(loaded->info);
    eng::Log::Info("AppPlayerMan: record loaded: " + player.ToText());
}

void AppPlayerMan::FlushToStorage() {
    if (!eng::Prefs::SetString(PLAYER_KEY, player.ToText()))
        eng::Log::Error("AppPlayerMan: the cross-app record could not be saved");
}

void AppPlayerMan::SetPlayed(AppName name) {
    if (name == AppName::None) return;
    player.latestPlayApp = name;
    ++player.playCount[name];
    FlushToStorage();
}

void AppPlayerMan::StartOver() {
    inited = true;
    player = AppPlayerInfo::CreateDefault();
}

}  // namespace game
