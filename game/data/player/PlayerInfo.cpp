#include "game/data/player/PlayerInfo.h"

#include "game/core/Utils.h"
#include "game/data/config/SkinCatalog.h"

namespace game {

PlayerInfo::PlayerInfo() : createDt(Utils::GetCurrentTime()) {}

PlayerInfo PlayerInfo::CreateDefault() {
    PlayerInfo info;
    for (const SkinCatalog* catalog : SkinCatalog::All()) {
        info.allSkinMap[catalog->kind] = {{SkinCatalog::StarterSkinId, true}};
        info.currentSkinMap[catalog->kind] = SkinCatalog::StarterSkinId;
    }
    info.skinMap = {{SkinCatalog::StarterSkinId, true}};
    return info;
}

void PlayerInfo::FixPlayer(bool currentSkinMapStored) {
    constexpr int32_t Starter = SkinCatalog::StarterSkinId;
    for (const SkinCatalog* catalog : SkinCatalog::All()) {
        if (!allSkinMap.contains(catalog->kind)) allSkinMap[catalog->kind] = {{Starter, true}};
    }
    const ItemType legacy = SkinCatalog::Legacy().kind;
    if (!currentSkinMapStored) {
        currentSkinMap.clear();
        for (const SkinCatalog* catalog : SkinCatalog::All()) currentSkinMap[catalog->kind] = Starter;
        // The single skin of old records was a decoration skin.
        if (currentSkinId > Starter) {
            currentSkinMap[legacy] = currentSkinId;
            currentSkinId = Starter;
        }
    }
    for (const auto& [id, owned] : skinMap) allSkinMap[legacy][id] = owned;
    // A choice lost to a damaged entry falls back to the starter skin, which every player owns;
    // without one the kind would have no chosen skin at all.
    for (const SkinCatalog* catalog : SkinCatalog::All()) {
        if (!currentSkinMap.contains(catalog->kind)) currentSkinMap[catalog->kind] = Starter;
    }
}

}  // namespace game
