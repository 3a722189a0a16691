/*
 * Checks the ad side of the desktop SDK with a presenter that draws nothing and merely counts
 * time. A show call passes the ad to the presenter, the presenter tells the SDK how it ended, and
 * the SDK queues reports that come out at the next delivery. The presenter and the SDK must
 * therefore both be driven, in that order, which the fixture's frame helper does. The last test
 * drives the presenter alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/DesktopSdk.h"
#include "platform/sdk/HeadlessAdPresenter.h"
#include "tests/platform/sdk/SdkTestWorld.h"

using plat::DesktopSdk;
using plat::DesktopSdkOptions;
using plat::HeadlessAdPresenter;
using plat::SdkCallback;

namespace {

class DesktopSdkAds : public ::testing::Test {
  protected:
    // Settings go into the data folder before the SDK is made, as a developer would edit them.
    std::unique_ptr<DesktopSdk> Make(const std::string& settings = "") {
        // With no settings given, no file is written. A test that calls Make twice works in the
        // same folder, so the second file replaces the first.
        if (!settings.empty()) world.Write("sdk_settings.json", settings);
        DesktopSdkOptions options;
        options.dataDir = world.Dir();
        // The presenter is shared with the fixture, so tests can advance or close an ad directly
        // and it lives on after the SDK.
        options.presenter = presenter;
        options.headless = true;
        auto sdk = std::make_unique<DesktopSdk>(options);
        world.Deliver(*sdk);  // the start-up report of remote values
        // Drops the start-up report, so the lists compared in the tests begin with the first ad.
        world.Delivered().clear();
        return sdk;
    }

    // Frames of the presenter and the SDK together, as the game loop runs them.
    void Frames(DesktopSdk& sdk, int count, float dt) {
        // The presenter goes first: an ad whose time runs out in a frame then has its reports
        // delivered in that same frame, not one later.
        for (int i = 0; i < count; ++i) {
            presenter->Update(dt);
            world.Deliver(sdk);
        }
    }

    SdkTestWorld world;
    std::shared_ptr<HeadlessAdPresenter> presenter = std::make_shared<HeadlessAdPresenter>();
};

}  // namespace

// Four frames of 0.5 s fill the 2 s exactly. The begin report comes with the first, nothing with
// the next two, and the result and the end together with the fourth.
TEST_F(DesktopSdkAds, RewardedVideoWatchedToTheEnd) {
    auto sdk = Make(R"({"adSeconds": 2})");
    ASSERT_EQ(sdk->CallInt("isRewardVideoReady"), 1);
    sdk->Call("showRewardVideoAd", {"store"});
    EXPECT_TRUE(world.Delivered().empty());            // nothing before the frame delivers
    EXPECT_EQ(sdk->CallInt("isRewardVideoReady"), 0);  // one ad at a time

    Frames(*sdk, 1, 0.5f);
    EXPECT_EQ(world.DeliveredMethods(), std::vector<std::string>{"onShowVideoAdBegin"});
    Frames(*sdk, 2, 0.5f);
    EXPECT_EQ(world.Delivered().size(), 1u);  // 1.5 s of 2 s
    Frames(*sdk, 1, 0.5f);

    std::vector<SdkCallback> expected = {{"onShowVideoAdBegin", ""},
                                         {"onVideoAdFinished", R"({"isSkipped":false})"},
                                         {"onShowVideoAdEnd", ""}};
    EXPECT_EQ(world.Delivered(), expected);
    EXPECT_FALSE(sdk->IsAdShowing());
    // The ended ad frees the screen, so the next one is offered again.
    EXPECT_EQ(sdk->CallInt("isRewardVideoReady"), 1);
}

TEST_F(DesktopSdkAds, RewardedVideoClosedEarlyIsSkipped) {
    auto sdk = Make(R"({"adSeconds": 5})");
    sdk->Call("showRewardVideoAd", {"store"});
    Frames(*sdk, 2, 1.0f);
    // Closed after 2 s of 5 s. The reports are only queued by this, hence the delivery that
    // follows.
    presenter->Close();
    world.Deliver(*sdk);

    ASSERT_EQ(world.DeliveredMethods(),
              (std::vector<std::string>{"onShowVideoAdBegin", "onVideoAdFinished", "onShowVideoAdEnd"}));
    EXPECT_TRUE(nlohmann::json::parse(world.Delivered()[1].arg).at("isSkipped").get<bool>());
}

TEST_F(DesktopSdkAds, InterstitialStartsThenFinishesWithItsChannel) {
    auto sdk = Make(R"({"adSeconds": 1})");
    ASSERT_EQ(sdk->CallInt("isInterstitialAdReady", {"default"}), 1);
    sdk->Call("showInterstitalAd", {"default"});
    // The 1 s ad is over after two frames; the third shows that nothing is reported twice.
    Frames(*sdk, 3, 0.5f);

    ASSERT_EQ(world.DeliveredMethods(),
              (std::vector<std::string>{"onShowInterstitialAdStart", "onInterstitialAdFinished"}));
    EXPECT_EQ(nlohmann::json::parse(world.Delivered()[1].arg).at("channelName"), "desktop");
}

// The two kinds are switched independently: turning one off leaves the other ready. A new SDK is
// made for each case because the file is written before the SDK starts.
TEST_F(DesktopSdkAds, ReadinessComesFromTheSettings) {
    struct Case {
        const char* settings;
        int interstitial;
        int rewarded;
    };
    for (const Case& c :
         {Case{R"({"interstitialReady": false})", 0, 1}, Case{R"({"rewardedReady": false})", 1, 0},
          Case{R"({"interstitialReady": false, "rewardedReady": false})", 0, 0}}) {
        auto sdk = Make(c.settings);
        EXPECT_EQ(sdk->CallInt("isInterstitialAdReady", {"default"}), c.interstitial) << c.settings;
        EXPECT_EQ(sdk->CallInt("isRewardVideoReady"), c.rewarded) << c.settings;
    }
}

TEST_F(DesktopSdkAds, AnAdThatCannotShowStillEndsItsCycle) {
    // Asked for although not ready, and ready but without fill: the game hears the end at once,
    // and a video counts as skipped, so it never waits for an end that will not come.
    for (const char* settings :
         {R"({"rewardedReady": false, "interstitialReady": false})", R"({"fill": false})"}) {
        auto sdk = Make(settings);
        sdk->Call("showRewardVideoAd", {"store"});
        sdk->Call("showInterstitalAd", {"default"});
        EXPECT_FALSE(presenter->IsShowing()) << settings;
        world.Deliver(*sdk);
        // There is no begin report for either ad, since nothing came on screen, and the channel is
        // "none" where an ad that was shown names "desktop".
        std::vector<SdkCallback> expected = {{"onVideoAdFinished", R"({"isSkipped":true})"},
                                             {"onShowVideoAdEnd", ""},
                                             {"onInterstitialAdFinished", R"({"channelName":"none"})"}};
        EXPECT_EQ(world.Delivered(), expected) << settings;
        world.Delivered().clear();
    }
}

// The refused interstitial sends no reports, not even a finish. That differs from an ad that
// cannot show: here the running video keeps its own cycle undisturbed.
TEST_F(DesktopSdkAds, ASecondShowWhileAnAdIsOnScreenIsIgnored) {
    auto sdk = Make(R"({"adSeconds": 1})");
    sdk->Call("showRewardVideoAd", {"store"});
    sdk->Call("showInterstitalAd", {"default"});
    Frames(*sdk, 2, 1.0f);
    EXPECT_EQ(world.DeliveredMethods(),
              (std::vector<std::string>{"onShowVideoAdBegin", "onVideoAdFinished", "onShowVideoAdEnd"}));
    EXPECT_TRUE(world.Logged("asked for while an ad is on screen"));
}

// Placements are tracked by name, but the presenter has a single banner, which stays visible while
// at least one placement wants it. Removing "bottom" therefore leaves it up for "top".
TEST_F(DesktopSdkAds, BannerShowsOncePerPlacementAndGoesWithTheLast) {
    auto sdk = Make();
    EXPECT_EQ(sdk->CallInt("isShowBannerAd", {"bottom"}), 0);
    sdk->Call("showBannerAd", {"bottom"});
    sdk->Call("showBannerAd", {"top"});
    EXPECT_EQ(sdk->CallInt("isShowBannerAd", {"bottom"}), 1);
    EXPECT_TRUE(presenter->IsBannerVisible());
    sdk->Call("removeBannerAd", {"bottom"});
    EXPECT_EQ(sdk->CallInt("isShowBannerAd", {"bottom"}), 0);
    EXPECT_TRUE(presenter->IsBannerVisible());
    sdk->Call("removeBannerAd", {"top"});
    EXPECT_FALSE(presenter->IsBannerVisible());

    auto noFill = Make(R"({"fill": false})");
    noFill->Call("showBannerAd", {"bottom"});
    // Without fill the request is dropped, so the placement must not be remembered as shown.
    EXPECT_EQ(noFill->CallInt("isShowBannerAd", {"bottom"}), 0);
    EXPECT_EQ(noFill->CallInt("isShowNativeAd", {"ads"}), 0);
}

// The settings are left at their defaults, which call the ads ready; it is the absent presenter
// that turns the answers to 0.
TEST_F(DesktopSdkAds, WithoutAPresenterNoAdIsReady) {
    DesktopSdkOptions options;
    options.dataDir = world.Dir();
    DesktopSdk sdk(options);
    EXPECT_EQ(sdk.CallInt("isInterstitialAdReady", {"default"}), 0);
    EXPECT_EQ(sdk.CallInt("isRewardVideoReady"), 0);
    sdk.Call("showBannerAd", {"bottom"});
    EXPECT_EQ(sdk.CallInt("isShowBannerAd", {"bottom"}), 0);
}

// The presenter still holds the callback it was given for the ad, so closing after the SDK is
// destroyed has to run without touching it.
TEST_F(DesktopSdkAds, AnAdOutlivingItsSdkClosesQuietly) {
    auto sdk = Make();
    sdk->Call("showRewardVideoAd", {"store"});
    sdk.reset();
    presenter->Close();  // reaches nothing that is gone
    EXPECT_FALSE(presenter->IsShowing());
}

// The callback gets true when the time ran out and false when the ad was ended before that. After
// 0.6 s of 1 s there are 0.4 s left; the zero and negative steps change nothing, the next 0.4 s
// ends the ad, and the last update finds no ad to end again.
TEST(HeadlessAdPresenter, CountsFrameTimeAndReportsHowTheAdEnded) {
    SdkTestWorld world;
    HeadlessAdPresenter presenter;
    std::vector<bool> ends;
    auto record = [&](bool watched) { ends.push_back(watched); };

    presenter.ShowFullscreen(plat::AdKind::Interstitial, 1.0f, record);
    presenter.Update(0.6f);
    EXPECT_NEAR(presenter.SecondsLeft(), 0.4f, 1e-5f);
    presenter.Update(0.0f);
    presenter.Update(-5.0f);  // time never runs backwards into a longer ad
    presenter.Update(0.4f);
    presenter.Update(0.4f);
    EXPECT_EQ(ends, std::vector<bool>{true});

    presenter.ShowFullscreen(plat::AdKind::RewardedVideo, 3.0f, record);
    // Showing a new ad first ends the running one with false. The new ad has a length of 0 s, yet
    // it stays on screen until an update ends it with true, which gives the order true, false,
    // true.
    presenter.ShowFullscreen(plat::AdKind::Interstitial, 0.0f, record);  // ends the one before it
    EXPECT_EQ(presenter.ShowingKind(), plat::AdKind::Interstitial);
    presenter.Update(0.0f);
    presenter.Close();  // nothing on screen any more
    EXPECT_EQ(ends, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(world.Logged("replaces an ad on screen"));
}
