#include "game/data/player/PlayerInfo.h"

#include "game/core/Utils.h"

namespace game {

PlayerInfo::PlayerInfo() : createDt(Utils::GetCurrentTime()) {}

PlayerInfo PlayerInfo::CreateDefault() {
    PlayerInfo info;
    info.allSkinMap[ItemType::SKIN] = {{1, true}};
    info.allSkinMap[ItemType::EGG_SKIN] = {{1, true}};
    info.currentSkinMap = {{ItemType::SKIN, 1}, {ItemType::EGG_SKIN, 1}};
    info.skinMap = {{1, true}};
    return info;
}

void PlayerInfo::FixPlayer(bool currentSkinMapStored) {
    for (ItemType kind : {ItemType::SKIN, ItemType::EGG_SKIN}) {
        if (!allSkinMap.contains(kind)) allSkinMap[kind] = {{1, true}};
    }
    if (!currentSkinMapStored) {
        currentSkinMap = {{ItemType::SKIN, 1}, {ItemType::EGG_SKIN, 1}};
        // The single skin of old records was a decoration skin.
        if (currentSkinId > 1) {
            currentSkinMap[ItemType::EGG_SKIN] = currentSkinId;
            currentSkinId = 1;
        }
    }
    for (const auto& [id, owned] : skinMap) allSkinMap[ItemType::EGG_SKIN][id] = owned;
    // A choice lost to a damaged entry falls back to skin 1, which every player owns; without one
    // the kind would have no chosen skin at all.
    for (ItemType kind : {ItemType::SKIN, ItemType::EGG_SKIN}) {
        if (!currentSkinMap.contains(kind)) currentSkinMap[kind] = 1;
    }
}

}  // namespace game
