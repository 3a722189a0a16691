/*
 * Runs the desktop SDK with every platform hook replaced by a recorder and checks which calls
 * reach the hooks and which fall back to desktop behaviour. Make wires the hooks to the fixture's
 * lists, the tests call the SDK by method name, and the lists or the files in the scratch folder
 * show the result. Settings are read from a separate "page" folder, while the analytics file stays
 * in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/DesktopSdk.h"
#include "tests/platform/sdk/SdkTestWorld.h"

using plat::DesktopSdk;
using plat::DesktopSdkOptions;
using plat::SdkArg;

namespace {

// Another platform's services in the desktop SDK (the browser's): each hook is asked where the
// desktop would only log or open a URL, and the files stay the desktop's.
class PlatformHooks : public ::testing::Test {
  protected:
    // The hooks capture the fixture, so the SDK made here must not outlive the test body.
    std::unique_ptr<DesktopSdk> Make(size_t analyticsLimit = 0) {
        DesktopSdkOptions options;
        options.dataDir = world.Dir();
        options.settingsDir = world.Dir() + "/page";
        options.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        options.vibrate = [this](int ms) { buzzes.push_back(ms); };
        options.share = [this](const std::string& message) {
            shared.push_back(message);
            return shareSheet;
        };
        options.remindersChanged = [this](const std::vector<plat::Reminder>& list) { pending = list.size(); };
        options.analyticsEcho = [this](const std::string& line) { echoed.push_back(line); };
        options.analyticsLimit = analyticsLimit;
        return std::make_unique<DesktopSdk>(options);
    }

    SdkTestWorld world;
    std::vector<std::string> opened, shared, echoed;
    std::vector<int> buzzes;
    // What the share hook answers: true means the platform took the message, false sends the SDK
    // on to its mail fallback.
    bool shareSheet = true;
    // Starts at a number the tests don't expect, so a hook that is not called can't pass for an
    // empty list.
    size_t pending = 99;
};

}  // namespace

TEST_F(PlatformHooks, VibrationShareAndRemindersGoToThePlatform) {
    auto sdk = Make();
    sdk->Call("vibrate", {SdkArg("light")});
    sdk->Call("vibrateShort");
    sdk->Call("vibrateLong");
    ASSERT_EQ(buzzes.size(), 3u);
    // Only the order of the lengths is fixed, light below short below long, so the durations
    // themselves can be tuned.
    EXPECT_LT(buzzes[0], buzzes[1]);
    EXPECT_LT(buzzes[1], buzzes[2]);

    sdk->Call("systemShare", {SdkArg("shot.png"), SdkArg("Look at my window")});
    EXPECT_EQ(shared, std::vector<std::string>{"Look at my window"});
    EXPECT_TRUE(opened.empty()) << "a share sheet took it: no mail";
    shareSheet = false;
    sdk->Call("systemShare", {SdkArg(""), SdkArg("again")});
    ASSERT_EQ(opened.size(), 1u) << "no share sheet: mail, as on the desktop";
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);

    sdk->Call("scheduleNotification", {SdkArg(25920), SdkArg("Come back"), SdkArg("Tavrin"), SdkArg(1)});
    EXPECT_EQ(pending, 1u);
    sdk->Call("unscheduleNotification");
    EXPECT_EQ(pending, 0u);
}

TEST_F(PlatformHooks, SettingsComeFromTheirOwnFolder) {
    std::filesystem::create_directories(world.Dir() + "/page");
    world.Write("page/sdk_settings.json", R"({"tablet": true})");
    world.Write("page/remote_config.json", R"({"group": "b"})");
    // Disagrees with the page file on "tablet" and adds "notch", so reading the wrong file, or
    // merging the two, would show up below.
    world.Write("sdk_settings.json", R"({"tablet": false, "notch": true})");
    auto sdk = Make();
    EXPECT_EQ(sdk->CallInt("isPad"), 1);
    EXPECT_EQ(sdk->CallInt("isNotchScreen"), 0) << "the data folder's file is not read";
    world.Deliver(*sdk);
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {SdkArg("group")}), "b");
}

TEST_F(PlatformHooks, AnalyticsAreEchoedAndKeptToTheNewest) {
    constexpr size_t Limit = 20;
    {
        auto sdk = Make(Limit);
        // The SDK is destroyed at the end of this block, before the file is read back.
        for (int i = 0; i < 60; ++i) sdk->Call("trackEvent", {SdkArg("E" + std::to_string(i)), SdkArg("{}")});
    }
    EXPECT_EQ(echoed.size(), 60u);
    EXPECT_NE(echoed.back().find("\"event\":\"E59\""), std::string::npos);
    std::vector<std::string> lines = world.ReadLines(plat::AnalyticsLog::FileName);
    ASSERT_GE(lines.size(), Limit);
    // The file may overshoot the limit by a quarter before it is trimmed: with 20 that is 20 + 5 =
    // 25 lines. The echo is not trimmed and gets all 60.
    EXPECT_LE(lines.size(), Limit + Limit / 4);
    EXPECT_NE(lines.back().find("\"event\":\"E59\""), std::string::npos) << "the newest are kept";
    EXPECT_NE(lines.front().find("\"event\":\"E"), std::string::npos);

    // A later run counts what the file already holds.
    auto again = Make(Limit);
    // At least 20 lines are already there, so ten more would make 30 or above if the new run
    // started counting from zero.
    for (int i = 0; i < 10; ++i) again->Call("trackEvent", {SdkArg("F" + std::to_string(i)), SdkArg("{}")});
    lines = world.ReadLines(plat::AnalyticsLog::FileName);
    EXPECT_LE(lines.size(), Limit + Limit / 4);
    EXPECT_NE(lines.back().find("\"event\":\"F9\""), std::string::npos);
}
