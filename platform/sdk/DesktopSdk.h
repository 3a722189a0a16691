#pragma once
#include <map>
#include <string>

#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/DesktopAds.h"
#include "platform/sdk/DesktopSdkOptions.h"
#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/ReminderStore.h"
#include "platform/sdk/RemoteValues.h"
#include "platform/sdk/SdkSettings.h"

namespace plat {

// The SDK of desktop runs: answers every bridge method from the files in the data folder, shows
// ads through a presenter, writes analytics and reminders to files, and sends store, share and
// e-mail requests to the system's URL handler. Main thread only, like the game's calls.
class DesktopSdk : public NativeSdk {
  public:
    explicit DesktopSdk(DesktopSdkOptions options);
    ~DesktopSdk() override;

    void Call(const std::string& method, const SdkArgs& args = {}) override;
    int CallInt(const std::string& method, const SdkArgs& args = {}) override;
    std::string CallString(const std::string& method, const SdkArgs& args = {}) override;

    const SdkSettings& Settings() const { return settings_; }
    bool IsAdShowing() const { return ads_.IsShowing(); }

  protected:
    // Remote values "arrive" on the first delivery, as they would from a server after start.
    void BeforeDelivery() override;

  private:
    struct Answer {
        int number = 0;
        std::string text;
    };
    using Handler = Answer (DesktopSdk::*)(const SdkArgs&);
    struct Method {
        Handler handler;
        // One letter per argument: 't' a text, 'i' an integer.
        const char* signature;
    };
    static const std::map<std::string, Method>& Methods();

    Answer Dispatch(const std::string& method, const SdkArgs& args);
    void OpenUrl(const std::string& request, const std::string& url);

    Answer ShowBannerAd(const SdkArgs& args);
    Answer RemoveBannerAd(const SdkArgs& args);
    Answer IsShowBannerAd(const SdkArgs& args);
    Answer IsInterstitialAdReady(const SdkArgs& args);
    Answer ShowInterstitialAd(const SdkArgs& args);
    Answer IsShowNativeAd(const SdkArgs& args);
    Answer IsRewardVideoReady(const SdkArgs& args);
    Answer ShowRewardVideoAd(const SdkArgs& args);
    Answer TrackEvent(const SdkArgs& args);
    Answer TrackLogin(const SdkArgs& args);
    Answer IsRemoteConfigReady(const SdkArgs& args);
    Answer GetRemoteConfig(const SdkArgs& args);
    Answer ScheduleNotification(const SdkArgs& args);
    Answer UnscheduleNotification(const SdkArgs& args);
    Answer LaunchAppReview(const SdkArgs& args);
    Answer OpenApplicationMarket(const SdkArgs& args);
    Answer SystemShare(const SdkArgs& args);
    Answer SendEmail(const SdkArgs& args);
    Answer Vibrate(const SdkArgs& args);
    Answer VibrateShort(const SdkArgs& args);
    Answer VibrateLong(const SdkArgs& args);
    Answer GetVersion(const SdkArgs& args);
    Answer IsPad(const SdkArgs& args);
    Answer IsNotchScreen(const SdkArgs& args);

    DesktopSdkOptions options_;
    SdkSettings settings_;
    RemoteValues remote_;
    bool remoteReady_ = false;
    AnalyticsLog analytics_;
    ReminderStore reminders_;
    DesktopAds ads_;
};

}  // namespace plat
