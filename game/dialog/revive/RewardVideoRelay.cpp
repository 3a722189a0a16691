/*
 * Ties one rewarded video to one callback. Show stores the request and registers the relay as ad
 * listener, a reward event latches rewarded_, and the end event unregisters the relay and answers
 * after JudgeDelay.
 */
#include "game/dialog/revive/RewardVideoRelay.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/services/ads/AdsManager.h"

namespace game {

bool RewardVideoRelay::Show(eng::SceneObject& owner, const std::string& rewardName, Answer answer) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardVideoReady()) return false;
    // The relay is reused per object, so a new Show replaces the name, answer and flag of the one
    // before.
    RewardVideoRelay* relay = owner.GetComponent<RewardVideoRelay>();
    if (!relay) relay = owner.AddComponent<RewardVideoRelay>();
    relay->rewardName_ = rewardName;
    relay->answer_ = std::move(answer);
    relay->rewarded_ = false;
    ads->SetAdListener(relay);
    eng::Log::Info("RewardVideoRelay show:" + rewardName);
    ads->ShowRewardVideoAd(Placement);
    return true;
}

void RewardVideoRelay::OnShowVideoAdEnd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ClearAdListener();
    // Unscaled: a dialog may have stopped the game clock.
    eng::Tweens::Sequence(*this)
        .AppendInterval(JudgeDelay)
        .AppendCallback([this] {
            eng::Log::Info("RewardVideoRelay " + rewardName_ + " rewarded:" + (rewarded_ ? "true" : "false"));
            // Taken out before the call, so a repeated end event finds no answer left to give.
            if (Answer answer = std::exchange(answer_, nullptr)) answer(rewarded_);
        })
        .SetUpdate(true);
}

void RewardVideoRelay::OnDestroy() {
    answer_ = nullptr;
}

}  // namespace game
