/*
 * Builds the browser's SDK by filling DesktopSdkOptions and handing them to a DesktopSdk, with
 * hooks that forward to WebBridge where the page has to act.
 */
#include "platform/web/MakeWebSdk.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "platform/desktop/UiAdPresenter.h"
#include "platform/web/WebBridge.h"

namespace plat {

std::shared_ptr<DesktopSdk> MakeWebSdk(eng::Engine& engine, bool logCalls) {
    DesktopSdkOptions options;
    options.dataDir = engine.DataDir();
    options.settingsDir = WebSdkSettingsDir;
    options.presenter = UiAdPresenter::Install(engine);
    options.logCalls = logCalls;
    // The hooks from here on capture nothing, so they hold no reference to engine and stay valid
    // however long the returned SDK keeps them.
    options.openUrl = [](const std::string& url) { return WebBridge::OpenInNewTab(url); };
    options.vibrate = [](int milliseconds) { WebBridge::Vibrate(milliseconds); };
    options.share = [](const std::string& message) { return WebBridge::Share(message); };
    options.remindersChanged = [](const std::vector<Reminder>& reminders) {
        WebBridge::SetReminders(reminders);
    };
    options.analyticsEcho = [](const std::string& line) { WebBridge::ConsoleLog("analytics " + line); };
    options.analyticsLimit = WebAnalyticsLimit;
    return std::make_shared<DesktopSdk>(std::move(options));
}

}  // namespace plat
