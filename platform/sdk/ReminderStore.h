#pragma once
#include <string>
#include <vector>

#include "platform/sdk/Reminder.h"

namespace plat {

// The desktop's local notifications: kept in "reminders.json" in the data folder, rewritten
// whole after every change so the file always shows what would be pending on a phone.
class ReminderStore {
  public:
    static constexpr const char* FileName = "reminders.json";

    // Picks up the reminders an earlier run left; an unreadable file is logged and dropped.
    explicit ReminderStore(std::string path);

    void Schedule(Reminder reminder);
    void CancelAll();
    const std::vector<Reminder>& Reminders() const { return reminders_; }

  private:
    void Load();
    void Save() const;

    std::string path_;
    std::vector<Reminder> reminders_;
};

}  // namespace plat
