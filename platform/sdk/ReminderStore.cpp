/*
 * Keeps the reminders in memory and mirrors them to a JSON array on disk. The constructor reads
 * the file once, entry by entry; from then on memory leads, and Schedule and CancelAll change the
 * list first and then write all of it out. Loading never writes, so entries it skipped stay in the
 * file until the next such change replaces it.
 */
#include "platform/sdk/ReminderStore.h"

#include <type_traits>
#include <utility>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "platform/sdk/DataFile.h"

namespace plat {
namespace {

// All five members must be there with the right JSON type, so 5.0 or "5" for seconds fails, while
// extra members are ignored. The && chain stops at the first failure and can leave out half
// filled, so use out only after true.
bool ReadReminder(const nlohmann::json& item, Reminder& out) {
    if (!item.is_object()) return false;
    auto integer = [&](const char* member, auto& field) {
        auto found = item.find(member);
        if (found == item.end() || !found->is_number_integer()) return false;
        field = found->get<std::remove_reference_t<decltype(field)>>();
        return true;
    };
    auto text = [&](const char* member, std::string& field) {
        auto found = item.find(member);
        if (found == item.end() || !found->is_string()) return false;
        field = found->get<std::string>();
        return true;
    };
    return integer("seconds", out.seconds) && integer("dueTime", out.dueTime) && text("text", out.text) &&
           text("action", out.action) && integer("badge", out.badge);
}

}  // namespace

ReminderStore::ReminderStore(std::string path) : path_(std::move(path)) {
    Load();
}

void ReminderStore::Schedule(Reminder reminder) {
    reminders_.push_back(std::move(reminder));
    Save();
}

void ReminderStore::CancelAll() {
    reminders_.clear();
    Save();
}

void ReminderStore::Load() {
    nlohmann::json root;
    DataFile::JsonStatus status = DataFile::ReadJson(path_, root);
    if (status == DataFile::JsonStatus::Missing || status == DataFile::JsonStatus::NotAFile) return;
    if (status == DataFile::JsonStatus::Malformed || !root.is_array()) {
        eng::Log::Warning("ReminderStore: " + path_ + " is not a JSON array, starting without reminders");
        return;
    }
    // A file of junk says so once, however much of it there is.
    size_t skipped = 0;
    for (const nlohmann::json& item : root) {
        Reminder reminder;
        if (ReadReminder(item, reminder)) {
            reminders_.push_back(std::move(reminder));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        eng::Log::Warning(
            "ReminderStore: " + path_ + ": skipped " + std::to_string(skipped) +
            (skipped == 1 ? " entry that is not a reminder" : " entries that are not reminders") + ", kept " +
            std::to_string(reminders_.size()));
    }
}

void ReminderStore::Save() const {
    nlohmann::ordered_json root = nlohmann::ordered_json::array();
    for (const Reminder& reminder : reminders_) {
        // Five pairs that each start with a string make nlohmann build an object, not an array of
        // arrays, and ordered_json writes the members in this order.
        root.push_back({{"seconds", reminder.seconds},
                        {"dueTime", reminder.dueTime},
                        {"text", reminder.text},
                        {"action", reminder.action},
                        {"badge", reminder.badge}});
    }
    eng::JsonFile::WriteTextAtomically(path_, DataFile::Dump(root, 2) + "\n");
}

}  // namespace plat
