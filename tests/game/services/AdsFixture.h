#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/Utils.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/IAdListener.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/InstalledService.h"

namespace test {

// Writes down what the ad policy tells its listener, one line per call.
class RecordingAdListener : public eng::Component, public game::IAdListener {
    ENG_COMPONENT("RecordingAdListener")
  public:
    void OnRewardedVideoFinished(bool isRewarded) override {
        heard.push_back(std::string("finished:") + (isRewarded ? "rewarded" : "skipped"));
    }
    void OnInterstitialAdEnd(const std::string& channelName) override {
        heard.push_back("end:" + channelName);
    }
    void OnShowVideoAdBegin() override { heard.push_back("begin"); }
    void OnShowVideoAdEnd() override { heard.push_back("videoEnd"); }

    std::vector<std::string> heard;
};

// A standalone scene, a fresh preferences store in memory, the scripted SDK with an interstitial always
// ready, and the game clock pinned so a test moves it by hand. The ad policy starts at second 0 with the 30 s
// default.
class AdsTest : public ::testing::Test {
  protected:
    // 2024-01-15 10:00 UTC: far from any daylight-saving change, so the local clock moves evenly.
    static constexpr int64_t StartMillis = 1705312800000;

    void SetUp() override {
        eng::Time::Reset();
        prefs.Make().OpenInMemory();
        SetClock(0);
        game::AndroidUtils::SetSdk(sdk);
        sdk->SetIntResult("isInterstitialAdReady", 1);
        ads = game::AdsManager::Instance();
        ads->Init(30);
    }
    void TearDown() override {
        game::AndroidUtils::SetSdk(nullptr);
        game::Utils::SetClockForTests(std::nullopt);
    }

    void SetClock(int64_t millisFromStart) { game::Utils::SetClockForTests(StartMillis + millisFromStart); }
    size_t Shown() const { return sdk->CallsTo("showInterstitalAd").size(); }
    // A whole interstitial: asked for at the time, finished at once.
    bool ShowAndFinish(int64_t millisFromStart) {
        SetClock(millisFromStart);
        const bool shown = ads->ShowInterstitial(game::AdsPlace::Pass, nullptr);
        if (shown) ads->OnAdFinished(R"({"channelName":"admob"})");
        return shown;
    }

    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    InstalledService<eng::Preferences> prefs;
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    game::AdsManager* ads = nullptr;
};

}  // namespace test
