/*
 * Builds the not-enough-diamonds dialog, shows the amount a video pays and holds the caller's
 * action until closing. Awake asks for the banner and OnDestroy gives it back with the same
 * placement and owner, so the two calls must keep matching.
 */
#include "game/dialog/reward/LackDiamondsComponent.h"

#include <string>
#include <utility>

#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"

namespace game {

LackDiamondsComponent* LackDiamondsComponent::CreateAndPop(EndAction action) {
    LackDiamondsComponent* dialog = InstantiateView<LackDiamondsComponent>(ViewPath);
    // Without a view the action is dropped unrun, so a caller that waits for it must check for
    // null.
    if (!dialog) return nullptr;
    dialog->InitWith(std::move(action));
    dialog->Popup();
    return dialog;
}

void LackDiamondsComponent::Awake() {
    AdsManager::Instance()->ShowBannerForDialog(GetItemComponent::BannerPlacement, *this);
}

void LackDiamondsComponent::OnDestroy() {
    AdsManager::Instance()->RemoveBannerForDialog(GetItemComponent::BannerPlacement, *this);
}

void LackDiamondsComponent::InitWith(EndAction action) {
    AudioPlayer::Instance()->PlayEffectByKey("warning");
    eng::SetText(diamondText, "+" + std::to_string(AppsMan::Instance()->GetWatchAdsDiamonds()));
    endAction = std::move(action);
}

void LackDiamondsComponent::OkClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    // No answer wanted: a video watched without one pays its diamonds through the rules.
    AppsMan::Instance()->CheckAndShowRewardVideo(RewardName, nullptr);
}

void LackDiamondsComponent::CloseClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    Close();
}

// The action may destroy this dialog, so the base close runs only if the guard still finds it
// alive. Emptying endAction first keeps a second close from running it again.
void LackDiamondsComponent::Close() {
    const eng::Ref<LackDiamondsComponent> self(this);
    if (EndAction action = std::exchange(endAction, nullptr)) action();
    if (LackDiamondsComponent* live = self.Get()) live->DialogComponent::Close();
}

}  // namespace game
