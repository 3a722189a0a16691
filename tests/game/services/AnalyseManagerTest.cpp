#include <gtest/gtest.h>

#include "engine/core/RunState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "game/core/constants/AppConstant.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/remote/RemoteConfigManager.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/LogCapture.h"

using game::AnalyseManager;
using game::TrackParams;
using plat::SdkCall;

namespace {

// Members are built in declaration order and destroyed in reverse, so the run and the scene must
// each stand before the ServiceScope that refers to them.
class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override { game::AndroidUtils::SetSdk(sdk); }
    // Runs before the members are destroyed, so the global SDK setting is cleared before the
    // fixture gives up its own reference.
    void TearDown() override { game::AndroidUtils::SetSdk(nullptr); }

    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
};

TEST_F(AnalyticsTest, EventsReachTheSdkWithTheirNamesAndCompactParameters) {
    struct Case {
        const char* name;
        std::function<void(AnalyseManager&)> send;
        std::vector<SdkCall> expected;
    };
    const Case cases[] = {
        {"prefixed with one pair",
         [](AnalyseManager& a) {
             a.TrackEvent("LevelPass", {{"level", "3"}});
         },
         {{"trackEvent", {"Tavrin_LevelPass", R"({"level":"3"})"}}}},
        {"no parameters",
         [](AnalyseManager& a) { a.TrackEvent("Refresh"); },
         {{"trackEvent", {"Tavrin_Refresh", "{}"}}}},
        {"bare",
         [](AnalyseManager& a) {
             // The final true leaves the prefix off: the SDK gets Memory, not Tavrin_Memory.
             a.TrackEvent("Memory", {{"memory", "2048"}}, true);
         },
         {{"trackEvent", {"Memory", R"({"memory":"2048"})"}}}},
        {"bare without parameters",
         [](AnalyseManager& a) { a.TrackEvent("Common_EnterGame", true); },
         {{"trackEvent", {"Common_EnterGame", "{}"}}}},
        {"keys keep insertion order",
         [](AnalyseManager& a) {
             a.TrackEvent("LevelFail", {{"level", "12"}, {"level-12", "87"}});
         },
         {{"trackEvent", {"Tavrin_LevelFail", R"({"level":"12","level-12":"87"})"}}}},
        {"both, prefixed first",
         [](AnalyseManager& a) {
             // One call gives two sends, and their order is part of the expectation. The keys also
             // show that insertion order is kept, since sorting would put game before name.
             a.TrackEventBoth("WatchRVSource", {{"name", "skin"}, {"game", "Tavrin"}});
         },
         {{"trackEvent", {"Tavrin_WatchRVSource", R"({"name":"skin","game":"Tavrin"})"}},
          {"trackEvent", {"WatchRVSource", R"({"name":"skin","game":"Tavrin"})"}}}},
        {"texts are escaped",
         [](AnalyseManager& a) {
             a.TrackEvent("CrossClicked", {{"name", "a\"b"}}, true);
         },
         {{"trackEvent", {"CrossClicked", R"({"name":"a\"b"})"}}}},
        {"login", [](AnalyseManager& a) { a.TrackLoginEvent(); }, {{"trackLogin", {}}}},
    };
    AnalyseManager* analytics = AnalyseManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one recording; without this the second case would be compared with two
        // calls instead of one.
        sdk->ClearCalls();
        c.send(*analytics);
        // Compares the whole list, so an extra, missing or reordered call fails the case too.
        EXPECT_EQ(sdk->Calls(), c.expected);
    }
}

TEST_F(AnalyticsTest, EachEventIsLoggedWithItsJson) {
    test::LogCapture log;
    AnalyseManager::Instance()->TrackEvent("LevelPass", {{"level", "3"}});
    EXPECT_TRUE(log.Contains(R"(trackEvent:Tavrin_LevelPass,param:{"level":"3"})"));
}

TEST_F(AnalyticsTest, PrefixFollowsTheSelectedGame) {
    // The prefix is taken from the constants at the time of sending, so a change made here shows
    // in the next event: LevelPass goes out as Other_LevelPass.
    game::AppConstant::Change()->scenePrefix = "Other_";
    AnalyseManager::Instance()->TrackEvent("LevelPass", {{"level", "1"}});
    // Stops the test here when nothing was sent, because the next line indexes the first call.
    ASSERT_EQ(sdk->Calls().size(), 1u);
    EXPECT_EQ(sdk->Calls()[0].args[0].Text(), "Other_LevelPass");
}

TEST_F(AnalyticsTest, BrokenUtf8StillSends) {
    // The byte FF can't occur in valid UTF-8, so the JSON writer has to cope with it rather than
    // fail and lose the event.
    AnalyseManager::Instance()->TrackEvent("CrossClicked", {{"name", std::string("a\xff")}}, true);
    ASSERT_EQ(sdk->Calls().size(), 1u);
    // The bytes EF BF BD are U+FFFD, the replacement character, which takes the place of the bad
    // byte while the a before it survives.
    EXPECT_EQ(sdk->Calls()[0].args[1].Text(), "{\"name\":\"a\xEF\xBF\xBD\"}");
}

TEST_F(AnalyticsTest, RemoteValuesAreReadByKeyOnceReady) {
    auto* remote = game::RemoteConfigManager::Instance();
    // The SDK answers with an integer: 1 and 3 count as ready, 0 and -1 don't. The first pair is
    // spelled out because the element type is deduced from it.
    for (const auto& [answer, ready] : {std::pair{0, false}, {1, true}, {-1, false}, {3, true}}) {
        sdk->SetIntResult("isRemoteConfigReady", answer);
        EXPECT_EQ(remote->IsRemoteConfigReady(), ready) << answer;
    }
    // Drops what the readiness checks recorded, so the comparison below sees just the three key
    // reads, in order.
    sdk->ClearCalls();
    sdk->SetStringResult("getRemoteConfig", "B");
    for (const char* key : {game::RemoteConfigManager::BoxGroupKey, game::RemoteConfigManager::AudioGroupKey,
                            game::RemoteConfigManager::SpeedGroupKey}) {
        EXPECT_EQ(remote->GetRemoteConfig(key), "B");
    }
    EXPECT_EQ(sdk->Calls(), (std::vector<SdkCall>{{"getRemoteConfig", {"box_group"}},
                                                  {"getRemoteConfig", {"audio_group"}},
                                                  {"getRemoteConfig", {"speed_group"}}}));
    sdk->SetStringResult("getRemoteConfig", "");
    EXPECT_EQ(remote->GetRemoteConfig("box_group"), "");
}

TEST_F(AnalyticsTest, RemoteArrivalRunsOnlyTheLatestCallback) {
    auto* remote = game::RemoteConfigManager::Instance();
    // An arrival before this test has set a callback must pass without trouble.
    remote->OnRemoteConfigReceived();
    int first = 0;
    int second = 0;
    remote->SetRemoteConfigReceivedCallback([&] { ++first; });
    // Setting a callback replaces the previous one instead of adding to it, which is why first
    // stays 0 below.
    remote->SetRemoteConfigReceivedCallback([&] { ++second; });
    remote->OnRemoteConfigReceived();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A null callback unregisters, so the next arrival leaves second at 1. The lambdas refer to
    // locals of this test, so none should stay registered past its end.
    remote->SetRemoteConfigReceivedCallback(nullptr);
    remote->OnRemoteConfigReceived();
    EXPECT_EQ(second, 1);
}

}  // namespace
