#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/services/ads/AdPlaceInfo.h"
#include "game/services/ads/AdsPlace.h"
#include "game/services/ads/BannerHolds.h"
#include "game/services/ads/IAdListener.h"

namespace game {

// The ad policy: paces interstitials by place, starts banners, interstitials and rewarded videos
// through the SDK, hears the SDK's ad reports, keeps the game quiet while an ad is on screen and
// reports the interstitial funnel. Times are game-clock milliseconds.
class AdsManager : public SceneSingleton<AdsManager> {
    ENG_COMPONENT("AdsManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // The SDK's placement of every interstitial.
    static constexpr const char* InterstitialPlacement = "default";
    // No interstitial this soon after another one started or a rewarded video ended.
    static constexpr int64_t MinGapMillis = 5000;
    // Seconds interstitials stay refused after a rewarded video.
    static constexpr int32_t AfterVideoDisableSeconds = 10;

    // One report as it reached an entry point; arg is "" for the entry points without one.
    struct Received {
        std::string entryPoint;
        std::string arg;
        bool operator==(const Received& other) const = default;
    };

    // Paces every place at the interval, starting now, so the first interstitial comes no sooner
    // than one interval after start.
    void Init(int32_t defaultAdInteval);
    void SetAdInterval(int32_t interval);
    // The listener must be a component; it is forgotten when it is destroyed.
    template <class T>
    requires std::derived_from<T, IAdListener> && std::derived_from<T, eng::Component>
    void SetAdListener(T* listener) {
        adListenerLife_.Reset(listener);
        adListener = listener;
    }

    // True when an interstitial was started; endCallback (may be none) then runs once, when it
    // finishes, and never when this answers false.
    bool ShowInterstitial(AdsPlace place, std::function<void()> endCallback);
    bool IsInterstitialAdReady(const std::string& placement);
    bool IsInterstitialDisabled() const;
    void DisableInterstitialWithTime(int32_t seconds);
    void SetInterstitialShowed(AdsPlace place);

    void ShowBannerAd(const std::string& placement);
    void RemoveBannerAd(const std::string& placement);
    bool IsShowBannerAds(const std::string& placement);
    // A screen that shows the banner for as long as it wants it: a dialog closing over it takes
    // the banner away, and the screen gets it back once no dialog that showed it is open.
    void KeepBannerForScreen(const std::string& placement, eng::Component& screen);
    // The screen no longer wants the banner; it is not removed (the screen does that if it must).
    void ReleaseBannerForScreen(const std::string& placement, const eng::Component& screen);
    // A dialog that shows the banner while it is open, and removes it when it is torn down.
    void ShowBannerForDialog(const std::string& placement, eng::Component& dialog);
    void RemoveBannerForDialog(const std::string& placement, const eng::Component& dialog);
    // Native ads are not shown by this game; only the SDK is asked.
    void ShowNativeAd(const std::string& placement, float x, float y);
    void RemoveNativeAd(const std::string& placement);
    bool IsShowNativeAd(const std::string& placement);

    bool IsRewardVideoReady();
    // Nothing happens, and nobody is told, when no video is ready.
    void ShowRewardVideoAd(const std::string& placement);

    // ---- SDK reports
    void OnAdStart();
    // str: JSON with "channelName".
    void OnAdFinished(const std::string& str);
    void OnShowVideoAdBegin();
    // str: JSON with "isSkipped".
    void OnVideoAdFinished(const std::string& str);
    void OnShowVideoAdEnd();

    const std::map<AdsPlace, AdPlaceInfo>& AdPlaceMap() const { return adPlaceMap; }
    bool IsInterstitialEnabled() const { return enabledInterstitialAd; }
    // An interstitial or a rewarded video covers the game: from the SDK's start report to its
    // end report.
    bool IsFullscreenAdShowing() const { return fullscreenShowing_; }
    // Every SDK report in the order it arrived, kept for diagnosis.
    const std::vector<Received>& ReceivedReports() const { return received_; }

    // ---- Nothing calls this today; it stays part of the ad policy's interface. It sets by hand
    // the switch that ShowInterstitial checks, which the policy turns off while an ad plays and
    // on again when it ends.
    void EnabledInterstitial(bool e) { enabledInterstitialAd = e; }

    // The one listener the ad reports go to; none until one is set, or once it is destroyed.
    IAdListener* Listener() const { return adListenerLife_ ? adListener : nullptr; }

  private:
    static int64_t Now();
    static int64_t ToMillis(int32_t seconds);
    void Note(const char* entryPoint, const std::string& arg = "");
    void TrackPlace(const std::string& eventName, AdsPlace place, bool withGame);
    void SilenceAudio();
    void ResumeAudio();

    std::map<AdsPlace, AdPlaceInfo> adPlaceMap;
    IAdListener* adListener = nullptr;
    int64_t disableInterstitialTime = 0;
    int64_t lastInterstitialTime = 0;
    int64_t lastRewardedTime = 0;
    AdsPlace currentPlace = AdsPlace::Pass;
    bool enabledInterstitialAd = true;
    std::function<void()> interstitialFinishAction;
    bool canResume = false;

    eng::Ref<eng::Component> adListenerLife_;
    std::vector<Received> received_;
    BannerHolds bannerHolds_;
    bool fullscreenShowing_ = false;
};

}  // namespace game
