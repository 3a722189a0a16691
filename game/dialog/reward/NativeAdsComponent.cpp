/*
 * Keeps a native ad on screen while no dialog is over it. Dialog events from the dispatcher raise
 * and lower popedCount: an opening removes the ad, and a closing shows it again once the count is
 * back at zero. Awake shows the ad at once, and OnDestroy undoes both the listening and the ad.
 */
#include "game/dialog/reward/NativeAdsComponent.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/constants/AppConstant.h"
#include "game/services/ads/AdsManager.h"

namespace game {

void NativeAdsComponent::Awake() {
    if (TTEventDispatcher* bus = TTEventDispatcher::Instance()) {
        bus->AddEventListener(AppConstant::DialogClosed,
                              TTListenerSelector(this, &NativeAdsComponent::OnDialogClosed));
        bus->AddEventListener(AppConstant::DialogPoped,
                              TTListenerSelector(this, &NativeAdsComponent::OnDialogPoped));
        // Remembered so that OnDestroy unregisters from this same dispatcher, and skips that if it
        // is already gone.
        bus_.Reset(bus);
    }
    ShowAd();
}

void NativeAdsComponent::OnDestroy() {
    if (TTEventDispatcher* bus = bus_.Get()) {
        // The selectors are built again from the same object and methods as in Awake, to name the
        // same listeners.
        bus->RemoveEventListener(AppConstant::DialogClosed,
                                 TTListenerSelector(this, &NativeAdsComponent::OnDialogClosed));
        bus->RemoveEventListener(AppConstant::DialogPoped,
                                 TTListenerSelector(this, &NativeAdsComponent::OnDialogPoped));
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->RemoveNativeAd(Placement);
}

void NativeAdsComponent::OnDialogPoped(const TTEvent& /*e*/) {
    ++popedCount;
    eng::Log::Info("NativeAdsComponent dialog over the ad, open:" + std::to_string(popedCount));
    if (AdsManager* ads = AdsManager::Instance()) ads->RemoveNativeAd(Placement);
}

void NativeAdsComponent::OnDialogClosed(const TTEvent& /*e*/) {
    --popedCount;
    eng::Log::Info("NativeAdsComponent dialog closed, open:" + std::to_string(popedCount));
    // With two stacked dialogs the count runs 1, 2, 1, 0, and the ad returns only at the last
    // step.
    if (popedCount <= 0) ShowAd();
}

void NativeAdsComponent::ShowAd() const {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowNativeAd(Placement, 0.0f, static_cast<float>(offsetY));
}

}  // namespace game
