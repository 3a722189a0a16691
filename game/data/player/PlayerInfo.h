#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/constants/ABTestType.h"
#include "game/core/constants/ItemType.h"
#include "game/core/constants/UpgradeType.h"

namespace game {

// Everything the game remembers about the player between runs. The field order is the member
// order of the stored text, so new fields go at the end.
struct PlayerInfo {
    // A record with nothing stored applied yet: level 1, skin 1, created now, maps empty.
    PlayerInfo();

    // The brand-new player: skin 1 of both kinds owned and chosen, no diamonds.
    static PlayerInfo CreateDefault();

    // Brings a record saved by an older build up to date. currentSkinMapStored tells whether the
    // stored text had per-kind skin choices at all: records from before them kept one skin id.
    void FixPlayer(bool currentSkinMapStored);

    int32_t level = 1;
    int32_t diamonds = 0;
    bool rated = false;
    bool guided = false;
    // The one chosen skin of records made before choices were kept per kind.
    int32_t currentSkinId = 1;
    int32_t interstitialAdCount = 0;
    int32_t rewardedAdCount = 0;
    // Local-clock milliseconds.
    int64_t createDt = 0;
    // Per kind, skin id -> owned (false: owned once and lost again, e.g. an ended trial).
    std::map<ItemType, std::map<int32_t, bool>> allSkinMap;
    // Per kind, trial skin id -> local-clock millisecond at which the trial ends.
    std::map<ItemType, std::map<int32_t, int64_t>> skinTimeMap;
    std::map<ItemType, int32_t> currentSkinMap;
    int32_t currentKeyCount = 0;
    std::map<int32_t, bool> keyCollectedMap;
    // Ownership of records made before it was kept per kind; merged into EGG_SKIN on every load.
    std::map<int32_t, bool> skinMap;
    std::map<ItemType, int32_t> itemMap;
    int32_t randomSkinCount = 0;
    bool skinGuided = false;
    int32_t lastLoginDay = 0;
    int32_t consecutiveLoginDays = 1;
    int32_t lastClaimDailyBonusDay = 0;
    int32_t mysteryBoxProgress = 0;
    bool clickedSkin = false;
    std::map<UpgradeType, int32_t> upgradeCountMap;
    // Progress toward the awaited skin, 0 to 1.
    float skinPercent = 0.0f;
    // 0: none chosen.
    int32_t waitSkinId = 0;
    std::map<ABTestType, std::string> abTestGroup;
    // The most recent random levels, oldest first.
    std::vector<int32_t> lastRandomLevelIds;
    // 1: none drawn yet.
    int32_t randomLevelId = 1;
};

}  // namespace game
