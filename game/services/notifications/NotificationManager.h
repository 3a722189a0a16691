#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Local reminder notifications through the native SDK.
class NotificationManager : public SceneSingleton<NotificationManager> {
    ENG_COMPONENT("NotificationManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // When the reminders fall due, in days after the app went to the background.
    static constexpr std::array<double, 14> ReminderDays = {0.3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30};
    // The reminders cycle through the tip terms "noti_tips1" to "noti_tips6".
    static constexpr const char* TipTermPrefix = "noti_tips";
    static constexpr int TipCount = 6;
    static constexpr const char* ActionTerm = "app_name";

    void ScheduleNotification(int32_t timeFromNow, const std::string& alertText,
                              const std::string& alertAction, int32_t badgeNumber);
    // Cancels every scheduled reminder.
    void UnscheduleNotification();
    // Kept for the first won level's call; the SDK needs no registration step.
    void RegisterNotification() {}

    // One reminder per entry of ReminderDays, each with its tip text and badge number i + 1, in
    // the order they fall due.
    void ScheduleReminders();
    // Whole seconds until reminder i (truncated).
    static int32_t ReminderDelay(size_t index);
};

}  // namespace game
