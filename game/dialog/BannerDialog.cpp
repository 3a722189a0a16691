/*
 * Ties the banner to the dialog's lifetime; both hooks do nothing when there is no AdsManager.
 */
#include "game/dialog/BannerDialog.h"

#include "game/services/ads/AdsManager.h"

namespace game {

void BannerDialog::Awake() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerAd(BannerPlacement);
}

void BannerDialog::OnDestroy() {
    if (AdsManager* ads = AdsManager::Instance()) ads->RemoveBannerAd(BannerPlacement);
}

}  // namespace game
