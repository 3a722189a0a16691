/*
 * Holds the player record in memory, answers questions about it and saves its changes. InitData
 * has to run first, because the other methods work on the player field directly and a later load
 * would replace what they did. A typical setter changes the field and calls FlushToStorage, which
 * writes the whole record, or only marks a save as waiting while SaveTogether runs. Where a change
 * is announced, the event goes out after the field is set and the save requested, so listeners
 * read the new value. Analytics, sound and vibration go through GameHooks, and a hook that is not
 * set is passed over.
 */
#include "game/data/player/PlayerMan.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/EnumNames.h"
#include "game/core/Utils.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/data/backup/StoredRecord.h"
#include "game/data/config/SkinCatalog.h"
#include "game/data/player/PlayerInfoJson.h"

namespace game {

void PlayerMan::Track(const std::string& name, const GameHooks::EventParams& parameters, bool ignorePrefix) {
    if (const GameHooks& hooks = GameHooks::Current(); hooks.trackEvent) {
        hooks.trackEvent(name, parameters, ignorePrefix);
    } else {
        eng::Log::Warning("PlayerMan: no analytics tracker; \"" + name + "\" not reported");
    }
}

void PlayerMan::Dispatch(const char* eventName) {
    TTEventDispatcher::Instance()->DispatchEvent(eventName);
}

void PlayerMan::InitData() {
    if (inited) return;
    // Set before loading, so the load is tried once per run whatever its outcome.
    inited = true;
    const StoredRecord stored(PLAYER_KEY, "PlayerMan", "player record");
    StoredRecord::Result<PlayerInfoJson::Loaded> result = stored.Load(&PlayerInfoJson::FromText);
    // The default record is not written here; it reaches storage with the first change that saves.
    // The Memory event is sent only when nothing was stored, not when a stored record could not be
    // read.
    if (!result.loaded) {
        player = PlayerInfo::CreateDefault();
        if (result.source == StoredRecord::Source::Nothing)
            Track("Memory", {{"memory", std::to_string(Utils::TotalMemoryMb())}}, true);
        return;
    }
    // Only info is moved out, so the flag beside it is still valid for FixPlayer on the next line.
    // What FixPlayer changes is likewise stored with the next save.
    player = std::move(result.loaded->info);
    player.FixPlayer(result.loaded->currentSkinMapStored);
}

void PlayerMan::FlushToStorage() {
    // However many saves are asked for while held, they leave one flag and so lead to one write.
    if (heldSaves_ > 0) {
        saveWaiting_ = true;
        return;
    }
    WriteRecord();
}

// A failed write is logged and not retried. The change stays in memory, and since every save
// writes the full record, the next one that succeeds includes it.
void PlayerMan::WriteRecord() {
    if (!eng::Prefs::SetString(PLAYER_KEY, PlayerInfoJson::ToText(player))) {
        eng::Log::Error("PlayerMan: the player record could not be saved");
    }
}

// With one call inside another the count goes 1, 2, then back to 1 when the inner one ends, which
// returns with saveWaiting_ still set; the outer one brings it to 0 and writes. Changes show in
// memory at once, and only the write is delayed.
void PlayerMan::SaveTogether(const std::function<void()>& changes) {
    ++heldSaves_;
    if (changes) changes();
    if (--heldSaves_ > 0 || !saveWaiting_) return;
    saveWaiting_ = false;
    WriteRecord();
}

void PlayerMan::SetLevel(int32_t level) {
    if (level <= player.level) return;
    player.level = level;
    FlushToStorage();
}

// Unlike SetLevel, this can lower the level and saves even when nothing changed. A level below 1
// is kept for this run but reads as 1 at the next load.
void PlayerMan::ForceSetLevel(int32_t level) {
    player.level = level;
    FlushToStorage();
}

// Sound, vibration and the check for a reason apply to gains only; spending is silent. A gain
// without a reason is logged and still credited.
void PlayerMan::AddDiamonds(int32_t diamonds, const std::string& reason, const std::string& /*buyItemName*/,
                            int32_t /*buyItemCount*/, bool hasAudio) {
    if (diamonds > 0) {
        if (reason.empty()) eng::Log::Error("error addDiamonds unknown reason:" + reason);
        if (hasAudio) {
            const GameHooks& hooks = GameHooks::Current();
            if (hooks.playEffectByKey) hooks.playEffectByKey("add_diamonds", false, 1.0f, 1.0f);
            if (hooks.vibrateShort) hooks.vibrateShort();
        }
    }
    player.diamonds = Utils::SaturatingAdd(player.diamonds, diamonds);
    FlushToStorage();
    // Carries the new balance and the requested change: 20 diamonds plus 50 sends 70 and 50.
    // Inside SaveTogether it goes out before the record is written.
    TTEventDispatcher::Instance()->DispatchEvent(Tavrin::Constant::UpdateDiamonds,
                                                 std::make_shared<DiamondsUpdate>(player.diamonds, diamonds));
}

// Uses find rather than [], so that asking never adds an entry. An id marked false counts as not
// owned.
bool PlayerMan::HasSkin(int32_t id, ItemType itemType) const {
    auto kind = player.allSkinMap.find(itemType);
    if (kind == player.allSkinMap.end()) return false;
    auto skin = kind->second.find(id);
    return skin != kind->second.end() && skin->second;
}

int32_t PlayerMan::GetCurrentSkinId(ItemType itemType) const {
    auto it = player.currentSkinMap.find(itemType);
    if (it != player.currentSkinMap.end()) return it->second;
    eng::Log::Error(std::string("PlayerMan: no chosen skin of kind ") + eng::EnumName(itemType));
    return 0;
}

void PlayerMan::SetCurrentSkinId(int32_t id, ItemType itemType, bool notify) {
    auto it = player.currentSkinMap.find(itemType);
    // Choosing the skin already chosen neither saves nor notifies. Whether the player owns the
    // skin is not checked here.
    if (it != player.currentSkinMap.end() && it->second == id) return;
    player.currentSkinMap[itemType] = id;
    FlushToStorage();
    if (notify) Dispatch(SkinCatalog::Of(itemType).changedEvent);
}

void PlayerMan::SetClaimedSkin(int32_t id, ItemType itemType) {
    auto& owned = player.allSkinMap[itemType];
    owned[id] = true;
    // The count is the size of the map, which includes ids marked false: claiming 3 when the map
    // holds 1 as true and 2 as false reports 3.
    Track(std::string("OwnedSkin") + eng::EnumName(itemType), {{"count", std::to_string(owned.size())}},
          false);
    FlushToStorage();
}

// The chosen skin is not touched, even when it is the one removed.
void PlayerMan::RemoveClaimedSkin(int32_t id, ItemType itemType) {
    player.allSkinMap[itemType][id] = false;
    FlushToStorage();
}

// Stores the end of the trial, not its start, so calling again restarts the full period from now.
// Ownership is separate and set by SetClaimedSkin.
void PlayerMan::SetSkinTime(ItemType itemType, int32_t skinId) {
    player.skinTimeMap[itemType][skinId] = Utils::GetCurrentTime() + TrialMillis;
    FlushToStorage();
}

int64_t PlayerMan::GetSkinTime(ItemType itemType, int32_t skinId) const {
    auto kind = player.skinTimeMap.find(itemType);
    if (kind == player.skinTimeMap.end()) return 0;
    auto trial = kind->second.find(skinId);
    return trial == kind->second.end() ? 0 : trial->second;
}

// A trial is over at the very millisecond it ends, as the difference is then 0. Nothing is removed
// here; ClearExperienceSkin does that.
bool PlayerMan::IsExperienceSkin(ItemType itemType, int32_t skinId) const {
    auto kind = player.skinTimeMap.find(itemType);
    if (kind == player.skinTimeMap.end()) return false;
    auto trial = kind->second.find(skinId);
    return trial != kind->second.end() && trial->second - Utils::GetCurrentTime() > 0;
}

// Erasing the end time does not save by itself: RemoveClaimedSkin saves afterwards, so both
// changes go out in one write.
void PlayerMan::ClearExperienceSkin(ItemType itemType, int32_t skinId) {
    if (auto kind = player.skinTimeMap.find(itemType); kind != player.skinTimeMap.end())
        kind->second.erase(skinId);
    RemoveClaimedSkin(skinId, itemType);
}

void PlayerMan::SetRated() {
    player.rated = true;
    FlushToStorage();
}

void PlayerMan::SetGuided(bool guided) {
    player.guided = guided;
    FlushToStorage();
}

void PlayerMan::AddInterstitialAdCount() {
    player.interstitialAdCount = Utils::SaturatingAdd(player.interstitialAdCount, 1);
    FlushToStorage();
}

void PlayerMan::AddRewardedAdCount() {
    player.rewardedAdCount = Utils::SaturatingAdd(player.rewardedAdCount, 1);
    FlushToStorage();
}

void PlayerMan::AddRandomSkinCount() {
    player.randomSkinCount = Utils::SaturatingAdd(player.randomSkinCount, 1);
    FlushToStorage();
}

void PlayerMan::AddItem(ItemType type, int32_t count) {
    // The lookup creates a missing item with count 0, so a first gain of 2 gives 2.
    player.itemMap[type] = Utils::SaturatingAdd(player.itemMap[type], count);
    FlushToStorage();
    Dispatch(Tavrin::Constant::UpdateItem);
}

void PlayerMan::SetItem(ItemType type, int32_t count) {
    player.itemMap[type] = count;
    FlushToStorage();
    Dispatch(Tavrin::Constant::UpdateItem);
}

void PlayerMan::AddKeyCollectedLevel(int32_t level) {
    player.keyCollectedMap[level] = true;
}

bool PlayerMan::IsKeyColledted(int32_t level) const {
    auto it = player.keyCollectedMap.find(level);
    return it != player.keyCollectedMap.end() && it->second;
}

void PlayerMan::AddCurrentKeyCount() {
    SetCurrentKeyCount(Utils::SaturatingAdd(player.currentKeyCount, 1));
}

void PlayerMan::SetCurrentKeyCount(int32_t count) {
    // Only the upper end is limited: a count of 5 is stored as 3, and adding a key at 3 leaves 3.
    player.currentKeyCount = std::min(count, MaxKeyCount);
    FlushToStorage();
}

void PlayerMan::ReduceCurrentKeyCount() {
    player.currentKeyCount = Utils::SaturatingAdd(player.currentKeyCount, -1);
    FlushToStorage();
}

// Counts full days elapsed since createDt rather than calendar dates: 23 hours later gives 0 + 1 =
// 1, and 25 hours later gives 2.
int64_t PlayerMan::GetRegisterDay() const {
    return (Utils::GetCurrentTime() - player.createDt) / Utils::MillisPerDay + 1;
}

int32_t PlayerMan::CurrentDay() const {
    return Utils::GetDayByTs(Utils::GetCurrentTime());
}

// With lastLoginDay 10 and a count of 4, a claimed call on day 11 gives 5; a second call that day
// leaves 5, because lastLoginDay is by then 11. An unclaimed call also moves lastLoginDay, so a
// claimed one later the same day adds nothing.
int32_t PlayerMan::CheckConsecutiveLoginDay(bool claimed) {
    const int32_t today = CurrentDay();
    if (today < player.lastLoginDay) {
        eng::Log::Error(
            "consecutive login day error, today is smaller than lastLoginDay, maybe you have adjust the "
            "time.");
    } else if (today != player.lastLoginDay && claimed) {
        player.consecutiveLoginDays = Utils::SaturatingAdd(player.consecutiveLoginDays, 1);
    }
    // Follows a clock that was set back too, so the error above is not logged again on each later
    // call.
    player.lastLoginDay = today;
    // Loading does not check the range of this count, so a stored 0 or negative one is raised to 1
    // here.
    if (player.consecutiveLoginDays <= 0) player.consecutiveLoginDays = 1;
    eng::Log::Info("player.consecutiveLoginDays:" + std::to_string(player.consecutiveLoginDays));
    FlushToStorage();
    return player.consecutiveLoginDays;
}

// Also raises the login count by one, and a single write stores both.
void PlayerMan::SetLastClaimDailyBonusDay(int32_t day) {
    player.lastClaimDailyBonusDay = day;
    player.consecutiveLoginDays = Utils::SaturatingAdd(player.consecutiveLoginDays, 1);
    FlushToStorage();
}

void PlayerMan::SetMysteryBoxProgress(int32_t progress) {
    player.mysteryBoxProgress = progress;
    FlushToStorage();
}

void PlayerMan::ResetMysteryBoxProgress() {
    SetMysteryBoxProgress(0);
}

void PlayerMan::AddUpgradeCount(UpgradeType type) {
    player.upgradeCountMap[type] = Utils::SaturatingAdd(player.upgradeCountMap[type], 1);
}

int32_t PlayerMan::GetUpgradeCount(UpgradeType type) const {
    auto it = player.upgradeCountMap.find(type);
    return it == player.upgradeCountMap.end() ? 0 : it->second;
}

void PlayerMan::SetClickedSkin() {
    player.clickedSkin = true;
    FlushToStorage();
}

// Stored as given; a value outside 0 to 1 is brought into range only when the record is next
// loaded.
void PlayerMan::SetSkinPercent(float percent) {
    player.skinPercent = percent;
    FlushToStorage();
}

void PlayerMan::SetWaitSkinId(int32_t skinId) {
    player.waitSkinId = skinId;
    FlushToStorage();
}

std::string PlayerMan::GetGroup(ABTestType type) const {
    auto it = player.abTestGroup.find(type);
    return it == player.abTestGroup.end() ? "a" : it->second;
}

void PlayerMan::SetGroup(ABTestType type, const std::string& group) {
    if (group.empty()) return;
    player.abTestGroup[type] = group;
    FlushToStorage();
}

void PlayerMan::SetRandomLevel(int32_t id) {
    player.randomLevelId = id;
    FlushToStorage();
}

// Replaces the whole list, so the caller does any trimming and keeps the oldest id first.
void PlayerMan::SetLastRandomLevelIds(std::vector<int32_t> ids) {
    player.lastRandomLevelIds = std::move(ids);
    FlushToStorage();
}

}  // namespace game
