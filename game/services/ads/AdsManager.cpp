/*
 * Decides when an ad may start, asks the SDK for it through AndroidUtils, and reacts to the SDK's
 * reports. ShowInterstitial and ShowRewardVideoAd switch interstitials off; a readable
 * interstitial finish report or the video end report switches them on again. In between, the
 * callback, the current place and the audio flag wait as members for the report that uses them.
 * Init must run before interstitials can start, because pacing is looked up per place. Banner
 * calls go through the holds, so that a closing dialog can hand the banner back to a screen under
 * it.
 */
#include "game/services/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/InterstitialReturnInfo.h"
#include "game/services/ads/VideoReturnInfo.h"
#include "game/services/analytics/AnalyseManager.h"

namespace game {

int64_t AdsManager::Now() {
    return Utils::GetCurrentTime();
}

void AdsManager::Note(const char* entryPoint, const std::string& arg) {
    received_.push_back({entryPoint, arg});
}

// The cast comes before the multiplication: in 32 bits anything above 2147483 seconds would
// overflow, while here even 2147483647 gives 2147483647000.
int64_t AdsManager::ToMillis(int32_t seconds) {
    return static_cast<int64_t>(seconds) * 1000;
}

// Running it again restarts the wait of the four places. With 30 seconds at clock 100000, a place
// is first due at 130000.
void AdsManager::Init(int32_t defaultAdInteval) {
    const int64_t now = Now();
    for (AdsPlace place : {AdsPlace::Pass, AdsPlace::Home, AdsPlace::BackGround, AdsPlace::Refresh}) {
        adPlaceMap[place] = AdPlaceInfo{ToMillis(defaultAdInteval), now};
    }
}

// Last show times stay as they are, so a shorter interval can make a place due at once. Before
// Init the map is empty and the call changes nothing.
void AdsManager::SetAdInterval(int32_t interval) {
    for (auto& [place, info] : adPlaceMap) info.interval = ToMillis(interval);
}

// The checks run from the policy's own switch and pacing to the SDK's readiness and then the short
// gaps, and no pacing state changes until all have passed. On false the callback is dropped
// without being run, so the caller has to carry on by itself.
bool AdsManager::ShowInterstitial(AdsPlace place, std::function<void()> endCallback) {
    // Every interstitial is paced and reported as the one after a level.
    place = AdsPlace::Pass;
    if (!enabledInterstitialAd || IsInterstitialDisabled()) return false;

    const std::string placeText = eng::EnumName(place);
    auto it = adPlaceMap.find(place);
    if (it == adPlaceMap.end()) {
        eng::Log::Warning("AdsManager showInterstitial place:" + placeText + " has no pacing before Init");
        return false;
    }
    AdPlaceInfo& info = it->second;
    const int64_t now = Now();
    eng::Log::Info("AdsManager showInterstitial place:" + placeText +
                   ", interval:" + std::to_string(info.interval) +
                   ",current interval:" + std::to_string(now - info.lastShowTime));
    // With an interval of 30000 and a last show at 100000, a request at 129999 is refused and one
    // at 130000 goes on.
    if (now - info.lastShowTime < info.interval) return false;

    // Asked after the pacing check, so the not-prepared event counts requests that were due, not
    // those that came too early.
    if (!IsInterstitialAdReady(InterstitialPlacement)) {
        TrackPlace("WatchISNotPrepared", place, false);
        eng::Log::Info("AdsManager showInterstitial place:" + placeText + ", ad not ready");
        return false;
    }
    if (now - lastInterstitialTime < MinGapMillis) {
        eng::Log::Info("AdsManager showInterstitial interval less than 5 seconds");
        return false;
    }
    if (now - lastRewardedTime < MinGapMillis) {
        eng::Log::Info("AdsManager showInterstitial rewarded video disable interstitial 5 seconds");
        return false;
    }

    // From here the ad counts as started. Times, place, switch and callback are all set before the
    // SDK is called, so its finish report finds them in place.
    info.lastShowTime = now;
    eng::Log::Info("AdsManager showInterstitial place:" + placeText + " showed");
    lastInterstitialTime = now;
    currentPlace = place;
    TrackPlace("WatchISSourceStart", place, true);
    enabledInterstitialAd = false;
    interstitialFinishAction = std::move(endCallback);
    AndroidUtils::Instance()->ShowInterstitialAd(InterstitialPlacement);
    return true;
}

bool AdsManager::IsInterstitialAdReady(const std::string& placement) {
    return AndroidUtils::Instance()->IsInterstitialAdReady(placement);
}

// The end of the window is already open: a window up to 30000 refuses at 29999 and allows at
// 30000.
bool AdsManager::IsInterstitialDisabled() const {
    return disableInterstitialTime - Now() > 0;
}

// Replaces an earlier window instead of extending it, so a later call with fewer seconds can
// shorten the wait.
void AdsManager::DisableInterstitialWithTime(int32_t seconds) {
    disableInterstitialTime = Now() + ToMillis(seconds);
}

// Uses find rather than indexing, which would create an unknown place with an interval of 0.
void AdsManager::SetInterstitialShowed(AdsPlace place) {
    if (auto it = adPlaceMap.find(place); it != adPlaceMap.end()) it->second.lastShowTime = Now();
}

void AdsManager::ShowBannerAd(const std::string& placement) {
    AndroidUtils* sdk = AndroidUtils::Instance();
    if (sdk->IsShowBannerAd(placement)) return;
    sdk->ShowBannerAd(placement);
}

void AdsManager::RemoveBannerAd(const std::string& placement) {
    AndroidUtils::Instance()->RemoveBannerAd(placement);
}

bool AdsManager::IsShowBannerAds(const std::string& placement) {
    return AndroidUtils::Instance()->IsShowBannerAd(placement);
}

// The hold is recorded even if the banner is already up, because a dialog may take it down later.
void AdsManager::KeepBannerForScreen(const std::string& placement, eng::Component& screen) {
    bannerHolds_.HoldForScreen(placement, screen);
    ShowBannerAd(placement);
}

void AdsManager::ReleaseBannerForScreen(const std::string& placement, const eng::Component& screen) {
    bannerHolds_.ReleaseScreen(placement, screen);
}

void AdsManager::ShowBannerForDialog(const std::string& placement, eng::Component& dialog) {
    bannerHolds_.HoldForDialog(placement, dialog);
    ShowBannerAd(placement);
}

// Removes the banner first, whoever else holds it. With dialogs A and B over a holding screen,
// closing A leaves the banner off because B still counts; closing B brings it back for the screen.
void AdsManager::RemoveBannerForDialog(const std::string& placement, const eng::Component& dialog) {
    RemoveBannerAd(placement);
    if (!bannerHolds_.ReleaseDialog(placement, dialog)) return;
    eng::Log::Info("AdsManager banner " + placement + " back for the screen under the dialogs");
    ShowBannerAd(placement);
}

void AdsManager::ShowNativeAd(const std::string& placement, float /*x*/, float /*y*/) {
    IsShowNativeAd(placement);
}

void AdsManager::RemoveNativeAd(const std::string& placement) {
    IsShowNativeAd(placement);
}

bool AdsManager::IsShowNativeAd(const std::string& placement) {
    return AndroidUtils::Instance()->IsShowNativeAd(placement);
}

bool AdsManager::IsRewardVideoReady() {
    return AndroidUtils::Instance()->IsRewardVideoReady();
}

void AdsManager::ShowRewardVideoAd(const std::string& placement) {
    if (!IsRewardVideoReady()) return;
    enabledInterstitialAd = false;
    AndroidUtils::Instance()->ShowRewardVideoAd(placement);
}

// Goes out twice, with and without the scene prefix. The game name is added for the start and end
// events but not for the not-prepared one.
void AdsManager::TrackPlace(const std::string& eventName, AdsPlace place, bool withGame) {
    TrackParams params{{"name", GetAdsPlaceName(place)}};
    if (withGame) params["game"] = AppConstant::CurrentGameName();
    AnalyseManager::Instance()->TrackEventBoth(eventName, params);
}

// canResume remembers whether this call paused the music, so that ResumeAudio leaves alone what
// was not paused here.
void AdsManager::SilenceAudio() {
    canResume = false;
    if (!AudioPlayer::IsEffectOn()) return;
    canResume = true;
    AudioPlayer* audio = AudioPlayer::Instance();
    audio->StopAllEffects();
    audio->PauseMusics();
}

void AdsManager::ResumeAudio() {
    if (canResume) {
        AudioPlayer::Instance()->ResumeMusics();
    }
    canResume = false;
}

void AdsManager::OnAdStart() {
    Note("OnAdStart");
    fullscreenShowing_ = true;
    SilenceAudio();
}

void AdsManager::OnAdFinished(const std::string& str) {
    Note("OnAdFinished", str);
    // The ad has gone, even when its report cannot be read.
    fullscreenShowing_ = false;
    std::optional<InterstitialReturnInfo> info = InterstitialReturnInfo::Parse(str);
    if (!info) return;
    eng::Log::Info("channel :" + info->channelName + " show interstitial ads finished");
    if (IAdListener* listener = Listener()) listener->OnInterstitialAdEnd(info->channelName);
    if (interstitialFinishAction) {
        // Cleared before it runs, so a callback that asks for the next ad cannot run twice.
        std::function<void()> finish = std::move(interstitialFinishAction);
        // A moved-from std::function is left in an unspecified state, so the explicit null is what
        // makes the next check see no callback.
        interstitialFinishAction = nullptr;
        finish();
    }
    // Pacing restarts at the end of the ad: with an interval of 30000, a start at 100000 and a
    // finish at 115000, the next is due at 145000, not 130000. The switch is turned on after the
    // callback has run, so an interstitial requested from inside it is still refused.
    SetInterstitialShowed(currentPlace);
    TrackPlace("WatchISSourceEnd", currentPlace, true);
    enabledInterstitialAd = true;
    ResumeAudio();
}

void AdsManager::OnShowVideoAdBegin() {
    Note("OnShowVideoAdBegin");
    fullscreenShowing_ = true;
    eng::Log::Info("AdsManager OnShowVideoAdBegin");
    if (IAdListener* listener = Listener()) {
        eng::Log::Info("AdsManager OnShowVideoAdBegin 2");
        listener->OnShowVideoAdBegin();
    }
    SilenceAudio();
}

// Passes on the outcome only; the fullscreen flag, the switch and the audio wait for
// OnShowVideoAdEnd.
void AdsManager::OnVideoAdFinished(const std::string& str) {
    Note("OnVideoAdFinished", str);
    std::optional<VideoReturnInfo> info = VideoReturnInfo::Parse(str);
    if (!info) return;
    eng::Log::Info("NativeCallBack OnVideoAdFinished");
    if (IAdListener* listener = Listener()) listener->OnRewardedVideoFinished(!info->isSkipped);
}

void AdsManager::OnShowVideoAdEnd() {
    Note("OnShowVideoAdEnd");
    fullscreenShowing_ = false;
    eng::Log::Info("AdsManager OnShowVideoAdEnd");
    if (IAdListener* listener = Listener()) listener->OnShowVideoAdEnd();
    enabledInterstitialAd = true;
    // For a video ending at 20000 this refuses interstitials until 30000, which outlasts the 5000
    // ms gap counted from lastRewardedTime.
    DisableInterstitialWithTime(AfterVideoDisableSeconds);
    lastRewardedTime = Now();
    ResumeAudio();
}

}  // namespace game
