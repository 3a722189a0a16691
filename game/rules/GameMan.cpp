/*
 * Turns the end of a level, the remote A/B values and the reward rolls into changes of the player
 * record. A win raises the level counter and then draws the next random level, which
 * GetCurrentRandomLevel later reads back from the record and draws again if it is unusable. Remote
 * groups are copied into the record by FlushGroup, so GetGroup answers from there even while no
 * remote values are ready. RandomBox expects boxConfigs in the order GetBoxRewards builds, with
 * the top reward at index 0. ShowRate and ShowNotification test the win count that OnGameWin
 * raises, so they belong after it.
 */
#include "game/rules/GameMan.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/rules/levels/RandomLevelPool.h"
#include "game/rules/store/StoreMan.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/rating/RateManager.h"
#include "game/services/remote/RemoteConfigManager.h"

namespace game {

namespace {

void Track(const std::string& name, const TrackParams& parameters) {
    AnalyseManager::Instance()->TrackEvent(name, parameters, false);
}

std::string JoinIds(const std::vector<int32_t>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

// The remote key of each A/B test that follows remote configuration, in the order they are read.
constexpr std::pair<const char*, ABTestType> RemoteGroups[] = {
    {RemoteConfigManager::BoxGroupKey, ABTestType::Box},
    {RemoteConfigManager::AudioGroupKey, ABTestType::Audio},
    {RemoteConfigManager::SpeedGroupKey, ABTestType::Speed},
    {RemoteConfigManager::PayoutGroupKey, ABTestType::Payout},
};

// A group name goes into the player record, which is rewritten on every save: whatever the
// remote service answers, only a short name is let in.
bool IsGroupName(const std::string& value) {
    // The limit counts bytes, not characters, so a name with multi-byte characters reaches it
    // sooner.
    if (value.empty() || value.size() > GameMan::MaxGroupNameBytes) return false;
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, a byte from 0x80 up is negative and would pass for a control
        // character; the cast keeps non-ASCII names acceptable.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace

// The level is read before it is raised, so the event names the level just won. The draw comes
// last because CalculateRandomLevel compares the new level with the last authored one.
void GameMan::OnGameWin() {
    PlayerMan* player = PlayerMan::Instance();
    const int32_t counter = player->GetLevel();
    Track("LevelPass", {{"level", std::to_string(counter)}});
    successCount = Utils::SaturatingAdd(successCount, 1);
    player->SetLevel(Utils::SaturatingAdd(counter, 1));
    CalculateRandomLevel();
}

// The percentage is cut, not rounded, and is sent under a key that holds the level itself: losing
// level 12 at 0.379 sends "level-12" with "37". Neither the level nor the win count changes.
void GameMan::OnGameEnd(float progress) {
    const std::string level = std::to_string(PlayerMan::Instance()->GetLevel());
    const auto percent = static_cast<int32_t>(progress * 100.0f);
    Track("LevelFail", {{"level", level}, {"level-" + level, std::to_string(percent)}});
}

void GameMan::SkipLevel() {
    PlayerMan* player = PlayerMan::Instance();
    player->SetLevel(Utils::SaturatingAdd(player->GetLevel(), 1));
    CheckAndEnterGameScene();
}

void GameMan::CheckAndEnterGameScene() {
    if (eng::Scene* scene = GetSceneObject().GetScene())
        scene->LoadScene(AppConstant::ScenePrefix() + "GameScene");
}

// The history runs from oldest to newest. With 50 authored levels, reaching level 51 seeds it with
// 48, 49, 50; a draw of 7 makes it 48, 49, 50, 7, and dropping the front leaves 49, 50, 7 to be
// stored.
int32_t GameMan::CalculateRandomLevel() {
    PlayerMan* player = PlayerMan::Instance();
    const int32_t max = ConfigMan::Instance()->GetMaxLevel();
    // Widened to 64 bits so that adding 1 to the largest int32_t cannot overflow.
    if (static_cast<int64_t>(player->GetLevel()) == static_cast<int64_t>(max) + 1) {
        // The first random level must not be one the player has only just played.
        player->SetLastRandomLevelIds({max - 2, max - 1, max});
    }
    std::vector<int32_t> ids = player->player.lastRandomLevelIds;
    // In one step: a damaged record may hold a huge list.
    if (ids.size() > RecentRandomLevels)
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(RecentRandomLevels));

    const RandomLevelPool pool(minRandomLevel, max, ids);
    if (pool.IsEmpty()) {
        // Nothing above level 1 is authored: the last authored level is all there is to show.
        const int32_t fallback = std::max(max, 1);
        eng::Log::Warning("GameMan: no authored level from " + std::to_string(minRandomLevel) + " to " +
                          std::to_string(max) + " to draw; showing level " + std::to_string(fallback));
        // The history stays as it is, since nothing was drawn. A stored 1 counts as no level in
        // GetCurrentRandomLevel, so that case comes back here on each request.
        player->SetRandomLevel(fallback);
        return fallback;
    }
    const int32_t r = pool.Draw();
    ids.push_back(r);
    if (ids.size() > RecentRandomLevels) ids.erase(ids.begin());
    eng::Log::Info("lastRandomLevelIds:" + JoinIds(ids));
    // Moved only after the log line above has read the list.
    player->SetLastRandomLevelIds(std::move(ids));
    player->SetRandomLevel(r);
    return r;
}

int32_t GameMan::GetCurrentRandomLevel() {
    PlayerMan* player = PlayerMan::Instance();
    const int32_t stored = player->player.randomLevelId;
    if (stored <= 1) return CalculateRandomLevel();
    // An update that removes levels leaves a stored id without a template; it is drawn again.
    ConfigMan* config = ConfigMan::Instance();
    // While no level configs are loaded there is nothing to judge the stored id against, so it is
    // kept rather than replaced.
    if (!config->levelConfigs.empty() && stored > config->GetMaxLevel()) {
        eng::Log::Warning("GameMan: the stored random level " + std::to_string(stored) +
                          " is not an authored level; drawing another");
        return CalculateRandomLevel();
    }
    return stored;
}

// The callback holds a Ref and asks it for the object at the time of the call, so values that
// arrive after this GameMan is gone do nothing.
void GameMan::RegisterRemoteConfig() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    eng::Ref<GameMan> self(this);
    remote->SetRemoteConfigReceivedCallback([self] {
        if (GameMan* live = self.Get()) live->FlushGroup();
    });
    // Values may have been ready before the callback was set; if they are not, this call returns
    // without a change.
    FlushGroup();
}

void GameMan::FlushGroup() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    PlayerMan* player = PlayerMan::Instance();
    if (!remote->IsRemoteConfigReady()) return;
    for (const auto& [key, test] : RemoteGroups) {
        const std::string value = remote->GetRemoteConfig(key);
        if (!IsGroupName(value)) {
            // An empty value is passed over silently and the player keeps the present group. For a
            // rejected one only the length is logged, not the text.
            if (!value.empty())
                eng::Log::Warning(std::string("GameMan: ignored the remote value of \"") + key + "\" (" +
                                  std::to_string(value.size()) +
                                  " bytes): a group name is short text without control characters");
            continue;
        }
        // An unchanged group is not set again.
        if (value != player->GetGroup(test)) player->SetGroup(test, value);
    }
}

std::string GameMan::GetGroup(ABTestType type) const {
    return PlayerMan::Instance()->GetGroup(type);
}

std::optional<SkinConfig> GameMan::GetRandomSkinCfg(const std::vector<SkinConfig>& skinList,
                                                    ItemType itemType) const {
    PlayerMan* player = PlayerMan::Instance();
    // Pointers into skinList spare copying each config; they are used only during this call, and
    // the answer is a copy.
    std::vector<const SkinConfig*> locked;
    for (const SkinConfig& skin : skinList) {
        if (!player->HasSkin(skin.id, itemType)) locked.push_back(&skin);
    }
    if (locked.empty()) return std::nullopt;
    return *locked[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(locked.size())))];
}

