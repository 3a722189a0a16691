#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/NativeSdk.h"

namespace plat {

struct DesktopSdkOptions {
    // Where the settings, remote values, analytics and reminders files live (created if missing).
    std::string dataDir;
    std::string bridgeClass = NativeSdk::DefaultBridgeClass;
    // Shows the ads; without one no ad is ever ready.
    std::shared_ptr<AdPresenter> presenter;
    // Store, share and e-mail requests are only logged (CI, headless runs).
    bool headless = false;
    // Takes the place of the system's URL handler when set; answers whether the URL was opened.
    std::function<bool(const std::string& url)> openUrl;
};

}  // namespace plat
