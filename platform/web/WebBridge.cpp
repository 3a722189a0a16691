/*
 * Carries calls from C++ to the page's JavaScript. Each WebBridge method hands a number or a C
 * string to an EM_JS function, which copies the string with UTF8ToString before it returns, so the
 * c_str() of a temporary lives long enough.
 */
#include "platform/web/WebBridge.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/sdk/DataFile.h"

namespace {

// clang-format off
EM_JS(int, tavrin_open_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return opened === null ? 0 : 1;
});

// A browser without navigator.userActivation counts as touched, so vibration is still tried there.
EM_JS(void, tavrin_vibrate, (int milliseconds), {
    // Before the player's first touch the browser refuses (and complains on the console).
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && touched) navigator.vibrate(milliseconds);
});

// 1 means the share was started, not finished: the promise settles later, and a rejection, such as
// the player closing the sheet, only reaches the console.
EM_JS(int, tavrin_share, (const char* text), {
    if (!navigator.share) return 0;
    navigator.share({text: UTF8ToString(text)}).catch(function(e) { console.info("share: " + e.name); });
    return 1;
});

EM_JS(void, tavrin_set_reminders, (const char* json), {
    if (Module.tavrinSetReminders) Module.tavrinSetReminders(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, tavrin_console_log, (const char* line), {
    console.log(UTF8ToString(line));
});
// clang-format on

}  // namespace

namespace plat {

bool WebBridge::OpenInNewTab(const std::string& url) {
    return tavrin_open_tab(url.c_str()) != 0;
}

void WebBridge::Vibrate(int milliseconds) {
    tavrin_vibrate(milliseconds);
}

bool WebBridge::Share(const std::string& text) {
    return tavrin_share(text.c_str()) != 0;
}

// An empty list is sent as [], and seconds is left out, so the page has only dueTime to go by for
// timing.
void WebBridge::SetReminders(const std::vector<Reminder>& reminders) {
    nlohmann::json list = nlohmann::json::array();
    for (const Reminder& r : reminders) {
        list.push_back({{"dueTime", r.dueTime}, {"text", r.text}, {"action", r.action}, {"badge", r.badge}});
    }
    tavrin_set_reminders(DataFile::Dump(list).c_str());
}

void WebBridge::ConsoleLog(const std::string& line) {
    tavrin_console_log(line.c_str());
}

}  // namespace plat
