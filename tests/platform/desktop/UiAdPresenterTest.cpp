/*
 * Runs the desktop SDK inside a headless engine and checks the ads it draws as interface screens.
 * A test calls the SDK by method name, steps the world, and looks at three things: the objects on
 * screen, the touches that still reach the game, and the reports the SDK delivers after a frame.
 * The fixture sets an ad length of 2 seconds, so the expected countdown texts and step lengths all
 * hang on that number. Its log capture is checked again at the end of each test, which makes an
 * unexpected presenter message a failure.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"
#include "platform/desktop/UiAdPresenter.h"
#include "platform/sdk/SdkCallback.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using plat::AdLayouts;
using plat::SdkCallback;

namespace {

// Reads the screen back once everything, the interface included, has drawn.
class ScreenGrab : public eng::FrameHook {
  public:
    // Copies the screen in every frame the hook is installed, so the image holds the latest frame.
    void Render() override { image = eng::GfxDevice::ReadScreen(); }
    eng::Image image;
};

// A headless engine (720×1280: one canvas unit is one pixel) with the desktop SDK showing its ads
// through the engine's interface, and the SDK's reports delivered after every frame.
class UiAdPresenterTest : public ::testing::Test {
  protected:
    // The settings file must be there before the SDK is made, as it reads its settings while
    // starting. The presenter is looked up afterwards because MakeDesktopSdk is what registers it
    // with the engine.
    void SetUp() override {
        std::ofstream(world.DataDir() + "/sdk_settings.json") << R"({"adSeconds": 2})";
        sdk = plat::MakeDesktopSdk(world.Engine());
        presenter = world.Engine().FindService<plat::UiAdPresenter>();
        ASSERT_NE(presenter, nullptr);
        Deliver();  // the start-up report of remote values
        // Leaves the list empty, so tests can compare it whole with the reports of their own ads.
        delivered.clear();
    }
    void TearDown() override {
        // Every picture of the layouts exists and nothing went wrong with the screens.
        EXPECT_EQ(log.Count("cannot load"), 0);
        // A test that provokes a presenter message on purpose has to clear the log before it ends.
        EXPECT_EQ(log.Count("UiAdPresenter"), 0);
    }

    void Deliver() {
        sdk->DeliverCallbacks([this](const std::string& method, const std::string& arg) {
            delivered.push_back({method, arg});
        });
    }
    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off. With frames of 1/60 s,
        // 0.1 s should give 6, but a division landing at 5.9999 would be cut to 5.
        const int frames = static_cast<int>(seconds / world.FrameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            Deliver();
        }
    }
    // A tap that answers the most touches the game world saw while it lasted.
    size_t TapCountingWorldTouches(glm::vec2 at) {
        // Touches are read after the frame with the finger down and once more after the release,
        // since a touch that is ending can still be listed in that frame. The larger count is
        // kept, so 0 means the world saw nothing in either. A call moves the world on by two
        // frames, which also counts towards a running ad.
        world.TouchDown(at);
        world.Step();
        size_t seen = eng::Services::Require<eng::Input>("input")->Touches().size();
        world.TouchUp(at);
        world.Step();
        seen = std::max(seen, eng::Services::Require<eng::Input>("input")->Touches().size());
        Deliver();
        return seen;
    }
    // Taps the centre of an active object's rectangle; false when there is no such object.
    bool TapObject(const std::string& name) {
        eng::SceneObject* object = world.Scene().Find(name);
        // A missing object gives false instead of a crash, so tests can assert on the result.
        if (!object || !object->GetComponent<eng::RectTransform>()) return false;
        const eng::Rect rect = object->GetComponent<eng::RectTransform>()->ScreenRect();
        world.Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        Deliver();
        return true;
    }
    bool Shown(const std::string& name) {
        eng::SceneObject* object = world.Scene().Find(name);
        return object && object->ActiveInHierarchy();
    }
    std::string Countdown() {
        eng::SceneObject* label = world.Scene().Find(AdLayouts::CountdownName);
        // The placeholder makes a failed comparison readable when the overlay has not been built.
        return label ? label->GetComponent<eng::Label>()->text : "(none)";
    }

    // Keeps the engine's lines off the output from its start to its end.
    struct QuietLog {
        QuietLog() { eng::Log::SetQuiet(true); }
        ~QuietLog() { eng::Log::SetQuiet(false); }
    } quiet;
    test::LogCapture log;
    test::TestWorld world;
    std::shared_ptr<plat::DesktopSdk> sdk;
    plat::UiAdPresenter* presenter = nullptr;
    std::vector<SdkCallback> delivered;
};

// The two sequences differ only in isSkipped, which is how the game tells whether to give the
// reward. Their order is part of the contract: begin, result, end.
const std::vector<SdkCallback> WatchedVideo = {
    {"onShowVideoAdBegin", ""}, {"onVideoAdFinished", R"({"isSkipped":false})"}, {"onShowVideoAdEnd", ""}};
const std::vector<SdkCallback> SkippedVideo = {
    {"onShowVideoAdBegin", ""}, {"onVideoAdFinished", R"({"isSkipped":true})"}, {"onShowVideoAdEnd", ""}};

}  // namespace

// Walks through a whole ad: covered screen, countdown, result, end card, close. The result is
// reported when the time is up, not when the player closes the card.
TEST_F(UiAdPresenterTest, RewardedVideoCoversTheGameCountsDownOnRealTimeAndReportsItWasWatched) {
    // On the card and on the backdrop beside it.
    const glm::vec2 cardArea{360, 640};
    const glm::vec2 edgeArea{20, 100};
    ASSERT_EQ(TapCountingWorldTouches(edgeArea), 1u) << "without an ad the world hears the tap";
    // The game pauses its clock while an ad plays; the ad's own countdown goes on.
    eng::Time::SetTimeScale(0.0f);
    ScreenGrab grab;
    // The very high order makes the hook run after the interface has drawn; an earlier one would
    // copy a screen without the ad.
    world.Scene().AddHook(&grab, 1000000);

    sdk->Call("showRewardVideoAd", {"store"});
    StepSeconds(0.1f);
    ASSERT_TRUE(Shown(AdLayouts::OverlayName));
    const auto* canvas = world.Scene().Find(AdLayouts::OverlayName)->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsRoot());
    // The sorting order is what puts the ad above the game's own canvases.
    EXPECT_EQ(canvas->sortingOrder, AdLayouts::OverlaySortingOrder);
    EXPECT_TRUE(Shown(AdLayouts::CloseButtonName)) << "a video can be closed from the start";
    // About 1.9 s are left here and the text still says 2: the countdown rounds up, so it never
    // promises less time than remains.
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    // It draws: the card's violet beside its art, the dark backdrop around it.
    const glm::u8vec4 card = grab.image.Pixel(70, 640);
    EXPECT_GT(card.b, 180);
    EXPECT_LT(card.g, 100);
    const glm::u8vec4 backdrop = grab.image.Pixel(20, 640);
    // The colour channels are widened to int before they are added, so the sum cannot wrap round
    // and make a bright pixel look dark.
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 120);
    world.Scene().RemoveHook(&grab);

    EXPECT_EQ(TapCountingWorldTouches(cardArea), 0u) << "the overlay takes every touch";
    EXPECT_EQ(TapCountingWorldTouches(edgeArea), 0u) << "the overlay takes every touch";
    // Read after the two taps, because they stepped frames of their own; the difference then
    // covers just the one second that follows.
    const float before = presenter->SecondsLeft();
    StepSeconds(1.0f);
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    EXPECT_NEAR(before - presenter->SecondsLeft(), 1.0f, 0.001f);
    // Halfway through, the begin report is the only one out; the result must wait for the end.
    EXPECT_EQ(delivered, std::vector<SdkCallback>{WatchedVideo[0]});

    StepSeconds(1.0f);
    EXPECT_EQ(delivered, WatchedVideo);
    // The card stays as the end card until it is closed; closing it reports nothing more.
    EXPECT_TRUE(Shown(AdLayouts::OverlayName));
    EXPECT_EQ(Countdown(), "Reward earned!");
    ASSERT_TRUE(TapObject(AdLayouts::CloseButtonName));
    EXPECT_FALSE(Shown(AdLayouts::OverlayName));
    EXPECT_FALSE(presenter->IsShowing());
    // Gives a late or doubled report half a second to turn up before the list is compared again.
    StepSeconds(0.5f);
    EXPECT_EQ(delivered, WatchedVideo);
    EXPECT_EQ(TapCountingWorldTouches(edgeArea), 1u);
}

// Closing after 0.5 s of 2 s sends the result and the end at once, with isSkipped set to true.
TEST_F(UiAdPresenterTest, ClosingARewardedVideoEarlyReportsItSkippedAndTheNextStartsAfresh) {
    sdk->Call("showRewardVideoAd", {"store"});
    StepSeconds(0.5f);
    ASSERT_TRUE(TapObject(AdLayouts::CloseButtonName));
    EXPECT_EQ(delivered, SkippedVideo);
    EXPECT_FALSE(Shown(AdLayouts::OverlayName));
    EXPECT_EQ(sdk->CallInt("isRewardVideoReady"), 1);

    delivered.clear();
    sdk->Call("showRewardVideoAd", {"store"});
    StepSeconds(0.1f);
    // Had the 0.5 s of the first ad been carried over, about 1.4 s would be left. That also rounds
    // up to 2, so the full run below is what settles how the second ad ends.
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    StepSeconds(2.0f);
    EXPECT_EQ(delivered, WatchedVideo);
}

// Unlike a rewarded video, an interstitial hides its close button until the time is up, and
// Close() refuses until then as well.
TEST_F(UiAdPresenterTest, InterstitialCanBeClosedOnlyOnceItsTimeIsUpAndOutlivesASceneSwitch) {
    const std::vector<SdkCallback> started = {{"onShowInterstitialAdStart", ""}};
    sdk->Call("showInterstitalAd", {"default"});
    StepSeconds(0.5f);
    EXPECT_TRUE(Shown(AdLayouts::OverlayName));
    EXPECT_FALSE(Shown(AdLayouts::CloseButtonName));
    EXPECT_EQ(Countdown(), "Close in 2 s");
    // Where the close button will be, a tap does nothing yet; nor does closing it from code.
    world.Tap({720 - 20 - 42, 1280 - 16 - 44});
    EXPECT_FALSE(presenter->Close());
    Deliver();
    EXPECT_EQ(delivered, started);

    // The overlay and its countdown must survive the switch: 0.5 s before it and 1.6 s after it
    // add up to 2.1 s, just past the ad's 2 s.
    world.Scene().LoadScene("Boot");
    StepSeconds(1.6f);
    EXPECT_EQ(world.Scene().SceneName(), "Boot");
    const std::vector<SdkCallback> finished = {started[0],
                                               {"onInterstitialAdFinished", R"({"channelName":"desktop"})"}};
    EXPECT_EQ(delivered, finished);
    EXPECT_EQ(Countdown(), "Ad finished");
    ASSERT_TRUE(TapObject(AdLayouts::CloseButtonName));
    EXPECT_FALSE(Shown(AdLayouts::OverlayName));
    // The finish was reported when the time ran out, so closing the card adds nothing.
    EXPECT_EQ(delivered, finished);
}

// The strip has to touch the left and bottom edges and span the full 720 units, while its height
// may be anything between 60 and 160, which leaves room to change the design.
TEST_F(UiAdPresenterTest, BannerStripShowsAlongTheBottomWhileABannerIsUp) {
    EXPECT_FALSE(Shown(AdLayouts::BannerStripName));
    sdk->Call("showBannerAd", {"bottom"});
    StepSeconds(0.1f);
    ASSERT_TRUE(Shown(AdLayouts::BannerStripName));
    EXPECT_FALSE(Shown(AdLayouts::OverlayName));
    const eng::Rect strip =
        world.Scene().Find(AdLayouts::BannerStripName)->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(strip.x, 0.0f);
    EXPECT_FLOAT_EQ(strip.y, 0.0f);
    EXPECT_FLOAT_EQ(strip.width, 720.0f);
    EXPECT_GT(strip.height, 60.0f);
    EXPECT_LT(strip.height, 160.0f);

    sdk->Call("removeBannerAd", {"bottom"});
    StepSeconds(0.1f);
    EXPECT_FALSE(Shown(AdLayouts::BannerStripName));
    // A second show after the removal must bring the strip back, not just the first one.
    sdk->Call("showBannerAd", {"bottom"});
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown(AdLayouts::BannerStripName));
}

// Something else in the game may destroy the overlay. The presenter then has to end the ad as
// skipped, or the game would wait for a result that no button can give any more.
TEST_F(UiAdPresenterTest, AScreenDestroyedWhileItShowsEndsTheAdAndTheNextOneBuildsItAgain) {
    sdk->Call("showRewardVideoAd", {"store"});
    StepSeconds(0.5f);
    world.Scene().Destroy(world.Scene().Find(AdLayouts::OverlayName));
    StepSeconds(0.1f);
    EXPECT_EQ(delivered, SkippedVideo);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_EQ(log.Count("destroyed while it showed"), 1);
    // The message was expected here; clearing it keeps TearDown's check for presenter messages
    // meaningful for the rest of the test.
    log.Clear();

    delivered.clear();
    sdk->Call("showRewardVideoAd", {"store"});
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown(AdLayouts::OverlayName));
    ASSERT_TRUE(TapObject(AdLayouts::CloseButtonName));
    EXPECT_EQ(delivered, SkippedVideo);
}
