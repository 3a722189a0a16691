/*
 * Checks what the desktop SDK reads from and writes to its data folder, and the links it opens.
 * Settings, remote values and reminders are JSON files read from that folder, analytics events are
 * appended as one JSON object per line, and reminders are saved as calls arrive. Bad content must
 * lead to defaults and a log message, never to a failed start. Files are therefore written before
 * the SDK is made, and results are read back from disk or from the list of opened links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/DesktopSdk.h"
#include "tests/platform/sdk/SdkTestWorld.h"

using plat::DesktopSdk;
using plat::DesktopSdkOptions;

namespace {

class DesktopSdkFiles : public ::testing::Test {
  protected:
    std::unique_ptr<DesktopSdk> Make() {
        DesktopSdkOptions options;
        options.dataDir = world.Dir();
        // Collects the links instead of opening them, and answers true as a successful opener
        // would.
        options.openUrl = [this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        };
        return std::make_unique<DesktopSdk>(options);
    }

    SdkTestWorld world;
    std::vector<std::string> openedUrls;
};

}  // namespace

// A line feed inside a text has to be escaped in the file. Written raw, it would split an event
// over two lines and the count of five would be wrong.
TEST_F(DesktopSdkFiles, AnalyticsLinesAreValidJsonWhateverTheText) {
    auto sdk = Make();
    // The ordered type keeps keys as inserted, while plain nlohmann::json sorts them, so the order
    // check further down needs this one.
    nlohmann::ordered_json params;
    params["level"] = "3";
    params["quote"] = "say \"hi\"\\";
    params["lines"] = "one\ntwo\r\tthree";
    params["name"] = "玻璃清洁";
    sdk->Call("trackEvent", {"Tavrin_LevelPass", params.dump()});
    sdk->Call("trackEvent", {"Tavrin_Refresh", "{}"});
    sdk->Call("trackEvent", {"Odd \"name\"\n", "not json"});
    sdk->Call("trackEvent", {"Bad\xff\xfe", "{\"k\":\"v\"}"});  // invalid UTF-8 must not break the line
    sdk->Call("trackLogin");

    std::vector<std::string> lines = world.ReadLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    std::vector<nlohmann::ordered_json> events;
    for (const std::string& line : lines) {
        // With these arguments a parse error gives a discarded value instead of an exception, so
        // the failing line can be printed.
        nlohmann::ordered_json event = nlohmann::ordered_json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        EXPECT_TRUE(event.at("time").is_number_integer());
        events.push_back(event);
    }
    EXPECT_EQ(events[0].at("event"), "Tavrin_LevelPass");
    EXPECT_EQ(events[0].at("params"), params);
    EXPECT_EQ(events[0].at("params").dump(), params.dump());  // keys keep the game's order
    EXPECT_EQ(events[1].at("params"), nlohmann::ordered_json::object());
    EXPECT_EQ(events[2].at("event"), "Odd \"name\"\n");
    EXPECT_EQ(events[2].at("params"), "not json");  // kept, not lost
    EXPECT_EQ(events[3].at("params").at("k"), "v");
    EXPECT_EQ(events[4].at("event"), "Login");
}

TEST_F(DesktopSdkFiles, RemoteValuesArriveOnTheFirstDelivery) {
    // One value of each kind: a text is returned as it is, the number 2 becomes "2", and an
    // object, like a missing key, gives an empty text.
    world.Write("remote_config.json", R"({"box_group": "B", "speed_group": 2, "nested": {"x": 1}})");
    auto sdk = Make();
    EXPECT_EQ(sdk->CallInt("isRemoteConfigReady"), 0);
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {"box_group"}), "");
    // A report queued while constructing would come before the game had a chance to listen; the
    // values become ready with the first delivery.
    EXPECT_EQ(sdk->PendingCallbacks(), 0u);  // nothing announced from inside the constructor

    world.Deliver(*sdk);
    ASSERT_EQ(world.DeliveredMethods(), std::vector<std::string>{"onRemoteConfigReceived"});
    EXPECT_EQ(sdk->CallInt("isRemoteConfigReady"), 1);
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {"box_group"}), "B");
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {"speed_group"}), "2");
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {"nested"}), "");
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {"audio_group"}), "");

    world.Deliver(*sdk);
    EXPECT_EQ(world.Delivered().size(), 1u);  // announced once
}

// The settings text breaks off in the middle of a value, and its readable first member is not used
// either: interstitialReady stays true although the file says false. The remote file is valid JSON
// but an array, which yields no values.
TEST_F(DesktopSdkFiles, BrokenFilesFallBackToDefaults) {
    world.Write("sdk_settings.json", R"({"interstitialReady": false, "tablet": tru)");
    world.Write("remote_config.json", "[1, 2]");
    world.Write("reminders.json", "{oops");
    auto sdk = Make();
    EXPECT_TRUE(world.Logged("sdk_settings.json"));
    EXPECT_TRUE(sdk->Settings().interstitialReady);
    EXPECT_EQ(sdk->CallInt("isPad"), 0);
    EXPECT_FLOAT_EQ(sdk->Settings().adSeconds, 5.0f);
    world.Deliver(*sdk);
    EXPECT_EQ(sdk->CallInt("isRemoteConfigReady"), 1);  // ready, with no values
    EXPECT_EQ(sdk->CallString("getRemoteConfig", {"box_group"}), "");
}

// A folder can exist under a file's name and still give no content. The log has to say so, since a
// complaint about malformed JSON would send the reader looking for a typo.
TEST_F(DesktopSdkFiles, FolderNamedLikeAFileIsCalledAFolder) {
    for (const char* name : {"sdk_settings.json", "remote_config.json", "reminders.json"})
        std::filesystem::create_directory(world.Dir() + "/" + name);
    auto sdk = Make();
    world.Deliver(*sdk);
    for (const char* name : {"sdk_settings.json", "remote_config.json", "reminders.json"})
        EXPECT_TRUE(world.Logged(std::string(name) + " is a folder, not a file that can be read")) << name;
    EXPECT_FALSE(world.Logged("malformed JSON"));
    EXPECT_TRUE(sdk->Settings().interstitialReady);
}

// One bad member does not spoil the file. "yes" and 1 are not booleans and -3 is no length for an
// ad, so these keep their defaults, while tablet and rewardedReady are taken over.
TEST_F(DesktopSdkFiles, SettingsMembersOfTheWrongTypeKeepTheirDefaults) {
    world.Write("sdk_settings.json",
                R"({"tablet": true, "notch": "yes", "fill": 1, "adSeconds": -3, "rewardedReady": false})");
    auto sdk = Make();
    EXPECT_EQ(sdk->CallInt("isPad"), 1);
    EXPECT_EQ(sdk->CallInt("isNotchScreen"), 0);
    EXPECT_TRUE(sdk->Settings().fill);
    EXPECT_FLOAT_EQ(sdk->Settings().adSeconds, 5.0f);
    EXPECT_FALSE(sdk->Settings().rewardedReady);
    EXPECT_TRUE(world.Logged("\"notch\""));
    EXPECT_TRUE(world.Logged("\"adSeconds\""));
}

TEST_F(DesktopSdkFiles, RemindersAreKeptAcrossRunsAndCancelledTogether) {
    {
        // The inner scope destroys the first SDK, so what the second one knows can only come from
        // the file.
        auto sdk = Make();
        sdk->Call("scheduleNotification", {25920, "Come back \"now\"", "Tavrin", 1});
        sdk->Call("scheduleNotification", {86400, "第二", "Tavrin", 2});
    }
    nlohmann::json saved = nlohmann::json::parse(std::ifstream(world.File("reminders.json")));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].at("seconds"), 25920);
    EXPECT_EQ(saved[0].at("text"), "Come back \"now\"");
    EXPECT_EQ(saved[1].at("badge"), 2);
    EXPECT_EQ(saved[1].at("dueTime").get<int64_t>() - saved[0].at("dueTime").get<int64_t>(), 86400 - 25920);

    auto sdk = Make();  // a later run picks them up and adds to them
    sdk->Call("scheduleNotification", {60, "third", "Tavrin", 3});
    // Two reminders from the earlier run plus the new one; a start that ignored the file would
    // have left one.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(world.File("reminders.json"))).size(), 3u);
    sdk->Call("unscheduleNotification");
    // Cancelling takes no argument and clears everything, the earlier run's reminders included.
    EXPECT_TRUE(nlohmann::json::parse(std::ifstream(world.File("reminders.json"))).empty());
    // No temporary file may be left beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(world.File("reminders.json.tmp")));
}

// Texts from the game must stay inside their own part of the link. A space becomes %20, & becomes
// %26 and a line feed %0A, and text outside ASCII is encoded byte by byte as UTF-8.
TEST_F(DesktopSdkFiles, SystemRequestsBecomeEncodedUrls) {
    auto sdk = Make();
    sdk->Call("sendEmail", {"feed back@tavrin.example", "Hi & bye?", "Line 1\nLine 2 100% 好"});
    // Just the last @ of the address is kept. The earlier one is encoded along with ? and =, so
    // the address cannot begin a query of its own. The empty subject is left out altogether.
    sdk->Call("sendEmail", {"me@x.example?cc=evil@y.example", "", "&bcc=z@z.example"});
    sdk->Call("openApplicationMarket", {"com.tavrin.game&x=1"});
    sdk->Call("systemShare", {"shot.png", "Clean glass!"});
    sdk->Call("launchAppReview");

    // Five calls give four links: launchAppReview opens none. Sharing becomes a mail without an
    // address that carries the text but not the picture's name.
    std::vector<std::string> expected = {
        "mailto:feed%20back@tavrin.example?subject=Hi%20%26%20bye%3F&body=Line%201%0ALine%202%20100%25%20%E5%"
        "A5%BD",
        "mailto:me%40x.example%3Fcc%3Devil@y.example?body=%26bcc%3Dz%40z.example",
        "https://play.google.com/store/apps/details?id=com.tavrin.game%26x%3D1",
        "mailto:?body=Clean%20glass%21",
    };
    EXPECT_EQ(openedUrls, expected);
}

TEST_F(DesktopSdkFiles, HeadlessRequestsAreOnlyLogged) {
    DesktopSdkOptions options;
    options.dataDir = world.Dir();
    options.headless = true;
    DesktopSdk sdk(options);
    // No opener is set here, so the log line with the finished link is the sole trace of the
    // request.
    sdk.Call("openApplicationMarket", {"com.tavrin.game"});
    EXPECT_TRUE(
        world.Logged("headless, not opened): https://play.google.com/store/apps/details?id=com.tavrin.game"));
}

// A phone vibrates hundreds of times a session: by default neither the calls nor the vibrations
// reach the log, while what the SDK has to say (an unknown method) still does.
TEST_F(DesktopSdkFiles, CallsStayOutOfTheLogUnlessAskedFor) {
    DesktopSdkOptions options;
    options.dataDir = world.Dir();
    DesktopSdk sdk(options);
    // The call log is left at its default here; DeviceAnswersAndTheBridgeClass turns it on and
    // expects the line.
    sdk.Call("vibrate", {"light"});
    sdk.Call("vibrateShort");
    sdk.Call("noSuchMethod");
    EXPECT_FALSE(world.Logged("vibrate"));
    EXPECT_TRUE(world.Logged("DesktopSdk: unknown method noSuchMethod"));
}

TEST_F(DesktopSdkFiles, DeviceAnswersAndTheBridgeClass) {
    DesktopSdkOptions options;
    options.dataDir = world.Dir() + "/nested/data";  // made when missing
    options.bridgeClass = "org.example.Bridge";
    options.logCalls = true;
    DesktopSdk sdk(options);
    EXPECT_EQ(sdk.CallString("getVersion"), TAVRIN_VERSION);
    EXPECT_EQ(sdk.BridgeClass(), "org.example.Bridge");
    sdk.Call("vibrate", {"light"});
    // A logged call reads as bridge class, dot, method and arguments, with texts in quotes, so
    // "light" can be told from a number.
    EXPECT_TRUE(world.Logged("org.example.Bridge.vibrate(\"light\")"));
    sdk.Call("trackLogin");
    EXPECT_TRUE(std::filesystem::exists(world.Dir() + "/nested/data/analytics.jsonl"));
}

// Arguments are checked in number and kind before a method runs. A text "25920" is not converted
// to an int, a missing body is not filled in, and an unknown method answers 0.
TEST_F(DesktopSdkFiles, CallsThatDoNotFitTheirMethodDoNothing) {
    auto sdk = Make();
    sdk->Call("scheduleNotification", {"25920", "text", "action", 1});  // seconds as text
    sdk->Call("sendEmail", {"a@b.example", "subject"});                 // body missing
    sdk->Call("isRewardVideoReady", {"extra"});
    EXPECT_EQ(sdk->CallInt("noSuchMethod"), 0);
    // The call was turned away before anything was saved, so not even an empty file appears.
    EXPECT_FALSE(std::filesystem::exists(world.File("reminders.json")));
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_TRUE(world.Logged("scheduleNotification takes (int, text, text, int), got (\"25920\""));
    EXPECT_TRUE(world.Logged("unknown method noSuchMethod"));
}
