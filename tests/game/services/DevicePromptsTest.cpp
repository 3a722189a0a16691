/*
 * Checks that reminders, the review prompt, sharing, mail and the market page each end in the
 * right SDK call with the right arguments. The fixture loads a small text table and installs a
 * scripted SDK; the managers are then called and the recorded calls compared. Reminder texts and
 * their title come from the table, so it must be loaded and its language selected before anything
 * is scheduled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/text/Loc.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/services/rating/RateManager.h"
#include "game/services/sharing/ShareManager.h"
#include "platform/sdk/ScriptedSdk.h"

using game::NotificationManager;
using plat::SdkCall;

namespace {

class DevicePromptsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::AndroidUtils::SetSdk(sdk);
        // A failed load ends SetUp at once, and googletest then skips the test body, so no test
        // runs without its texts.
        ASSERT_TRUE(loc.LoadTable("English", R"({
            "app_name": "Glass", "noti_tips1": "T1", "noti_tips2": "T2", "noti_tips3": "T3",
            "noti_tips4": "T4", "noti_tips5": "T5", "noti_tips6": "T6"})",
                                  "test table"));
        eng::Loc::SetLanguage("English");
    }
    void TearDown() override { game::AndroidUtils::SetSdk(nullptr); }

    // Each service object stands before the scope that refers to it, so it is built first and
    // destroyed last.
    eng::Localization loc;
    eng::ServiceScope<eng::Localization> locService{loc};
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
};

TEST_F(DevicePromptsTest, FourteenRemindersFallDueFromAThirdOfADayToAMonth) {
    NotificationManager::Instance()->ScheduleReminders();
    // In seconds: 25920 is 0.3 of a day (7.2 hours), then come days 1 to 10, and finally days 15,
    // 20 and 30.
    const int32_t delays[] = {25920,  86400,  172800, 259200, 345600,  432000,  518400,
                              604800, 691200, 777600, 864000, 1296000, 1728000, 2592000};
    // The six texts repeat in turn: the seventh reminder starts again at T1, and the fourteenth,
    // index 13, gets T2 because 13 modulo 6 is 1.
    const char* texts[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T1",
                           "T2", "T3", "T4", "T5", "T6", "T1", "T2"};
    std::vector<SdkCall> expected;
    // Ids run from 1 to 14, one above the index, and each reminder has the app_name text, Glass,
    // as its title.
    for (int i = 0; i < 14; ++i)
        expected.push_back({"scheduleNotification", {delays[i], texts[i], "Glass", i + 1}});
    EXPECT_EQ(sdk->Calls(), expected);
    for (const SdkCall& call : sdk->Calls()) {
        // The delay and the id must reach the SDK as integers, not as text.
        EXPECT_TRUE(call.args[0].IsInt());
        EXPECT_TRUE(call.args[3].IsInt());
    }
}

TEST_F(DevicePromptsTest, EachPromptReachesItsSdkMethod) {
    struct Case {
        std::function<void()> call;
        SdkCall expected;
    };
    const Case cases[] = {
        {[] { NotificationManager::Instance()->ScheduleNotification(60, "Come back", "Play", 3); },
         {"scheduleNotification", {60, "Come back", "Play", 3}}},
        {[] { NotificationManager::Instance()->UnscheduleNotification(); }, {"unscheduleNotification", {}}},
        {[] { EXPECT_TRUE(game::RateManager::Instance()->LaunchAppReview()); }, {"launchAppReview", {}}},
        {[] { game::ShareManager::Instance()->SendEmail("a@b.test", "Feedback", "Hi"); },
         {"sendEmail", {"a@b.test", "Feedback", "Hi"}}},
        {[] { game::ShareManager::Instance()->Share("shot.png", "Look!"); },
         {"systemShare", {"shot.png", "Look!"}}},
        {[] { game::ShareManager::Instance()->OpenMarket("com.tavrin.game"); },
         {"openApplicationMarket", {"com.tavrin.game"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.method);
        sdk->ClearCalls();
        c.call();
        // Expects exactly one call, so a prompt that also triggered something else would fail.
        EXPECT_EQ(sdk->Calls(), std::vector<SdkCall>{c.expected});
    }
    sdk->ClearCalls();
    // Registering needs nothing from the SDK, so the recording must stay empty.
    NotificationManager::Instance()->RegisterNotification();
    EXPECT_TRUE(sdk->Calls().empty());
}

}  // namespace
