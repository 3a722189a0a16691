#include "game/services/rating/RateManager.h"

#include "game/sdk/AndroidUtils.h"

namespace game {

bool RateManager::LaunchAppReview() {
    if (AndroidUtils* sdk = AndroidUtils::Instance()) sdk->LaunchAppReview();
    return true;
}

}  // namespace game
