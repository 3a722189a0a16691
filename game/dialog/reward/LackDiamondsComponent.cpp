#include "game/dialog/reward/LackDiamondsComponent.h"

#include <string>
#include <utility>

#include "game/audio/AudioPlayer.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"

namespace game {
namespace {

void PlayEffect(const std::string& key) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayEffectByKey(key);
}

}  // namespace

LackDiamondsComponent* LackDiamondsComponent::CreateAndPop(EndAction action) {
    LackDiamondsComponent* dialog = InstantiateView<LackDiamondsComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWith(std::move(action));
    dialog->Popup();
    return dialog;
}

void LackDiamondsComponent::Awake() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBannerForDialog(GetItemComponent::BannerPlacement, *this);
}

void LackDiamondsComponent::OnDestroy() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->RemoveBannerForDialog(GetItemComponent::BannerPlacement, *this);
}

void LackDiamondsComponent::InitWith(EndAction action) {
    PlayEffect("warning");
    const AppsMan* apps = AppsMan::Instance();
    if (eng::Label* label = diamondText.Get())
        label->text = "+" + std::to_string(apps ? apps->GetWatchAdsDiamonds() : 0);
    endAction = std::move(action);
}

void LackDiamondsComponent::OkClicked() {
    PlayEffect("button");
    // No answer wanted: a video watched without one pays its diamonds through the rules.
    if (AppsMan* apps = AppsMan::Instance()) apps->CheckAndShowRewardVideo(RewardName, nullptr);
}

void LackDiamondsComponent::CloseClicked() {
    PlayEffect("button");
    Close();
}

void LackDiamondsComponent::Close() {
    const eng::Ref<LackDiamondsComponent> self(this);
    if (EndAction action = std::exchange(endAction, nullptr)) action();
    if (LackDiamondsComponent* live = self.Get()) live->DialogComponent::Close();
}

}  // namespace game
