#pragma once
#include <string>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// E-mail, the system share sheet and the store page, through the native SDK.
class ShareManager : public SceneSingleton<ShareManager> {
    ENG_COMPONENT("ShareManager")
  public:
    static void Reflect(auto& /*t*/) {}

    void SendEmail(const std::string& address, const std::string& title, const std::string& body);
    void Share(const std::string& fileName, const std::string& message);
    void OpenMarket(const std::string& packageName);
};

}  // namespace game
