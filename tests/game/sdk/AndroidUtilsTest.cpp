/*
 * Checks the thin layer between the game and the native SDK by installing a scripted SDK that
 * records each call and returns prepared answers. Calls made through AndroidUtils are compared
 * with the recorded method names and arguments, and the prepared integers and texts are compared
 * with what the game side gets back. The SDK is installed through a static setter, so it has to be
 * in place before the calls and is taken out again after each test. The last test removes it early
 * to pin the behaviour with no SDK at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/LogCapture.h"

using game::AndroidUtils;
using plat::SdkArgs;
using plat::SdkCall;

namespace {

class AndroidUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        AndroidUtils::SetSdk(sdk);
    }
    // The setter is static, so without this the scripted SDK would stay installed for whichever
    // test runs next.
    void TearDown() override { AndroidUtils::SetSdk(nullptr); }

    eng::RunState run;
    // Members are built in this order and destroyed in reverse, so each service scope ends before
    // the object it refers to.
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>("com.test.Bridge");
};

TEST_F(AndroidUtilsTest, EveryMethodReachesTheSdkByNameWithItsArguments) {
    // Pairs one wrapper call with the single SDK call it must produce.
    struct Case {
        std::function<void(AndroidUtils&)> call;
        SdkCall expected;
    };
    // Method names are compared letter for letter, so each string has to match the spelling the
    // wrapper sends. A new wrapper method needs its own row here to be covered.
    const Case cases[] = {
        {[](AndroidUtils& u) { u.ShowBannerAd("bottom"); }, {"showBannerAd", {"bottom"}}},
        {[](AndroidUtils& u) { u.RemoveBannerAd("bottom"); }, {"removeBannerAd", {"bottom"}}},
        {[](AndroidUtils& u) { u.IsShowBannerAd("bottom"); }, {"isShowBannerAd", {"bottom"}}},
        {[](AndroidUtils& u) { u.IsInterstitialAdReady("default"); }, {"isInterstitialAdReady", {"default"}}},
        {[](AndroidUtils& u) { u.ShowInterstitialAd("default"); }, {"showInterstitalAd", {"default"}}},
        {[](AndroidUtils& u) { u.IsShowNativeAd("ads"); }, {"isShowNativeAd", {"ads"}}},
        {[](AndroidUtils& u) { u.IsRewardVideoReady(); }, {"isRewardVideoReady", {}}},
        {[](AndroidUtils& u) { u.ShowRewardVideoAd("skin"); }, {"showRewardVideoAd", {"skin"}}},
        {[](AndroidUtils& u) { u.TrackEvent("Tavrin_LevelPass", R"({"level":"3"})"); },
         {"trackEvent", {"Tavrin_LevelPass", R"({"level":"3"})"}}},
        {[](AndroidUtils& u) { u.TrackLogin(); }, {"trackLogin", {}}},
        {[](AndroidUtils& u) { u.IsRemoteConfigReady(); }, {"isRemoteConfigReady", {}}},
        {[](AndroidUtils& u) { u.GetRemoteConfig("box_group"); }, {"getRemoteConfig", {"box_group"}}},
        {[](AndroidUtils& u) { u.ScheduleNotification(25920, "Come back", "Play", 1); },
         {"scheduleNotification", {25920, "Come back", "Play", 1}}},
        {[](AndroidUtils& u) { u.UnscheduleNotification(); }, {"unscheduleNotification", {}}},
        {[](AndroidUtils& u) { u.LaunchAppReview(); }, {"launchAppReview", {}}},
        {[](AndroidUtils& u) { u.OpenApplicationMarket("com.tavrin.game"); },
         {"openApplicationMarket", {"com.tavrin.game"}}},
        {[](AndroidUtils& u) { u.SystemShare("shot.png", "Look!"); }, {"systemShare", {"shot.png", "Look!"}}},
        {[](AndroidUtils& u) { u.SendEmail("a@b.test", "Hi", "Body"); },
         {"sendEmail", {"a@b.test", "Hi", "Body"}}},
        {[](AndroidUtils& u) { u.Vibrate("light"); }, {"vibrate", {"light"}}},
        {[](AndroidUtils& u) { u.VibrateShort(); }, {"vibrateShort", {}}},
        {[](AndroidUtils& u) { u.VibrateLong(); }, {"vibrateLong", {}}},
        {[](AndroidUtils& u) { u.GetVersion(); }, {"getVersion", {}}},
        {[](AndroidUtils& u) { u.IsPad(); }, {"isPad", {}}},
        {[](AndroidUtils& u) { u.IsNotchScreen(); }, {"isNotchScreen", {}}},
    };
    AndroidUtils* utils = AndroidUtils::Instance();
    ASSERT_NE(utils, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.method);
        // The recorder is shared by all rows; without clearing it, the count of exactly one call
        // would fail from the second row on.
        sdk->ClearCalls();
        c.call(*utils);
        ASSERT_EQ(sdk->Calls().size(), 1u);
        EXPECT_EQ(sdk->Calls()[0], c.expected);
        // Integers stay integers on the way through.
        for (size_t i = 0; i < c.expected.args.size(); ++i) {
            // For scheduleNotification this means the first and last arguments must be integers
            // and the two texts between them must not be.
            EXPECT_EQ(sdk->Calls()[0].args[i].IsInt(), c.expected.args[i].IsInt());
        }
    }
}

TEST_F(AndroidUtilsTest, QueriesReadAnswersAboveZeroAsTrueAndPassTextsThrough) {
    AndroidUtils* utils = AndroidUtils::Instance();
    // The three values mark the border of the rule: 1 and 2 read as true, so it is not a test for
    // exactly one, and -1 reads as false, so it is not a test for nonzero.
    sdk->SetIntResult("isPad", 1);
    sdk->SetIntResult("isNotchScreen", -1);
    sdk->SetIntResult("isRewardVideoReady", 2);
    sdk->SetStringResult("getVersion", "1.4.0");
    sdk->SetStringResult("getRemoteConfig", "B");
    EXPECT_TRUE(utils->IsPad());
    EXPECT_FALSE(utils->IsNotchScreen());
    // No answer was scripted for this method, and an unscripted query reads as false.
    EXPECT_FALSE(utils->IsInterstitialAdReady("default"));
    EXPECT_TRUE(utils->IsRewardVideoReady());
    EXPECT_EQ(utils->GetVersion(), "1.4.0");
    EXPECT_EQ(utils->GetRemoteConfig("box_group"), "B");
    // The generic calls hand back the raw answer, without the reduction to true or false.
    EXPECT_EQ(utils->CallStaticReturnInt("isPad"), 1);
    EXPECT_EQ(utils->CallStaticReturnStr("getVersion"), "1.4.0");
}

TEST_F(AndroidUtilsTest, InitNamesTheBridge) {
    // The capture has to exist before Instance is called, since the bridge line is expected from
    // that call.
    test::LogCapture log;
    AndroidUtils::Instance();
    EXPECT_TRUE(log.Contains("AndroidUtils bridge: com.test.Bridge"));
}

TEST_F(AndroidUtilsTest, WithoutAnSdkCallsAnswerNothingAndLogOnce) {
    // Undoes what SetUp installed. The fixture still holds the scripted SDK itself, so the last
    // check can prove that nothing reached it.
    AndroidUtils::SetSdk(nullptr);
    test::LogCapture log;
    AndroidUtils* utils = AndroidUtils::Instance();
    utils->ShowBannerAd("bottom");
    EXPECT_FALSE(utils->IsPad());
    EXPECT_EQ(utils->CallStaticReturnInt("isPad"), 0);
    EXPECT_EQ(utils->GetVersion(), "");
    EXPECT_EQ(utils->DeliverCallbacks([](const std::string&, const std::string&) {}), 0u);
    // Five calls were made without an SDK, yet only one line is logged, and it names the first
    // method that was tried.
    EXPECT_EQ(log.Count("AndroidUtils: no native SDK"), 1);
    EXPECT_TRUE(log.Contains("\"showBannerAd\""));
    EXPECT_TRUE(sdk->Calls().empty());
}

}  // namespace
