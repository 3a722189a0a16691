/*
 * Plans a series of reminders, passing the delay, text and badge number of each to AndroidUtils.
 * ScheduleReminders itself cancels nothing that was scheduled before.
 */
#include "game/services/notifications/NotificationManager.h"

#include "engine/text/Loc.h"
#include "game/core/constants/Constant.h"
#include "game/sdk/AndroidUtils.h"

namespace game {

void NotificationManager::ScheduleNotification(int32_t timeFromNow, const std::string& alertText,
                                               const std::string& alertAction, int32_t badgeNumber) {
    AndroidUtils::Instance()->ScheduleNotification(timeFromNow, alertText, alertAction, badgeNumber);
}

void NotificationManager::UnscheduleNotification() {
    AndroidUtils::Instance()->UnscheduleNotification();
}

int32_t NotificationManager::ReminderDelay(size_t index) {
    // at() throws std::out_of_range for an index past the last entry.
    return static_cast<int32_t>(ReminderDays.at(index) * Tavrin::Constant::DayInSeconds);
}

void NotificationManager::ScheduleReminders() {
    const std::string action = eng::Loc::Text(ActionTerm);
    for (size_t i = 0; i < ReminderDays.size(); ++i) {
        // Keeps the number within 1 to 6: i = 5 gives "noti_tips6", i = 6 starts again at
        // "noti_tips1".
        const std::string term = TipTermPrefix + std::to_string(i % TipCount + 1);
        ScheduleNotification(ReminderDelay(i), eng::Loc::Text(term), action, static_cast<int32_t>(i + 1));
    }
}

}  // namespace game
