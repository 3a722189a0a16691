#pragma once
#include <memory>

#include "platform/sdk/DesktopSdk.h"

namespace eng {
class Engine;
}

namespace plat {

// The native SDK of the game in a browser. Ads are drawn in the canvas by the desktop SDK's
// presenter; analytics are kept in the data folder like the desktop's (the newest WebAnalyticsLimit
// events) and echoed to the console; settings and remote values are the files the page wrote
// from its URL query and the JSON beside it (WebSdkSettingsDir); reminders are kept and shown
// through the Notifications API when the player allowed notifications; vibration goes to
// navigator.vibrate, sharing to navigator.share, mail and the store page to a new tab.
std::shared_ptr<DesktopSdk> MakeWebSdk(eng::Engine& engine, bool logCalls = false);

inline constexpr const char* WebSdkSettingsDir = "/web";
inline constexpr std::size_t WebAnalyticsLimit = 2000;

}  // namespace plat
