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
    // Every call and every vibration is written to the log as a debug line (--sdk-log,
    // TAVRIN_SDK_LOG=1); off, the log keeps what matters: the game's own lines and the SDK's
    // warnings, ads and requests.
    bool logCalls = false;
    // Takes the place of the system's URL handler when set; answers whether the URL was opened.
    std::function<bool(const std::string& url)> openUrl;
};

}  // namespace plat