bool GameMan::IsSkinAllUnlocked(const std::vector<SkinConfig>& skinList, ItemType itemType) const {
    PlayerMan* player = PlayerMan::Instance();
    return std::all_of(skinList.begin(), skinList.end(),
                       [&](const SkinConfig& skin) { return player->HasSkin(skin.id, itemType); });
}

// A waiting id of 0 means none is chosen. An owned skin has its progress and id cleared before a
// new one is drawn, so when nothing is left to draw the record already holds 0; an unowned one is
// answered as it is, with its progress kept.
int32_t GameMan::GetOrGenerateSkinId() {
    PlayerMan* player = PlayerMan::Instance();
    ConfigMan* config = ConfigMan::Instance();
    const int32_t id = player->player.waitSkinId;
    if (player->HasSkin(id, ItemType::SKIN)) {
        player->SetSkinPercent(0.0f);
        player->SetWaitSkinId(0);
    } else if (id != 0) {
        return id;
    }
    const std::optional<SkinConfig> cfg = GetRandomSkinCfg(config->skinConfigs, ItemType::SKIN);
    if (!cfg) return 0;
    player->SetWaitSkinId(cfg->id);
    return cfg->id;
}

void GameMan::OnRandomSkinOwned(const SkinConfig& skinCfg, ItemType itemType) {
    PlayerMan* player = PlayerMan::Instance();
    StoreMan* store = StoreMan::Instance();
    // The skin and its price are one purchase: saved apart, a kill between them gave a free skin.
    player->SaveTogether([&] {
        player->SetClaimedSkin(skinCfg.id, itemType);
        player->SetCurrentSkinId(skinCfg.id, itemType, true);
        player->AddDiamonds(-store->GetRandomCostDiamonds(), "random_skin", "skin", 1, true);
        Track("RandomGetSkin", {{"skinId", std::to_string(skinCfg.id)}});
        player->AddRandomSkinCount();
    });
    eng::Log::Info("GameMan random skin " + std::to_string(skinCfg.id) + " bought for " +
                   std::to_string(store->GetRandomCostDiamonds()) + " diamonds");
}

