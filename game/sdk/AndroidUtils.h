#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/singleton/SceneSingleton.h"
#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/SdkArg.h"

namespace game {

// The one place the game calls the native SDK. The app hands over the SDK at boot, for that
// engine run only (the next run is handed its own); without one every call answers 0 or ""
// (logged once a run), so the game runs where no SDK is present.
class AndroidUtils : public SceneSingleton<AndroidUtils> {
    ENG_COMPONENT("AndroidUtils")
  public:
    static void Reflect(auto& /*t*/) {}

    // Handing over an SDK with no engine run to keep it is a wiring error; letting it go is not.
    static void SetSdk(std::shared_ptr<plat::NativeSdk> sdk);
    static plat::NativeSdk* Sdk();

    void SingletonInit() override;

    void CallStatic(const std::string& methodName, const plat::SdkArgs& args = {});
    // Callers read the answer as true when above 0.
    int32_t CallStaticReturnInt(const std::string& methodName, const plat::SdkArgs& args = {});
    std::string CallStaticReturnStr(const std::string& methodName, const plat::SdkArgs& args = {});

    // Hands the SDK's queued reports to the receiver; answers how many.
    size_t DeliverCallbacks(const plat::SdkReceiver& receiver);

    void ShowBannerAd(const std::string& placement);
    void RemoveBannerAd(const std::string& placement);
    bool IsShowBannerAd(const std::string& placement);
    bool IsInterstitialAdReady(const std::string& placement);
    void ShowInterstitialAd(const std::string& placement);
    bool IsShowNativeAd(const std::string& placement);
    bool IsRewardVideoReady();
    void ShowRewardVideoAd(const std::string& placement);
    // paramsJson: one JSON object of texts.
    void TrackEvent(const std::string& eventName, const std::string& paramsJson);
    void TrackLogin();
    bool IsRemoteConfigReady();
    std::string GetRemoteConfig(const std::string& key);
    void ScheduleNotification(int32_t secondsFromNow, const std::string& alertText,
                              const std::string& alertAction, int32_t badgeNumber);
    // Cancels every scheduled notification.
    void UnscheduleNotification();
    void LaunchAppReview();
    void OpenApplicationMarket(const std::string& packageId);
    void SystemShare(const std::string& fileName, const std::string& message);
    void SendEmail(const std::string& address, const std::string& subject, const std::string& body);
    void Vibrate(const std::string& pattern);
    void VibrateShort();
    void VibrateLong();
    std::string GetVersion();
    bool IsPad();
    bool IsNotchScreen();

  private:
    // The SDK, or none after logging (once) that calls go unanswered.
    static plat::NativeSdk* Bridge(const std::string& methodName);
};

}  // namespace game
