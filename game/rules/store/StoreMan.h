#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/constants/Constant.h"
#include "game/core/constants/ItemType.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/data/config/BoxConfig.h"
#include "game/data/config/ItemConfig.h"
#include "game/data/config/SkinConfig.h"
#include "game/services/ads/IAdListener.h"

namespace game {

// Where rewards become the player's: it grants skins (owned and put on at once), pays chest and
// item rewards, fixes the skin store's two prices, and runs every rewarded video on behalf of the
// screens. It is the ad policy's one listener and turns the ad reports into one answer per
// request: watched to the reward, or not.
class StoreMan : public SceneSingleton<StoreMan>, public IAdListener {
    ENG_COMPONENT("StoreMan")
  public:
    static void Reflect(auto& /*t*/) {}

    using ResultAction = std::function<void(bool)>;
    using Callback = std::function<void()>;

    // Diamonds charged by the store's random unlock.
    static constexpr int32_t RandomCostDiamonds = 1000;
    // Seconds between a video closing and its judgement: the SDK may report "finished" late.
    static constexpr float JudgeDelay = 0.5f;
    // The picture of a video's default reward, under the game prefix.
    static constexpr const char* DiamondSprite = "UI/diamond_2";

    // Becomes the ad policy's listener. The reward pop-up and the notice that no video is ready
    // are dialogs, above the rules: they are reached through the run's hooks (GameHooks).
    void Init();

    // Shows a rewarded video and answers resultAction once (may be none). With no video ready
    // the player is told so and the answer is false at once. A request made while another is
    // pending takes its place; the replaced caller hears false then, so no button waits forever.
    // A video watched without a result action pays its diamonds as soon as it is judged; the
    // pop-up that follows only shows them.
    void CheckAndShowRewardVideo(const std::string& rewardName, ResultAction resultAction);
    // A video was started and its answer has not been given yet.
    bool IsVideoUnderWay() const { return videoUnderWay_; }

    // Grants a skin: owned, put on at once, reported.
    void ClaimSkin(const SkinConfig& skinCfg, ItemType itemType);
    void ClaimBoxReward(const BoxConfig& boxConfig);
    // Pays an item reward; diamonds doubled when d. A skin given as a trial (and not doubled)
    // starts its 12 hours.
    void ClaimItemReward(const ItemConfig& itemCfg, const std::string& rewardName, bool d, Callback callback);
    // Shows the reward pop-up and claims the item when it closes, however it closes.
    void PopupRewardItemDlg(const ItemConfig& itemCfg, const std::string& rewardName, Callback callback);
    void PopupDoubleItemDlg(const ItemConfig& itemCfg, const std::string& rewardName, Callback callback);

    int32_t GetRandomCostDiamonds() const { return RandomCostDiamonds; }
    // Diamonds for a rewarded video watched without a result callback.
    int32_t GetWatchAdsDiamonds() const { return Tavrin::Constant::WatchAdsDiamonds; }

    // ---- the ad policy's reports
    void OnRewardedVideoFinished(bool rewarded) override;
    void OnInterstitialAdEnd(const std::string& channelName) override;
    void OnShowVideoAdBegin() override;
    void OnShowVideoAdEnd() override;

    std::string rewardVideoName;
    ResultAction watchAdsAction;
    bool isRewarded = false;

  private:
    void JudgeVideo();
    void PayRewardedVideo();
    static void ShowRewardPopup(const std::string& spritePath, const std::string& text,
                                ResultAction endAction);

    bool videoUnderWay_ = false;
};

}  // namespace game
