/*
 * Keeps the cross-app record in memory and writes it to the preferences as one text. InitData has
 * to come before the first SetPlayed, which does not check inited and would save counts started
 * from an empty record.
 */
#include "game/data/apps/AppPlayerMan.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Utils.h"
#include "game/data/backup/StoredRecord.h"

namespace game {

void AppPlayerMan::InitData() {
    if (inited) return;
    // Set before the load, so a failed read is not tried again by a later call.
    inited = true;
    const StoredRecord stored(PLAYER_KEY, "AppPlayerMan", "cross-app record");
    StoredRecord::Result<AppPlayerInfo::Loaded> result = stored.Load(&AppPlayerInfo::FromText);
    if (!result.loaded) {
        player = AppPlayerInfo::CreateDefault();
        if (result.source == StoredRecord::Source::Nothing)
            eng::Log::Info("AppPlayerMan: no record yet, starting a new one");
        return;
    }
    player = std::move(result.loaded->info);
    eng::Log::Info("AppPlayerMan: record loaded: " + player.ToText());
}

void AppPlayerMan::FlushToStorage() {
    if (!eng::Prefs::SetString(PLAYER_KEY, player.ToText()))
        eng::Log::Error("AppPlayerMan: the cross-app record could not be saved");
}

void AppPlayerMan::SetPlayed(AppName name) {
    if (name == AppName::None) return;
    player.latestPlayApp = name;
    // Counted on for years, a count stops at the top instead of wrapping.
    int32_t& count = player.playCount[name];
    // An app not yet in the map starts at 0, so its first entry is stored as 1.
    count = Utils::SaturatingAdd(count, 1);
    FlushToStorage();
}

void AppPlayerMan::StartOver() {
    // Counts as loaded, so a later InitData cannot replace the fresh record with a stored one.
    inited = true;
    player = AppPlayerInfo::CreateDefault();
}

}  // namespace game
