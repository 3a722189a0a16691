#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/constants/ABTestType.h"
#include "game/core/constants/ItemType.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/data/config/BoxConfig.h"
#include "game/data/config/SkinConfig.h"

namespace game {

// The rules between a level and the player record: what a win does to the level counter, which
// template a level beyond the authored ones shows, the A/B groups, and the skin and chest
// reward rolls. Anything lasting is stored through PlayerMan; only the run's win count and the
// open chest room's draw live here.
class GameMan : public SceneSingleton<GameMan> {
    ENG_COMPONENT("GameMan")
  public:
    static void Reflect(auto& /*t*/) {}

    // One row of a chance table: lowest value, highest value, chance in percent.
    using ChanceRow = std::array<int32_t, 3>;

    // The chest room's top reward when every skin of its kind is already owned.
    static constexpr int32_t AllOwnedBoxDiamonds = 500;
    // How many random levels a new draw may not repeat.
    static constexpr size_t RecentRandomLevels = 3;
    // A remote group value longer than this is not a group name and is ignored.
    static constexpr size_t MaxGroupNameBytes = 64;

    // Reports the pass, advances and saves the counter, and draws the next random level.
    void OnGameWin();
    // Reports a lost level with its cleaned fraction (0 to 1).
    void OnGameEnd(float progress);
    // Moves the counter on without drawing: beyond the authored levels the skipped template is
    // shown again under the next number.
    void SkipLevel();
    void CheckAndEnterGameScene();

    // Draws, stores and answers the template id shown beyond the authored levels.
    int32_t CalculateRandomLevel();
    // The stored random level, drawn first when none is stored yet.
    int32_t GetCurrentRandomLevel();

    // Follows the remote A/B groups now and whenever remote values arrive.
    void RegisterRemoteConfig();
    // Stores every non-empty remote group that differs from the player's; nothing before the
    // remote values are ready.
    void FlushGroup();
    std::string GetGroup(ABTestType type) const;
    bool HasBox() const { return GetGroup(ABTestType::Box) == "a"; }
    bool HasAudio() const { return GetGroup(ABTestType::Audio) == "a"; }
    bool IsNormalSpeed() const { return GetGroup(ABTestType::Speed) == "a"; }
    // A won level pays out on the result view (its base reward and multiplier, the skin progress,
    // the chest room) instead of the plain level-complete dialog: the remote group "b" of
    // "payout_group". Off for every other group, "a" (the default) included.
    static constexpr const char* PayoutGroup = "b";
    bool PaysOnWin() const { return GetGroup(ABTestType::Payout) == PayoutGroup; }

    // A skin of the list the player does not own in that kind, each equally likely; none when
    // every one is owned.
    std::optional<SkinConfig> GetRandomSkinCfg(const std::vector<SkinConfig>& skinList,
                                               ItemType itemType) const;
    // True for an empty list.
    bool IsSkinAllUnlocked(const std::vector<SkinConfig>& skinList, ItemType itemType) const;
    // The SKIN the result screen's progress works toward, chosen anew once it is owned; 0 when
    // every skin is owned.
    int32_t GetOrGenerateSkinId();
    // The store's paid random unlock; the caller has checked the balance and picked the skin.
    void OnRandomSkinOwned(const SkinConfig& skinCfg, ItemType itemType);
    void OnWatchAdsSkinOwned(const SkinConfig& skinCfg);
    bool CanShowSkinReminder() const;

    // The nine rewards of a chest room: the top reward first, then two larger and six smaller
    // diamond rewards.
    std::vector<BoxConfig> GetBoxRewards() const;
    // Takes the next opened chest's reward out of boxConfigs. The first three chests never yield
    // the top reward and chests four to six rarely do. None when the pool is empty.
    std::optional<BoxConfig> RandomBox();
    // A value drawn from a chance table; the first row's range when the chances fall short of
    // the roll, 0 for an empty table.
    int32_t GetRandomCfg(std::span<const ChanceRow> possibilityCfg) const;

    // Asks for the store review at the 2nd, 6th, 10th ... win of the run.
    bool ShowRate();
    // Registers the reminders after the first win of the run.
    void ShowNotification();

    // ---- Nothing calls these today; they stay part of the rules' interface.
    // Does nothing (meant for the level screen's start, which does not call it).
    void OnGameStart() {}
    // Answers multi unchanged.
    int32_t GetMulti(int32_t multi) const { return multi; }
    // Always true.
    bool IsLimitOffset() const { return true; }

    // Levels won in this run; not stored.
    int32_t successCount = 0;
    // Level 1 is never drawn as a random level.
    int32_t minRandomLevel = 2;
    // The open chest room's draw state, set up and advanced by the room itself.
    std::vector<BoxConfig> boxConfigs;
    int32_t unlockBoxCount = 0;
    int32_t currentKeyCount = 0;
    int32_t giftDiamonds = 0;
};

}  // namespace game
