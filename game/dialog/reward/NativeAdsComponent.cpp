/*
 * Keeps one native ad in step with the dialogs above its screen. Awake subscribes to the open and
 * close events and asks for the ad; the two handlers share popedCount to decide when it goes and
 * returns.
 */
#include "game/dialog/reward/NativeAdsComponent.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/constants/AppConstant.h"
#include "game/services/ads/AdsManager.h"

namespace game {

void NativeAdsComponent::Awake() {
    dialogClosed_ = EventSubscription(AppConstant::DialogClosed, this, &NativeAdsComponent::OnDialogClosed);
    dialogPoped_ = EventSubscription(AppConstant::DialogPoped, this, &NativeAdsComponent::OnDialogPoped);
    ShowAd();
}

void NativeAdsComponent::OnDestroy() {
    AdsManager::Instance()->RemoveNativeAd(Placement);
}

void NativeAdsComponent::OnDialogPoped(const TTEvent& /*e*/) {
    ++popedCount;
    eng::Log::Info("NativeAdsComponent dialog over the ad, open:" + std::to_string(popedCount));
    AdsManager::Instance()->RemoveNativeAd(Placement);
}

void NativeAdsComponent::OnDialogClosed(const TTEvent& /*e*/) {
    --popedCount;
    eng::Log::Info("NativeAdsComponent dialog closed, open:" + std::to_string(popedCount));
    // With two dialogs open the count is 2; closing one leaves 1 and the ad stays away, closing
    // the other gives 0 and asks for it again.
    if (popedCount <= 0) ShowAd();
}

void NativeAdsComponent::ShowAd() const {
    AdsManager::Instance()->ShowNativeAd(Placement, 0.0f, static_cast<float>(offsetY));
}

}  // namespace game
