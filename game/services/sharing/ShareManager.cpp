/*
 * Forwards e-mail, share and store page requests to AndroidUtils, one call each, with the
 * arguments unchanged. Nothing is returned, so callers learn no outcome here.
 */
#include "game/services/sharing/ShareManager.h"

#include "game/sdk/AndroidUtils.h"

namespace game {

void ShareManager::SendEmail(const std::string& address, const std::string& title, const std::string& body) {
    AndroidUtils::Instance()->SendEmail(address, title, body);
}

void ShareManager::Share(const std::string& fileName, const std::string& message) {
    AndroidUtils::Instance()->SystemShare(fileName, message);
}

void ShareManager::OpenMarket(const std::string& packageName) {
    AndroidUtils::Instance()->OpenApplicationMarket(packageName);
}

}  // namespace game