// Unlike the paid unlock, this takes no diamonds and leaves the random skin count alone.
void GameMan::OnWatchAdsSkinOwned(const SkinConfig& skinCfg) {
    PlayerMan* player = PlayerMan::Instance();
    player->SetClaimedSkin(skinCfg.id, ItemType::SKIN);
    player->SetCurrentSkinId(skinCfg.id, ItemType::SKIN, true);
    Track("WatchGetSkin", {{"skinId", std::to_string(skinCfg.id)}});
}

// Until the player has been guided the reminder shows whatever the balance; after that the
// diamonds must cover the cost.
bool GameMan::CanShowSkinReminder() const {
    PlayerMan* player = PlayerMan::Instance();
    return !player->player.skinGuided || player->GetDiamonds() >= StoreMan::RandomCostDiamonds;
}

std::vector<BoxConfig> GameMan::GetBoxRewards() const {
    std::vector<BoxConfig> rewards;
    ConfigMan* config = ConfigMan::Instance();

    // 51 chances in 100 for a decoration skin.
    const ItemType kind = eng::Random::Range(0, 100) <= 50 ? ItemType::EGG_SKIN : ItemType::SKIN;
    BoxConfig top;
    // Only the kind rolled above is searched: if all its skins are owned, the reward becomes
    // diamonds even when the other kind still has locked ones.
    top.skinConfig = GetRandomSkinCfg(config->GetSkinListByType(kind), kind);
    if (top.skinConfig) {
        top.type = kind;
        top.count = 1;
    } else {
        top.type = ItemType::DIAMOND;
        top.count = AllOwnedBoxDiamonds;
    }
    rewards.push_back(std::move(top));

    auto diamonds = [&rewards](int count, int lowest, int highestExclusive) {
        for (int i = 0; i < count; ++i) {
            BoxConfig reward;
            reward.type = ItemType::DIAMOND;
            reward.count = eng::Random::Range(lowest, highestExclusive);
            rewards.push_back(std::move(reward));
        }
    };
    // The upper bound is exclusive: these two give 20 to 29 diamonds each, the six below 10 to 14.
    diamonds(2, 20, 30);
    diamonds(6, 10, 15);
    return rewards;
}

std::optional<BoxConfig> GameMan::RandomBox() {
    const int n = static_cast<int>(boxConfigs.size());
    if (n == 0) {
        eng::Log::Error("GameMan: a chest was opened with no reward left in the room");
        return std::nullopt;
    }
    int i = eng::Random::Range(0, n);
    if (unlockBoxCount < 3) {
        // With only the top reward left there is nothing else to give, so it is given.
        i = n > 1 ? eng::Random::Range(1, n) : 0;
    } else if (unlockBoxCount <= 5 && i == 0) {
        // The second roll covers the whole pool and may land on the top reward again. For the
        // fourth chest, with six rewards left, the top one comes up with 1/6 * (0.2 + 0.8 * 1/6),
        // about 5.6 percent.
        if (eng::Random::Range(0, 100) < 80) i = eng::Random::Range(0, n);
    }
    BoxConfig reward = std::move(boxConfigs[static_cast<size_t>(i)]);
    // Erasing keeps the order of the rest, so a top reward still in the pool stays at index 0.
    boxConfigs.erase(boxConfigs.begin() + i);
    return reward;
}

// Adds up the chances until the sum passes a roll of 0 to 99. With rows {1, 5, 70} and {6, 10,
// 30}, a roll of 69 picks from 1 to 5 and a roll of 70 from 6 to 10. The + 1 makes the highest
// value of a row drawable.
int32_t GameMan::GetRandomCfg(std::span<const ChanceRow> possibilityCfg) const {
    if (possibilityCfg.empty()) {
        eng::Log::Error("GameMan: a value was drawn from an empty chance table");
        return 0;
    }
    const int r = eng::Random::Range(0, 100);
    int sum = 0;
    for (const ChanceRow& row : possibilityCfg) {
        sum += row[2];
        if (sum > r) return eng::Random::Range(row[0], row[1] + 1);
    }
    return eng::Random::Range(possibilityCfg.front()[0], possibilityCfg.front()[1] + 1);
}

// Answers false without asking on the other wins: the 5th leaves 1 after division by 4, the 6th
// leaves 2 and asks.
bool GameMan::ShowRate() {
    if (successCount < 1 || successCount % 4 != 2) return false;
    return RateManager::Instance()->LaunchAppReview();
}

void GameMan::ShowNotification() {
    if (successCount != 1) return;
    NotificationManager::Instance()->RegisterNotification();
}

}  // namespace game
