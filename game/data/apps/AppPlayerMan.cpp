#include "game/data/apps/AppPlayerMan.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace game {

void AppPlayerMan::InitData() {
    if (inited) return;
    inited = true;
    const std::string text = eng::Prefs::GetString(PLAYER_KEY, "");
    if (text.empty()) {
        player = AppPlayerInfo::CreateDefault();
        eng::Log::Info("AppPlayerMan: no record yet, starting a new one");
        return;
    }
    auto loaded = AppPlayerInfo::FromText(text, "preferences \"" + PLAYER_KEY + "\"");
    if (!loaded) {
        // The counts are not worth stopping for, but the text is kept for whoever looks into it.
        const bool kept = eng::Prefs::SetString(CorruptBackupKey, text);
        eng::Log::Error(
            "AppPlayerMan: the stored cross-app record cannot be read; " +
            (kept ? "kept it under \"" + CorruptBackupKey + "\"" : std::string("could not keep a copy")) +
            " and started a new record");
        player = AppPlayerInfo::CreateDefault();
        return;
    }
    player = std::move(*loaded);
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
