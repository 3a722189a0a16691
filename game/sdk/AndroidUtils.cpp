/*
 * Passes the game's calls to the native SDK by method name and turns the answers into plain C++
 * values. The SDK is kept in the state of the current engine run, where SetSdk puts it. The named
 * wrappers go through one of the three CallStatic functions, which ask Bridge for the SDK; without
 * one, calls do nothing and queries answer 0 or an empty string. The method names and the order of
 * the arguments are the contract with the SDK side.
 */
#include "game/sdk/AndroidUtils.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace game {
namespace {

// The SDK the run was handed, and whether its absence was told.
struct RunSdk {
    std::shared_ptr<plat::NativeSdk> sdk;
    // Limits the warning in Bridge to one per run until SetSdk clears it.
    bool warnedMissing = false;
};

}  // namespace

void AndroidUtils::SetSdk(std::shared_ptr<plat::NativeSdk> sdk) {
    // Handing over an SDK requires a run to keep it in, while clearing it with null does not:
    // without a run there is nothing to clear.
    RunSdk* run = sdk ? eng::RunState::Require<RunSdk>("AndroidUtils: no engine run to hand the SDK to")
                      : eng::RunState::Of<RunSdk>();
    if (!run) return;
    run->sdk = std::move(sdk);
    // Cleared on each change, so losing the SDK later is warned about again.
    run->warnedMissing = false;
}

// The quiet lookup, for callers to whom a missing SDK is no news. The pointer is not owning and is
// good only while the run keeps this SDK.
plat::NativeSdk* AndroidUtils::Sdk() {
    const RunSdk* run = eng::RunState::Of<RunSdk>();
    return run ? run->sdk.get() : nullptr;
}

// Creates nothing; it only logs the bridge class when an SDK is there.
void AndroidUtils::SingletonInit() {
    if (plat::NativeSdk* sdk = Sdk()) eng::Log::Info("AndroidUtils bridge: " + sdk->BridgeClass());
}

// The lookup that warns, naming the first method that found no SDK. Without a run there is nowhere
// to keep the flag, so then every call warns.
plat::NativeSdk* AndroidUtils::Bridge(const std::string& methodName) {
    RunSdk* run = eng::RunState::Of<RunSdk>();
    if (run && run->sdk) return run->sdk.get();
    if (!run || !run->warnedMissing) {
        if (run) run->warnedMissing = true;
        eng::Log::Warning("AndroidUtils: no native SDK, \"" + methodName +
                          "\" and later calls answer 0 and \"\"");
    }
    return nullptr;
}

void AndroidUtils::CallStatic(const std::string& methodName, const plat::SdkArgs& args) {
    if (plat::NativeSdk* sdk = Bridge(methodName)) sdk->Call(methodName, args);
}

// The 0 given without an SDK makes the yes-or-no queries below, which test for more than 0, answer
// false.
int32_t AndroidUtils::CallStaticReturnInt(const std::string& methodName, const plat::SdkArgs& args) {
    plat::NativeSdk* sdk = Bridge(methodName);
    return sdk ? sdk->CallInt(methodName, args) : 0;
}

std::string AndroidUtils::CallStaticReturnStr(const std::string& methodName, const plat::SdkArgs& args) {
    plat::NativeSdk* sdk = Bridge(methodName);
    return sdk ? sdk->CallString(methodName, args) : std::string();
}

size_t AndroidUtils::DeliverCallbacks(const plat::SdkReceiver& receiver) {
    // Nothing to deliver without an SDK, and nothing worth a log line every frame.
    plat::NativeSdk* sdk = Sdk();
    return sdk ? sdk->DeliverCallbacks(receiver) : 0;
}

void AndroidUtils::ShowBannerAd(const std::string& placement) {
    CallStatic("showBannerAd", {placement});
}

void AndroidUtils::RemoveBannerAd(const std::string& placement) {
    CallStatic("removeBannerAd", {placement});
}

bool AndroidUtils::IsShowBannerAd(const std::string& placement) {
    return CallStaticReturnInt("isShowBannerAd", {placement}) > 0;
}

bool AndroidUtils::IsInterstitialAdReady(const std::string& placement) {
    return CallStaticReturnInt("isInterstitialAdReady", {placement}) > 0;
}

// The bridge's method name is spelled this way on the SDK side.
void AndroidUtils::ShowInterstitialAd(const std::string& placement) {
    CallStatic("showInterstitalAd", {placement});
}

bool AndroidUtils::IsShowNativeAd(const std::string& placement) {
    return CallStaticReturnInt("isShowNativeAd", {placement}) > 0;
}

// Readiness is asked for without a placement, although ShowRewardVideoAd takes one.
bool AndroidUtils::IsRewardVideoReady() {
    return CallStaticReturnInt("isRewardVideoReady") > 0;
}

void AndroidUtils::ShowRewardVideoAd(const std::string& placement) {
    CallStatic("showRewardVideoAd", {placement});
}

// paramsJson is handed on as it is; nothing here checks that it is valid JSON.
void AndroidUtils::TrackEvent(const std::string& eventName, const std::string& paramsJson) {
    CallStatic("trackEvent", {eventName, paramsJson});
}

void AndroidUtils::TrackLogin() {
    CallStatic("trackLogin");
}

bool AndroidUtils::IsRemoteConfigReady() {
    return CallStaticReturnInt("isRemoteConfigReady") > 0;
}

// An empty answer may simply mean that there is no SDK, so it does not prove that the key is set
// to an empty value.
std::string AndroidUtils::GetRemoteConfig(const std::string& key) {
    return CallStaticReturnStr("getRemoteConfig", {key});
}

void AndroidUtils::ScheduleNotification(int32_t secondsFromNow, const std::string& alertText,
                                        const std::string& alertAction, int32_t badgeNumber) {
    // Numbers and strings travel in one argument list, so swapping two of them would still compile
    // but change what the bridge receives.
    CallStatic("scheduleNotification", {secondsFromNow, alertText, alertAction, badgeNumber});
}

void AndroidUtils::UnscheduleNotification() {
    CallStatic("unscheduleNotification");
}

void AndroidUtils::LaunchAppReview() {
    CallStatic("launchAppReview");
}

void AndroidUtils::OpenApplicationMarket(const std::string& packageId) {
    CallStatic("openApplicationMarket", {packageId});
}

void AndroidUtils::SystemShare(const std::string& fileName, const std::string& message) {
    CallStatic("systemShare", {fileName, message});
}

void AndroidUtils::SendEmail(const std::string& address, const std::string& subject,
                             const std::string& body) {
    CallStatic("sendEmail", {address, subject, body});
}

void AndroidUtils::Vibrate(const std::string& pattern) {
    CallStatic("vibrate", {pattern});
}

void AndroidUtils::VibrateShort() {
    CallStatic("vibrateShort");
}

void AndroidUtils::VibrateLong() {
    CallStatic("vibrateLong");
}

// Empty without an SDK, so callers that show or compare the version must allow for that.
std::string AndroidUtils::GetVersion() {
    return CallStaticReturnStr("getVersion");
}

bool AndroidUtils::IsPad() {
    return CallStaticReturnInt("isPad") > 0;
}

bool AndroidUtils::IsNotchScreen() {
    return CallStaticReturnInt("isNotchScreen") > 0;
}

}  // namespace game
