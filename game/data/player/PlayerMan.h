#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/constants/AppConstant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/data/player/PlayerInfo.h"

namespace game {

// Owns the one player record of the run. Every change goes through here and, unless noted,
// ends by writing the whole record back to the preferences store before it returns.
class PlayerMan : public SceneSingleton<PlayerMan> {
    ENG_COMPONENT("PlayerMan")
  public:
    static void Reflect(auto& /*t*/) {}

    static inline const std::string PLAYER_KEY = AppConstant::TavrinPlayerKey;
    // A stored record that cannot be read in full is copied to "<PLAYER_KEY>_corrupt_<millis>"
    // (RecordBackup) before anything overwrites it, so a damaged save is never lost quietly; one
    // that cannot be read at all is played on from the last one read in full (StoredRecord).
    static constexpr int64_t TrialMillis = 43200000;
    static constexpr int32_t MaxKeyCount = 3;

    // Loads the stored record, or starts a new one; later calls do nothing.
    void InitData();
    void FlushToStorage();
    // Runs changes that belong together as one: the record is written once, after the last of
    // them (and not at all when none asked for a save), so the app killed between two of them
    // keeps either all or none. Nested calls write at the end of the outermost one.
    void SaveTogether(const std::function<void()>& changes);

    int32_t GetLevel() const { return player.level; }
    // Only ever raises the level; a lower one changes nothing and is not saved.
    void SetLevel(int32_t level);
    void ForceSetLevel(int32_t level);

    int32_t GetDiamonds() const { return player.diamonds; }
    // Negative to spend; there is no lower bound, spenders check the balance first.
    // buyItemName and buyItemCount are accepted for the callers' sake and not used.
    void AddDiamonds(int32_t diamonds, const std::string& reason, const std::string& buyItemName,
                     int32_t buyItemCount, bool hasAudio);

    bool HasSkin(int32_t id, ItemType itemType) const;
    // Defined for SKIN and EGG_SKIN; 0 (logged) for a kind with no choice.
    int32_t GetCurrentSkinId(ItemType itemType) const;
    void SetCurrentSkinId(int32_t id, ItemType itemType, bool notify);
    void SetClaimedSkin(int32_t id, ItemType itemType);
    // The id stays in the map, marked false.
    void RemoveClaimedSkin(int32_t id, ItemType itemType);

    // Trial skins end 12 hours after they start.
    void SetSkinTime(ItemType itemType, int32_t skinId);
    int64_t GetSkinTime(ItemType itemType, int32_t skinId) const;
    bool IsExperienceSkin(ItemType itemType, int32_t skinId) const;
    void ClearExperienceSkin(ItemType itemType, int32_t skinId);

    void SetRated();
    void SetGuided(bool guided);
    void AddInterstitialAdCount();
    void AddRewardedAdCount();
    void AddRandomSkinCount();
    void AddItem(ItemType type, int32_t count);
    void SetItem(ItemType type, int32_t count);

    // Not saved: the chest room saves with the next change.
    void AddKeyCollectedLevel(int32_t level);
    bool IsKeyColledted(int32_t level) const;
    void AddCurrentKeyCount();
    void SetCurrentKeyCount(int32_t count);
    void ReduceCurrentKeyCount();

    // 1 on the day the record was made.
    int64_t GetRegisterDay() const;
    int32_t CurrentDay() const;
    int32_t CheckConsecutiveLoginDay(bool claimed);
    void SetLastClaimDailyBonusDay(int32_t day);
    void SetMysteryBoxProgress(int32_t progress);
    void ResetMysteryBoxProgress();
    // Not saved.
    void AddUpgradeCount(UpgradeType type);
    int32_t GetUpgradeCount(UpgradeType type) const;
    void SetClickedSkin();
    bool IsClickedSkin() const { return player.clickedSkin; }
    void SetSkinPercent(float percent);
    void SetWaitSkinId(int32_t skinId);
    // "a" for a test with no group yet.
    std::string GetGroup(ABTestType type) const;
    // An empty group keeps the stored one.
    void SetGroup(ABTestType type, const std::string& group);
    void SetRandomLevel(int32_t id);
    void SetLastRandomLevelIds(std::vector<int32_t> ids);

    bool inited = false;
    PlayerInfo player;

  private:
    void Dispatch(const char* eventName);
    void WriteRecord();
    // Analytics and the reward feedback sit above the record: they are reached through the run's
    // hooks.
    static void Track(const std::string& name, const GameHooks::EventParams& parameters, bool ignorePrefix);

    // Saves asked for inside SaveTogether wait for its end.
    int32_t heldSaves_ = 0;
    bool saveWaiting_ = false;
};

}  // namespace game
