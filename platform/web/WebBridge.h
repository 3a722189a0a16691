#pragma once
#include <string>
#include <vector>

#include "platform/sdk/Reminder.h"

namespace plat {

// The page's services, reached from C++. Each one is there on every browser the game runs in,
// or answers that it is not (no share sheet, no vibration motor).
class WebBridge {
  public:
    // In a new tab, never replacing the game's page; false when the browser blocked it.
    static bool OpenInNewTab(const std::string& url);
    static void Vibrate(int milliseconds);
    // navigator.share with the text; false where the browser has no share sheet.
    static bool Share(const std::string& text);
    // Replaces the page's timers of pending reminders with these.
    static void SetReminders(const std::vector<Reminder>& reminders);
    static void ConsoleLog(const std::string& line);
};

}  // namespace plat
