/*
 * Follows a native report from the scripted SDK to the manager that records it. Firing only queues
 * the report. Stepping the scene lets the NativeCallBack component on the receiver object hand it
 * on, to the ads manager's list of reports or to the remote config manager's count. Each test
 * therefore fires first, steps a frame, and only then looks for the outcome. The fixture builds
 * the services and the receiver that this route needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/callback/NativeCallBack.h"
#include "game/services/remote/RemoteConfigManager.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"

using game::AdsManager;
using Received = game::AdsManager::Received;

namespace {

// The members are declared in lifetime order: a run state or scene comes before the scope that
// refers to it, and destruction runs backwards, so the SDK goes first and the run state last.
class NativeCallBackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(1.0f / 60.0f);
        // The ads' audio reads the player's sound switches.
        prefs.Make().OpenInMemory();
        game::AndroidUtils::SetSdk(sdk);
        // The receiver object must carry ObjectName, and it is marked to survive scene loads.
        eng::SceneObject* receiver = scene.CreateObject(game::NativeCallBack::ObjectName);
        scene.DontDestroyOnLoad(receiver);
        receiver->AddComponent<game::NativeCallBack>();
    }
    // Runs before the members are destroyed. The SDK and the fixed frame time are static settings
    // that would otherwise carry over into the next test.
    void TearDown() override {
        game::AndroidUtils::SetSdk(nullptr);
        eng::Time::SetFixedFrameTime(0);
    }

    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    test::InstalledService<eng::Preferences> prefs;
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
};

TEST_F(NativeCallBackTest, AdReportsReachAdsManagerByNameOnlyWhenTheFrameDelivers) {
    struct Case {
        const char* callback;
        const char* arg;
        Received expected;
    };
    // The start, begin and end rows expect an empty argument, even where "x" was sent, while the
    // two finished rows expect their JSON unchanged.
    const Case cases[] = {
        {"onShowInterstitialAdStart", "x", {"OnAdStart", ""}},
        {"onInterstitialAdFinished",
         R"({"channelName":"admob"})",
         {"OnAdFinished", R"({"channelName":"admob"})"}},
        {"onShowVideoAdBegin", "", {"OnShowVideoAdBegin", ""}},
        {"onVideoAdFinished", R"({"isSkipped":false})", {"OnVideoAdFinished", R"({"isSkipped":false})"}},
        {"onShowVideoAdEnd", "", {"OnShowVideoAdEnd", ""}},
    };
    AdsManager* ads = AdsManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        // Reports pile up over the rows, so each row is measured against the size just before it.
        size_t before = ads->ReceivedReports().size();
        sdk->Fire(c.callback, c.arg);
        EXPECT_EQ(ads->ReceivedReports().size(), before);
        scene.Step(0);
        // This has to be an ASSERT, because back() on an empty list would be undefined.
        ASSERT_EQ(ads->ReceivedReports().size(), before + 1);
        EXPECT_EQ(ads->ReceivedReports().back(), c.expected);
    }
    EXPECT_EQ(game::RemoteConfigManager::Instance()->ReceivedCount(), 0);
}

TEST_F(NativeCallBackTest, OneFrameDeliversAWholeVideoInOrder) {
    // All three are queued before the single step, so the order in the list is the order of
    // firing.
    sdk->Fire("onShowVideoAdBegin");
    sdk->Fire("onVideoAdFinished", R"({"isSkipped":true})");
    sdk->Fire("onShowVideoAdEnd");
    scene.Step(0);
    EXPECT_EQ(AdsManager::Instance()->ReceivedReports(),
              (std::vector<Received>{{"OnShowVideoAdBegin", ""},
                                     {"OnVideoAdFinished", R"({"isSkipped":true})"},
                                     {"OnShowVideoAdEnd", ""}}));
}

TEST_F(NativeCallBackTest, RemoteConfigSignalRunsTheRegisteredCallback) {
    auto* remote = game::RemoteConfigManager::Instance();
    sdk->Fire("onRemoteConfigReceived");
    scene.Step(0);
    // Nothing registered yet: only counted.
    EXPECT_EQ(remote->ReceivedCount(), 1);

    int heard = 0;
    // Registering does not replay the earlier signal: heard is still 0 after this, and reaches 1
    // only when the second signal is delivered, while the count goes to 2.
    remote->SetRemoteConfigReceivedCallback([&] { ++heard; });
    sdk->Fire("onRemoteConfigReceived");
    EXPECT_EQ(heard, 0);
    scene.Step(0);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(remote->ReceivedCount(), 2);
    EXPECT_TRUE(AdsManager::Instance()->ReceivedReports().empty());
}

TEST_F(NativeCallBackTest, UnknownReportIsLoggedAndDropped) {
    test::LogCapture log;
    sdk->Fire("onSomethingNew", "x");
    scene.Step(0);
    EXPECT_TRUE(log.Contains("NativeCallBack: no handler for \"onSomethingNew\""));
    // An unknown report still leaves the queue, so it is not tried again on the next frame.
    EXPECT_EQ(sdk->PendingCallbacks(), 0u);
    EXPECT_TRUE(AdsManager::Instance()->ReceivedReports().empty());
}

}  // namespace
