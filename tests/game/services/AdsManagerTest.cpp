/*
 * Drives the ad policy with a hand-set clock and a scripted SDK to pin when interstitials may
 * appear and what is reported about them. A request passes several gates: no ad on screen, the
 * pause after a rewarded video, the short five-second gaps, the configured interval and finally
 * the SDK's readiness. Tests set the clock just before and exactly on a limit, then play the SDK's
 * part by calling the start and finish handlers themselves. A shown ad blocks further requests
 * until its finish is delivered, so the order of these calls matters. The remaining tests cover
 * rewarded videos, banners, native ads and place names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/services/ads/AdsPlace.h"
#include "tests/game/services/AdsFixture.h"
#include "tests/support/LogCapture.h"

using game::AdsPlace;
using plat::SdkCall;
using test::AdsTest;
using test::LogCapture;

namespace {

// Opens the log lines of a request that got as far as the interval check. Its absence therefore
// shows that a request was turned away earlier.
constexpr const char* RequestLine = "AdsManager showInterstitial place:";

TEST_F(AdsTest, FirstInterstitialComesOneIntervalAfterInit) {
    LogCapture log;
    // The fixture initialised the policy at 0 with 30 s, so this request is one second early.
    SetClock(29000);
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    EXPECT_TRUE(
        log.Contains("AdsManager showInterstitial place:Pass, interval:30000,current interval:29000"));
    // The interval is tested before readiness, so an early request never gets to the readiness
    // message.
    EXPECT_FALSE(log.Contains("ad not ready"));
    EXPECT_EQ(Shown(), 0u);

    // The limit itself counts as passed: 30000 ms elapsed against an interval of 30000 is enough.
    SetClock(30000);
    EXPECT_TRUE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    EXPECT_TRUE(log.Contains("AdsManager showInterstitial place:Pass showed"));
    EXPECT_EQ(sdk->CallsTo("showInterstitalAd"), (std::vector<SdkCall>{{"showInterstitalAd", {"default"}}}));
    // Showing stamps the place with the current time, which is what later requests are measured
    // from until the finish stamps it again.
    EXPECT_EQ(ads->AdPlaceMap().at(AdsPlace::Pass).lastShowTime, game::Utils::GetCurrentTime());
}

TEST_F(AdsTest, IntervalComesFromSetAdIntervalAndCountsFromTheEndOfTheLastAd) {
    // The interval is given in seconds and stored in milliseconds for each place, so 50 becomes
    // 50000.
    ads->SetAdInterval(50);
    for (const auto& [place, info] : ads->AdPlaceMap())
        EXPECT_EQ(info.interval, 50000) << static_cast<int>(place);
    SetClock(49999);
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    SetClock(50000);
    ASSERT_TRUE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    // Started at 50 s and finished at 80 s: the next may come at 130 s, not at 100 s.
    SetClock(80000);
    ads->OnAdFinished(R"({"channelName":"admob"})");
    // A refused request must leave the stamp alone. If it moved the stamp to 129999, the request
    // one millisecond later would be refused as well.
    EXPECT_FALSE(ShowAndFinish(129999));
    EXPECT_TRUE(ShowAndFinish(130000));
}

// The server may ask for any positive interval; a longer one must never let an interstitial
// through sooner, however many milliseconds it makes.
TEST_F(AdsTest, AnyPositiveIntervalPacesAtLeastAsLongAsAShorterOne) {
    // Each interval starts where the last one's interstitial finished.
    int64_t start = 0;
    // The values sit around the 32-bit limit of 2147483647 once turned into milliseconds: 2147483
    // s gives 2147483000, which fits, while 2147484 s gives 2147484000, which does not.
    for (int32_t seconds : {30, 2147483, 2147484, 2592000, INT32_MAX}) {
        SCOPED_TRACE(seconds);
        SetClock(start);
        ads->Init(30);
        ads->SetAdInterval(seconds);
        // Widened before the multiplication, because the product would overflow a 32-bit integer
        // from 2147484 s on.
        const int64_t millis = int64_t{seconds} * 1000;
        EXPECT_EQ(ads->AdPlaceMap().at(AdsPlace::Pass).interval, millis);
        // Left out for 30 itself, where a request after 30000 ms is exactly on time and would be
        // shown.
        if (seconds > 30) {
            EXPECT_FALSE(ShowAndFinish(start + 30000));
        }
        EXPECT_FALSE(ShowAndFinish(start + millis - 1));
        EXPECT_TRUE(ShowAndFinish(start + millis));
        // The ad was shown and finished at start + millis, so the next round measures from there.
        start += millis;
    }
}

TEST_F(AdsTest, EveryRequestIsRefusedSilentlyWhileAnAdIsOnScreen) {
    SetClock(30000);
    ASSERT_TRUE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    // Stays false from the show until a readable finish report arrives.
    EXPECT_FALSE(ads->IsInterstitialEnabled());
    LogCapture log;
    // All three moments are refused, even the last one at 570 s after the show. The block has no
    // time limit of its own; only the finish lifts it.
    for (int64_t at : {31000, 90000, 600000}) {
        SetClock(at);
        EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr)) << at;
    }
    EXPECT_FALSE(log.Contains(RequestLine));
    EXPECT_EQ(Shown(), 1u);

    ads->OnAdFinished(R"({"channelName":"admob"})");
    EXPECT_TRUE(ads->IsInterstitialEnabled());
    // The clock still stood at 600000 when the ad finished, so the next one is due 30000 ms later.
    EXPECT_TRUE(ShowAndFinish(630000));
}

TEST_F(AdsTest, InterstitialsWaitTenSecondsAfterARewardedVideo) {
    // Well past the 30 s interval, so only the pause after the video can refuse the requests
    // below.
    SetClock(100000);
    ads->OnShowVideoAdBegin();
    ads->OnShowVideoAdEnd();
    EXPECT_TRUE(ads->IsInterstitialDisabled());

    LogCapture log;
    SetClock(107000);
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    SetClock(109999);
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    // Refused before anything is logged or asked of the SDK.
    EXPECT_FALSE(log.Contains(RequestLine));
    // Together with the missing log line this fixes the order of the gates: the video pause comes
    // before the readiness query.
    EXPECT_TRUE(sdk->CallsTo("isInterstitialAdReady").empty());

    // The pause ends exactly 10000 ms after the video's end at 100000.
    SetClock(110000);
    EXPECT_FALSE(ads->IsInterstitialDisabled());
    EXPECT_TRUE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
}

TEST_F(AdsTest, ShortGapsAfterTheLastStartOrVideoAreRefusedWithTheirLogLines) {
    struct Case {
        const char* name;
        bool videoAfterTheAd;  // a rewarded video ends at 31 s
        int64_t askedAt;       // the last refused moment; a millisecond later passes
        const char* expectedLine;
    };
    // The ad finishes at 30000, so its gap ends at 35000 and 34999 is the last refusal. The video
    // ends at 31000, so its gap ends at 36000. At 35999 the ad's own gap is already over, which
    // leaves the video rule as the only one that can answer.
    const Case cases[] = {
        {"after an interstitial", false, 34999, "AdsManager showInterstitial interval less than 5 seconds"},
        {"after a video", true, 35999,
         "AdsManager showInterstitial rewarded video disable interstitial 5 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh policy with an interval of 0 leaves only the five-second rules.
        SetClock(0);
        // The previous round destroyed its policy, so the fixture's pointer has to be fetched
        // again before use.
        ads = game::AdsManager::Instance();
        ads->Init(0);
        ASSERT_TRUE(ShowAndFinish(30000));
        if (c.videoAfterTheAd) {
            SetClock(31000);
            // The end report alone starts the pause; no begin report is needed for it.
            ads->OnShowVideoAdEnd();
            // Lifts the ten seconds so the video's own five show.
            ads->DisableInterstitialWithTime(0);
        }
        LogCapture log;
        SetClock(c.askedAt);
        EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
        EXPECT_TRUE(log.Contains(c.expectedLine));
        EXPECT_TRUE(ShowAndFinish(c.askedAt + 1));
        // Removes the policy with its time stamps, so that the next row does not inherit them.
        scene.DestroyImmediate(&ads->GetSceneObject());
    }
}

TEST_F(AdsTest, NotReadyIsReportedUnderPassAndRefused) {
    sdk->SetIntResult("isInterstitialAdReady", 0);
    LogCapture log;
    SetClock(30000);
    // Asked for Home, but both the log line and the events below name Pass.
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Home, nullptr));
    EXPECT_TRUE(log.Contains("AdsManager showInterstitial place:Pass, ad not ready"));
    EXPECT_EQ(sdk->CallsTo("isInterstitialAdReady"),
              (std::vector<SdkCall>{{"isInterstitialAdReady", {"default"}}}));
    // Each event goes out twice, first with the game's prefix and then without it. The comparison
    // covers the order as well as the content.
    EXPECT_EQ(sdk->CallsTo("trackEvent"),
              (std::vector<SdkCall>{
                  {"trackEvent", {"Tavrin_WatchISNotPrepared", R"({"name":"pass"})"}},
                  {"trackEvent", {"WatchISNotPrepared", R"({"name":"pass"})"}},
              }));
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(AdsTest, AnyPlaceIsPacedAndReportedAsPass) {
    LogCapture log;
    SetClock(30000);
    // Remembered to show that the place named in the request keeps its old stamp.
    const int64_t refreshBefore = ads->AdPlaceMap().at(AdsPlace::Refresh).lastShowTime;
    ASSERT_TRUE(ads->ShowInterstitial(AdsPlace::Refresh, nullptr));
    EXPECT_TRUE(log.Contains("AdsManager showInterstitial place:Pass showed"));
    EXPECT_FALSE(log.Contains("place:Refresh"));
    EXPECT_EQ(ads->AdPlaceMap().at(AdsPlace::Refresh).lastShowTime, refreshBefore);
    EXPECT_EQ(ads->AdPlaceMap().at(AdsPlace::Pass).lastShowTime, game::Utils::GetCurrentTime());

    // Moved on by 15 s so that the stamp made at the finish can be told apart from the one made at
    // the show.
    SetClock(45000);
    ads->OnAdFinished(R"({"channelName":"admob"})");
    const std::string start = R"({"name":"pass","game":"Tavrin"})";
    EXPECT_EQ(sdk->CallsTo("trackEvent"), (std::vector<SdkCall>{
                                              {"trackEvent", {"Tavrin_WatchISSourceStart", start}},
                                              {"trackEvent", {"WatchISSourceStart", start}},
                                              {"trackEvent", {"Tavrin_WatchISSourceEnd", start}},
                                              {"trackEvent", {"WatchISSourceEnd", start}},
                                          }));
    EXPECT_EQ(ads->AdPlaceMap().at(AdsPlace::Pass).lastShowTime, game::Utils::GetCurrentTime());
}

TEST_F(AdsTest, EndCallbackRunsOnceOnTheFinishAndNeverForARefusal) {
    auto* listener = scene.CreateObject("Listener")->AddComponent<test::RecordingAdListener>();
    ads->SetAdListener(listener);
    int ended = 0;
    int refusedEnded = 0;
    SetClock(29000);
    // The callback of a refused request is dropped, not kept for a later ad. This refusal comes
    // from the interval, the one at 31000 from the ad on screen.
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, [&] { ++refusedEnded; }));
    SetClock(30000);
    ASSERT_TRUE(ads->ShowInterstitial(AdsPlace::Pass, [&] { ++ended; }));
    SetClock(31000);
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, [&] { ++refusedEnded; }));
    // The start report must not run the end callback.
    ads->OnAdStart();
    EXPECT_EQ(ended, 0);

    LogCapture log;
    ads->OnAdFinished(R"({"channelName":"admob"})");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Contains("channel :admob show interstitial ads finished"));
    // A repeated finish report still reaches the listener, which is why it hears two ends, but the
    // callback was used up by the first.
    ads->OnAdFinished(R"({"channelName":"admob"})");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(refusedEnded, 0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"end:admob", "end:admob"}));
}

TEST_F(AdsTest, UnreadableFinishStopsTheHandler) {
    int ended = 0;
    SetClock(30000);
    ASSERT_TRUE(ads->ShowInterstitial(AdsPlace::Pass, [&] { ++ended; }));
    // The last two are valid JSON but not objects, and they are rejected like broken text. The ad
    // still counts as on screen after each, so a later readable report can end it.
    for (const char* report : {"", "not json", "[1]", "5"}) {
        SCOPED_TRACE(report);
        ads->OnAdFinished(report);
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(ads->IsInterstitialEnabled());
    }
    // A missing channel reads as empty and still ends the ad.
    ads->OnAdFinished("{}");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ads->IsInterstitialEnabled());
}

TEST_F(AdsTest, RewardedVideoReportsReachTheOneListener) {
    auto* listener = scene.CreateObject("Listener")->AddComponent<test::RecordingAdListener>();
    ads->SetAdListener(listener);
    struct Case {
        const char* report;
        std::vector<std::string> expected;
    };
    // A report without isSkipped counts as rewarded. One that cannot be parsed tells the listener
    // neither outcome, so only begin and end are heard.
    const Case cases[] = {
        {R"({"isSkipped":false})", {"begin", "finished:rewarded", "videoEnd"}},
        {R"({"isSkipped":true})", {"begin", "finished:skipped", "videoEnd"}},
        {"{}", {"begin", "finished:rewarded", "videoEnd"}},
        {"{broken", {"begin", "videoEnd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // One listener serves all rows, so the previous row's lines have to go first.
        listener->heard.clear();
        LogCapture log;
        ads->OnShowVideoAdBegin();
        ads->OnVideoAdFinished(c.report);
        ads->OnShowVideoAdEnd();
        EXPECT_EQ(listener->heard, c.expected);
        EXPECT_TRUE(log.Contains("AdsManager OnShowVideoAdBegin 2"));
        EXPECT_TRUE(log.Contains("AdsManager OnShowVideoAdEnd"));
        // Three expected lines mean the report was readable, and only then may the handler write
        // its log line.
        EXPECT_EQ(log.Contains("NativeCallBack OnVideoAdFinished"), c.expected.size() == 3);
    }

    // A destroyed listener is not called any more.
    scene.DestroyImmediate(&listener->GetSceneObject());
    LogCapture log;
    ads->OnShowVideoAdBegin();
    ads->OnVideoAdFinished(R"({"isSkipped":false})");
    ads->OnShowVideoAdEnd();
    // Contains also matches inside a longer line, so the next check is needed to show that only
    // the first line was written. The second one appears only while there is a listener to tell.
    EXPECT_TRUE(log.Contains("AdsManager OnShowVideoAdBegin"));
    EXPECT_FALSE(log.Contains("AdsManager OnShowVideoAdBegin 2"));
}

TEST_F(AdsTest, RewardedVideoStartsOnlyWhenReady) {
    // The fixture scripts readiness for interstitials only, so a rewarded video is not ready yet,
    // and the refused attempt must not block interstitials.
    ads->ShowRewardVideoAd("skin");
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    EXPECT_TRUE(ads->IsInterstitialEnabled());

    sdk->SetIntResult("isRewardVideoReady", 1);
    ads->ShowRewardVideoAd("skin");
    EXPECT_EQ(sdk->CallsTo("showRewardVideoAd"), (std::vector<SdkCall>{{"showRewardVideoAd", {"skin"}}}));
    // The request itself blocks interstitials, before any begin report has come in.
    EXPECT_FALSE(ads->IsInterstitialEnabled());
    SetClock(60000);
    // The 30 s interval is long over at 60000, so the running video is what refuses this.
    EXPECT_FALSE(ads->ShowInterstitial(AdsPlace::Pass, nullptr));
    ads->OnShowVideoAdEnd();
    // This flag only tells whether an ad is on screen. The ten-second pause that the video leaves
    // behind is answered by IsInterstitialDisabled.
    EXPECT_TRUE(ads->IsInterstitialEnabled());
}

TEST_F(AdsTest, BannerIsShownOnlyWhenTheSdkHasNoneUp) {
    // Nothing is scripted yet, so the SDK reports no banner and this call goes through. The two
    // calls after the answer changes to 1 are held back, which leaves one recorded show.
    ads->ShowBannerAd("bottom");
    sdk->SetIntResult("isShowBannerAd", 1);
    ads->ShowBannerAd("bottom");
    ads->ShowBannerAd("bottom");
    EXPECT_TRUE(ads->IsShowBannerAds("bottom"));
    ads->RemoveBannerAd("bottom");
    EXPECT_EQ(sdk->CallsTo("showBannerAd"), (std::vector<SdkCall>{{"showBannerAd", {"bottom"}}}));
    EXPECT_EQ(sdk->CallsTo("removeBannerAd"), (std::vector<SdkCall>{{"removeBannerAd", {"bottom"}}}));
}

TEST_F(AdsTest, NativeAdCallsOnlyQueryTheSdk) {
    sdk->SetIntResult("isShowNativeAd", 1);
    // The two numbers never reach the SDK: each of the three calls here produces just one
    // isShowNativeAd query.
    ads->ShowNativeAd("ads", 10, 20);
    ads->RemoveNativeAd("ads");
    EXPECT_TRUE(ads->IsShowNativeAd("ads"));
    EXPECT_EQ(sdk->Calls().size(), 3u);
    EXPECT_EQ(sdk->CallsTo("isShowNativeAd").size(), 3u);
}

TEST_F(AdsTest, PlaceNamesFollowTheAnalyticsTable) {
    EXPECT_EQ(game::GetAdsPlaceName(AdsPlace::Pass), "pass");
    EXPECT_EQ(game::GetAdsPlaceName(AdsPlace::Home), "home");
    EXPECT_EQ(game::GetAdsPlaceName(AdsPlace::BackGround), "background");
    EXPECT_EQ(game::GetAdsPlaceName(AdsPlace::Refresh), "refresh");
    // Values without a name of their own, below or above the known places, fall back to the
    // default text.
    EXPECT_EQ(game::GetAdsPlaceName(static_cast<AdsPlace>(0)), "default");
    EXPECT_EQ(game::GetAdsPlaceName(static_cast<AdsPlace>(9)), "default");
}

}  // namespace
