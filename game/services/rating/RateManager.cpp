/*
 * Hands the review request to AndroidUtils and passes no outcome back.
 */
#include "game/services/rating/RateManager.h"

#include "game/sdk/AndroidUtils.h"

namespace game {

bool RateManager::LaunchAppReview() {
    AndroidUtils::Instance()->LaunchAppReview();
    return true;
}

}  // namespace game
