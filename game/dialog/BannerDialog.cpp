#include "game/dialog/BannerDialog.h"

#include "game/services/ads/AdsManager.h"

namespace game {

void BannerDialog::Awake() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBannerForDialog(BannerPlacement, *this);
}

void BannerDialog::OnDestroy() {
    if (AdsManager* ads = AdsManager::Instance()) ads->RemoveBannerForDialog(BannerPlacement, *this);
}

}  // namespace game
