/*
 * Checks how the reminder store copes with a damaged file and with a disk that refuses writes.
 * Both tests work on a real file in a scratch folder and judge the store by what it loads, logs
 * and leaves on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdk/ReminderStore.h"
#include "tests/platform/sdk/SdkTestWorld.h"
#include "tests/support/FullDisk.h"

using plat::Reminder;
using plat::ReminderStore;

namespace {

constexpr const char* OneReminder =
    R"({"seconds":60,"dueTime":1700000060,"text":"tip","action":"Tavrin","badge":1})";

TEST(ReminderStore, AFileFullOfJunkIsSummedUpInOneLine) {
    SdkTestWorld world;
    std::string text = "[";
    // Alternates an object whose "seconds" is a string with a bare number, 100000 of each. The one
    // good reminder comes last, so the store has to read past all of them to find it.
    for (int i = 0; i < 200000; ++i) text += i % 2 ? "1," : "{\"seconds\":\"x\"},";
    text += std::string(OneReminder) + "]";
    world.Write(ReminderStore::FileName, text);

    ReminderStore store(world.File(ReminderStore::FileName));
    ASSERT_EQ(store.Reminders().size(), 1u);
    EXPECT_EQ(store.Reminders()[0].text, "tip");
    EXPECT_EQ(world.LogCount(ReminderStore::FileName), 1);
    EXPECT_TRUE(world.Logged("skipped 200000 entries that are not reminders"));
}

TEST(ReminderStore, AFullDiskKeepsTheLastGoodFileAndLeavesNoTemporaryFile) {
    SdkTestWorld world;
    const std::string path = world.File(ReminderStore::FileName);
    ReminderStore store(path);
    store.Schedule(Reminder{60, 1700000060, "tip", "Tavrin", 1});
    const std::string good = world.Read(ReminderStore::FileName);
    {
        // With a limit of zero bytes no write can add anything to a file, so both changes below
        // fail to reach the disk.
        test::FullDisk full(0);
        store.Schedule(Reminder{120, 1700000120, "tip2", "Tavrin", 2});
        store.CancelAll();
    }
    EXPECT_EQ(world.Read(ReminderStore::FileName), good);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(world.Logged("cannot write"));

    // Room again: the next change is written whole.
    store.Schedule(Reminder{180, 1700000180, "tip3", "Tavrin", 3});
    // A second store reads the file afresh, which proves the change was saved; the reminders
    // cancelled while the disk was full do not come back.
    EXPECT_EQ(ReminderStore(path).Reminders().size(), 1u);
}

}  // namespace
