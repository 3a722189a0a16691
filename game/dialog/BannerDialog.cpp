#include "game/dialog/BannerDialog.h"

#include "game/services/ads/AdsManager.h"

namespace game {

void BannerDialog::Awake() {
    AdsManager::Instance()->ShowBannerForDialog(BannerPlacement, *this);
}

void BannerDialog::OnDestroy() {
    AdsManager::Instance()->RemoveBannerForDialog(BannerPlacement, *this);
}

}  // namespace game
