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
    void ClearAdListener();

    // True when an interstitial was started; endCallback (may be none) then runs once, when it
    // finishes, and never when this answers false.
    bool ShowInterstitial(AdsPlace place, std::function<void()> endCallback);
    bool IsInterstitialAdReady(const std::string& placement);
    bool IsInterstitialDisabled() const;
    void DisableInterstitialWithTime(int32_t seconds);
    void EnabledInterstitial(bool e) { enabledInterstitialAd = e; }
    void SetInterstitialShowed(AdsPlace place);

    void ShowBannerAd(const std::string& placement);
    void RemoveBannerAd(const std::string& placement);
    bool IsShowBannerAds(const std::string& placement);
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

  private:
    static int64_t Now();
    IAdListener* Listener() const { return adListenerLife_ ? adListener : nullptr; }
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
    bool fullscreenShowing_ = false;
};

}  // namespace game
