// The desktop SDK's files in the data folder (settings, remote values, reminders) holding any
// bytes: each is read or refused with its defaults, never a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/sdk/ReminderStore.h"
#include "platform/sdk/RemoteValues.h"
#include "platform/sdk/SdkSettings.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string path =
            (std::filesystem::temp_directory_path() / ("tavrin-fuzz-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string Write(const std::string& name, const std::string& text) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    plat::SdkSettings::Load(Write("sdk_settings.json", text));
    plat::RemoteValues values = plat::RemoteValues::Load(Write(plat::RemoteValues::FileName, text));
    values.Get("box_group");
    // Reads the file as it is made.
    const plat::ReminderStore reminders(Write(plat::ReminderStore::FileName, text));
    for (const plat::Reminder& reminder : reminders.Reminders()) (void)reminder.text.size();
    return 0;
}
