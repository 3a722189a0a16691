#include "game/services/sharing/ShareManager.h"

#include "game/sdk/AndroidUtils.h"

namespace game {

void ShareManager::SendEmail(const std::string& address, const std::string& title, const std::string& body) {
    if (AndroidUtils* sdk = AndroidUtils::Instance()) sdk->SendEmail(address, title, body);
}

void ShareManager::Share(const std::string& fileName, const std::string& message) {
    if (AndroidUtils* sdk = AndroidUtils::Instance()) sdk->SystemShare(fileName, message);
}

void ShareManager::OpenMarket(const std::string& packageName) {
    if (AndroidUtils* sdk = AndroidUtils::Instance()) sdk->OpenApplicationMarket(packageName);
}

}  // namespace game
