/*
 * Carries one rewarded video from request to answer and writes rewards into PlayerMan. A request
 * leaves its name and action in the object; the ad reports then set isRewarded and, once the video
 * closes, schedule JudgeVideo, which either answers false or goes on to PayRewardedVideo. The
 * claim methods stand apart from that path and pay at once, while the item pop-up pays when it
 * ends. Init has to run before the first request, because the reports arrive through the listener
 * it sets.
 */
#include "game/rules/store/StoreMan.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/EnumNames.h"
#include "engine/tween/Tweens.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"

namespace game {

void StoreMan::Init() {
    AdsManager::Instance()->SetAdListener(this);
}

void StoreMan::CheckAndShowRewardVideo(const std::string& rewardName, ResultAction resultAction) {
    rewardVideoName = rewardName;
    AdsManager* ads = AdsManager::Instance();
    if (ads->IsRewardVideoReady()) {
        // The caller of a request still pending is told no now rather than never.
        if (ResultAction replaced = std::exchange(watchAdsAction, std::move(resultAction))) {
            eng::Log::Info("StoreMan rewarded video request replaced by " + rewardName);
            // The new action is already stored when the old caller hears false, so whatever that
            // caller does here cannot be overwritten by this request.
            replaced(false);
        }
        eng::Log::Info("StoreMan CheckAndShowRewardVideo " + rewardName);
        // Raised before the show call, so a report arriving inside that call already finds the
        // video under way.
        videoUnderWay_ = true;
        ads->ShowRewardVideoAd(GetSceneObject().Name());
        return;
    }
    eng::Log::Info("StoreMan CheckAndShowRewardVideo " + rewardName + " not ready");
    // A button that does nothing visible looks broken: the player hears why.
    if (const auto& notice = GameHooks::Current().noVideoNotice) notice(rewardName);
    // Only the new caller is answered on this path; an action still pending in watchAdsAction
    // stays there for its own video.
    if (resultAction) resultAction(false);
}

void StoreMan::OnRewardedVideoFinished(bool rewarded) {
    eng::Log::Info(std::string("OnRewardedVideoFinished:") + (rewarded ? "True" : "False"));
    // Only noted here, so the report may come before the close or shortly after it: a video closed
    // at 10.0 s and reported at 10.3 s still counts when it is judged at 10.5 s.
    isRewarded = rewarded;
}

void StoreMan::OnInterstitialAdEnd(const std::string& /*channelName*/) {}

void StoreMan::OnShowVideoAdBegin() {
    eng::Log::Info("OnShowVideoAdBegin");
    // Clears what an earlier video left behind, or a video closed early could be paid on the old
    // result.
    isRewarded = false;
}

void StoreMan::OnShowVideoAdEnd() {
    eng::Log::Info("OnShowVideoAdEnd");
    // On the unscaled clock: a screen may have stopped the game's time around the video.
    eng::Tweens::Sequence(*this)
        .AppendInterval(JudgeDelay)
        .AppendCallback([self = eng::Ref<StoreMan>(this)] {
            if (StoreMan* store = self.Get()) store->JudgeVideo();
        })
        .SetUpdate(true);
}

void StoreMan::JudgeVideo() {
    // Lowered before any action runs, so an action that asks IsVideoUnderWay hears that this video
    // is over.
    videoUnderWay_ = false;
    if (isRewarded) {
        PayRewardedVideo();
        return;
    }
    eng::Log::Info("StoreMan video " + rewardVideoName + " not rewarded");
    // The member is emptied before the call, so an action that requests another video can store
    // its own without losing it afterwards.
    if (ResultAction action = std::exchange(watchAdsAction, nullptr)) action(false);
}

void StoreMan::PayRewardedVideo() {
    // Cleared first: the pay-out of one video must not be judged twice.
    isRewarded = false;
    const TrackParams parameters{{"name", rewardVideoName}, {"game", AppConstant::CurrentGameName()}};
    AnalyseManager::Instance()->TrackEvent("WatchRVSource", parameters, false);
    AnalyseManager::Instance()->TrackEvent("WatchRVSource", parameters, true);
    PlayerMan::Instance()->AddRewardedAdCount();
    eng::Log::Info("StoreMan video " + rewardVideoName + " rewarded");
    // A caller with an action decides the reward itself; the default diamonds below are only for a
    // request made without one.
    if (ResultAction action = std::exchange(watchAdsAction, nullptr)) {
        action(true);
        return;
    }
    // Paid and saved now: the video is already counted as rewarded, so an app killed while the
    // pop-up is up must not lose what it paid for.
    const int32_t diamonds = GetWatchAdsDiamonds();
    PlayerMan::Instance()->AddDiamonds(diamonds, "reward_video_" + rewardVideoName, "none", 0, true);
    eng::Log::Info("StoreMan video " + rewardVideoName + " paid " + std::to_string(diamonds) + " diamonds");
    ShowRewardPopup(AppConstant::GamePrefix() + DiamondSprite, "+" + std::to_string(diamonds), nullptr);
}

void StoreMan::ClaimSkin(const SkinConfig& skinCfg, ItemType itemType) {
    PlayerMan* player = PlayerMan::Instance();
    player->SetClaimedSkin(skinCfg.id, itemType);
    player->SetCurrentSkinId(skinCfg.id, itemType, true);
    AnalyseManager::Instance()->TrackEvent("ClaimSkin" + std::string(eng::EnumName(itemType)),
                                           {{"skinId", std::to_string(skinCfg.id)}}, false);
}

void StoreMan::ClaimBoxReward(const BoxConfig& boxConfig) {
    switch (boxConfig.type) {
        case ItemType::DIAMOND:
            PlayerMan::Instance()->AddDiamonds(boxConfig.count, "box_reward", "", 0, true);
            break;
        case ItemType::SKIN:
        case ItemType::EGG_SKIN:
            // A skin reward without a skinConfig grants nothing, and the chest still counts as
            // handled.
            if (boxConfig.skinConfig) ClaimSkin(*boxConfig.skinConfig, boxConfig.type);
            break;
        default:
            break;
    }
}

void StoreMan::ClaimItemReward(const ItemConfig& itemCfg, const std::string& rewardName, bool d,
                               Callback callback) {
    PlayerMan* player = PlayerMan::Instance();
    if (itemCfg.type == ItemType::SKIN || itemCfg.type == ItemType::EGG_SKIN) {
        if (itemCfg.skinConfig) {
            ClaimSkin(*itemCfg.skinConfig, itemCfg.type);
            if (itemCfg.experienceSkin && !d) player->SetSkinTime(itemCfg.type, itemCfg.skinConfig->id);
        }
    } else if (itemCfg.type == ItemType::DIAMOND) {
        // A count of 50 pays 100 when d is set and 50 otherwise.
        player->AddDiamonds(d ? itemCfg.count * 2 : itemCfg.count, rewardName, "", 0, true);
    }
    // Runs even when nothing was granted, such as for a skin without a config, so the caller can
    // always move on.
    if (callback) callback();
}

void StoreMan::PopupRewardItemDlg(const ItemConfig& itemCfg, const std::string& rewardName,
                                  Callback callback) {
    ShowRewardPopup(itemCfg.GetSprite(), "+" + std::to_string(itemCfg.count),
                    [itemCfg, rewardName, callback = std::move(callback)](bool) {
                        // The item and name are captured by value because the pop-up may end long
                        // after the caller's references are gone.
                        StoreMan::Instance()->ClaimItemReward(itemCfg, rewardName, false, callback);
                    });
}

void StoreMan::PopupDoubleItemDlg(const ItemConfig& itemCfg, const std::string& rewardName,
                                  Callback callback) {
    PopupRewardItemDlg(itemCfg, rewardName, std::move(callback));
}

void StoreMan::ShowRewardPopup(const std::string& spritePath, const std::string& text,
                               ResultAction endAction) {
    if (const auto& popup = GameHooks::Current().rewardPopup) {
        popup(spritePath, text, std::move(endAction));
        return;
    }
    // Without a pop-up the reward is still the player's.
    eng::Log::Warning("StoreMan: no reward pop-up installed; " + text + " goes without one");
    // Runs before this method returns, so an item reward is claimed at once when there is no
    // pop-up.
    if (endAction) endAction(false);
}

}  // namespace game
