#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/Reminder.h"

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

    // Another platform's services in place of the desktop's (the browser's, platform/web); each
    // one left unset keeps the desktop's behaviour.
    // Where the settings and remote values files are read; empty: dataDir.
    std::string settingsDir;
    // Buzzes for the given milliseconds (the desktop only logs it).
    std::function<void(int milliseconds)> vibrate;
    // Hands a message to the system's share sheet; false when there is none (mail is used then).
    std::function<bool(const std::string& message)> share;
    // Told the whole list of pending reminders after every change.
    std::function<void(const std::vector<Reminder>& reminders)> remindersChanged;
    // Told every analytics line as it is kept.
    std::function<void(const std::string& line)> analyticsEcho;
    // The most analytics events kept; the oldest go first (0: every one, as on the desktop).
    std::size_t analyticsLimit = 0;
};

}  // namespace plat
