/*
 * Answers the game's named bridge calls on a desktop. Call, CallInt and CallString all go through
 * Dispatch, which looks the name up in one table, checks the arguments against the entry's
 * signature and runs the handler. Handlers hand the work to the ads, analytics, reminders, remote
 * values or URL opener and return a number or a text. Whatever is reported later, such as an ad's
 * end or the arrival of remote values, goes through PostCallback and reaches the game in
 * DeliverCallbacks.
 */
#include "platform/sdk/DesktopSdk.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "platform/sdk/UrlBuilder.h"

#ifndef TAVRIN_VERSION
#error "TAVRIN_VERSION comes from the build"
#endif

namespace plat {
namespace {

std::string InDataDir(const std::string& dataDir, const char* fileName) {
    return (std::filesystem::path(dataDir) / fileName).string();
}

// Where the settings and remote values are read: their own folder when the platform has one.
const std::string& SettingsDir(const DesktopSdkOptions& options) {
    return options.settingsDir.empty() ? options.dataDir : options.settingsDir;
}

// Wall-clock Unix time, so stamps stay comparable between runs; it can jump when the system clock
// is changed.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A phone's usual lengths of a tap, a short and a long buzz.
constexpr int VibrateLightMs = 15;
constexpr int VibrateShortMs = 40;
constexpr int VibrateLongMs = 400;

// Checks count and kinds in one pass. "itti" accepts (60, "a", "b", 1); with the last argument
// missing, the length check stops at index 3 before args is read out of range; with a fifth
// argument, the loop ends at 4 and the final comparison fails.
bool Matches(const SdkArgs& args, const char* signature) {
    size_t count = 0;
    for (; signature[count] != '\0'; ++count) {
        if (count >= args.size()) return false;
        if ((signature[count] == 'i') != args[count].IsInt()) return false;
    }
    return count == args.size();
}

// Spells a signature out for the log: "itti" becomes "int, text, text, int", and an empty
// signature gives an empty text.
std::string DescribeSignature(const char* signature) {
    std::string out;
    for (const char* c = signature; *c != '\0'; ++c) {
        if (!out.empty()) out += ", ";
        out += *c == 'i' ? "int" : "text";
    }
    return out;
}

}  // namespace

// The base copies bridgeClass before options is moved into options_, so every later initialiser
// must read options_, and options_ must stay declared first. ads_ gets its own copy of the
// settings, and its poster captures this, which works because the callback queue lives in the
// already built base.
DesktopSdk::DesktopSdk(DesktopSdkOptions options)
    : NativeSdk(options.bridgeClass),
      options_(std::move(options)),
      settings_(SdkSettings::Load(InDataDir(SettingsDir(options_), SdkSettings::FileName))),
      remote_(RemoteValues::Load(InDataDir(SettingsDir(options_), RemoteValues::FileName))),
      analytics_(InDataDir(options_.dataDir, AnalyticsLog::FileName), options_.analyticsLimit,
                 options_.analyticsEcho),
      reminders_(InDataDir(options_.dataDir, ReminderStore::FileName)),
      ads_(settings_, options_.presenter,
           [this](std::string method, std::string arg) { PostCallback(std::move(method), std::move(arg)); }) {
    // An empty dataDir means the working directory, the same place InDataDir resolves to with an
    // empty folder. The error_code overload reports failure without throwing, so the SDK still
    // comes up when the folder cannot be made.
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir.empty() ? "." : options_.dataDir, error);
    if (error) eng::Log::Error("DesktopSdk: cannot create " + options_.dataDir + ": " + error.message());
    eng::Log::Info("DesktopSdk: bridge " + BridgeClass() + ", data in " + options_.dataDir +
                   (options_.headless ? ", headless" : ""));
}

DesktopSdk::~DesktopSdk() = default;

void DesktopSdk::Call(const std::string& method, const SdkArgs& args) {
    Dispatch(method, args);
}

// A method that answers with a text leaves number at 0, so CallInt on getVersion gives 0.
int DesktopSdk::CallInt(const std::string& method, const SdkArgs& args) {
    return Dispatch(method, args).number;
}

std::string DesktopSdk::CallString(const std::string& method, const SdkArgs& args) {
    return Dispatch(method, args).text;
}

// DeliverCallbacks calls this before it takes the queue, so the report posted here goes out in the
// same delivery. The flag is already set by then, so a receiver that asks for a value at once gets
// it. Without a receiver DeliverCallbacks returns earlier, and the values stay unavailable.
void DesktopSdk::BeforeDelivery() {
    if (remoteReady_) return;
    remoteReady_ = true;
    eng::Log::Info("DesktopSdk: remote config ready, " + std::to_string(remote_.Size()) + " values");
    PostCallback("onRemoteConfigReceived", "");
}

// The single list of what the bridge understands. Handlers index args without checking, so a
// signature must cover every index its handler reads. Keys are matched letter for letter,
// showInterstitalAd included; changing one turns its callers' calls into unknown methods.
const std::map<std::string, DesktopSdk::Method>& DesktopSdk::Methods() {
    static const std::map<std::string, Method> methods = {
        {"showBannerAd", {&DesktopSdk::ShowBannerAd, "t"}},
        {"removeBannerAd", {&DesktopSdk::RemoveBannerAd, "t"}},
        {"isShowBannerAd", {&DesktopSdk::IsShowBannerAd, "t"}},
        {"isInterstitialAdReady", {&DesktopSdk::IsInterstitialAdReady, "t"}},
        {"showInterstitalAd", {&DesktopSdk::ShowInterstitialAd, "t"}},
        {"isShowNativeAd", {&DesktopSdk::IsShowNativeAd, "t"}},
        {"isRewardVideoReady", {&DesktopSdk::IsRewardVideoReady, ""}},
        {"showRewardVideoAd", {&DesktopSdk::ShowRewardVideoAd, "t"}},
        {"trackEvent", {&DesktopSdk::TrackEvent, "tt"}},
        {"trackLogin", {&DesktopSdk::TrackLogin, ""}},
        {"isRemoteConfigReady", {&DesktopSdk::IsRemoteConfigReady, ""}},
        {"getRemoteConfig", {&DesktopSdk::GetRemoteConfig, "t"}},
        {"scheduleNotification", {&DesktopSdk::ScheduleNotification, "itti"}},
        {"unscheduleNotification", {&DesktopSdk::UnscheduleNotification, ""}},
        {"launchAppReview", {&DesktopSdk::LaunchAppReview, ""}},
        {"openApplicationMarket", {&DesktopSdk::OpenApplicationMarket, "t"}},
        {"systemShare", {&DesktopSdk::SystemShare, "tt"}},
        {"sendEmail", {&DesktopSdk::SendEmail, "ttt"}},
        {"vibrate", {&DesktopSdk::Vibrate, "t"}},
        {"vibrateShort", {&DesktopSdk::VibrateShort, ""}},
        {"vibrateLong", {&DesktopSdk::VibrateLong, ""}},
        {"getVersion", {&DesktopSdk::GetVersion, ""}},
        {"isPad", {&DesktopSdk::IsPad, ""}},
        {"isNotchScreen", {&DesktopSdk::IsNotchScreen, ""}},
    };
    return methods;
}

// An unknown name or a mismatch gives the default Answer, 0 and an empty text, which a caller
// cannot tell from a genuine "no" or empty value; only the log shows the difference.
DesktopSdk::Answer DesktopSdk::Dispatch(const std::string& method, const SdkArgs& args) {
    if (options_.logCalls)
        eng::Log::Debug("DesktopSdk: " + BridgeClass() + "." + method + "(" + DescribeArgs(args) + ")");
    auto found = Methods().find(method);
    if (found == Methods().end()) {
        eng::Log::Warning("DesktopSdk: unknown method " + method);
        return {};
    }
    // The phone's bridge rejects a call whose arguments do not fit the method, so this does too,
    // and says so where a developer will see it.
    if (!Matches(args, found->second.signature)) {
        eng::Log::Warning("DesktopSdk: " + method + " takes (" + DescribeSignature(found->second.signature) +
                          "), got (" + DescribeArgs(args) + ")");
        return {};
    }
    return (this->*found->second.handler)(args);
}

// The first route that applies wins: the openUrl option, then the headless log line, then SDL. A
// set openUrl is therefore called even in a headless run.
void DesktopSdk::OpenUrl(const std::string& request, const std::string& url) {
    if (options_.openUrl) {
        if (!options_.openUrl(url)) eng::Log::Warning("DesktopSdk: " + request + " could not open " + url);
        return;
    }
    if (options_.headless) {
        eng::Log::Info("DesktopSdk: " + request + " (headless, not opened): " + url);
        return;
    }
    // SDL hands the URL to the system's handler as a single argument, never through a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        eng::Log::Warning("DesktopSdk: " + request + " could not open the URL: " + SDL_GetError());
    }
}

DesktopSdk::Answer DesktopSdk::ShowBannerAd(const SdkArgs& args) {
    ads_.ShowBanner(args[0].Text());
    return {};
}

DesktopSdk::Answer DesktopSdk::RemoveBannerAd(const SdkArgs& args) {
    ads_.RemoveBanner(args[0].Text());
    return {};
}

DesktopSdk::Answer DesktopSdk::IsShowBannerAd(const SdkArgs& args) {
    return {ads_.IsBannerShown(args[0].Text()) ? 1 : 0, {}};
}

DesktopSdk::Answer DesktopSdk::IsInterstitialAdReady(const SdkArgs&) {
    return {ads_.IsReady(AdKind::Interstitial) ? 1 : 0, {}};
}

// The call itself answers nothing; the outcome comes later through the reports that ads_ posts.
DesktopSdk::Answer DesktopSdk::ShowInterstitialAd(const SdkArgs& args) {
    ads_.Show(AdKind::Interstitial, args[0].Text());
    return {};
}

// Native ads have no desktop form; the game only asks.
DesktopSdk::Answer DesktopSdk::IsShowNativeAd(const SdkArgs&) {
    return {};
}

DesktopSdk::Answer DesktopSdk::IsRewardVideoReady(const SdkArgs&) {
    return {ads_.IsReady(AdKind::RewardedVideo) ? 1 : 0, {}};
}

DesktopSdk::Answer DesktopSdk::ShowRewardVideoAd(const SdkArgs& args) {
    ads_.Show(AdKind::RewardedVideo, args[0].Text());
    return {};
}

DesktopSdk::Answer DesktopSdk::TrackEvent(const SdkArgs& args) {
    // The game gets the same empty answer whether or not the line was written.
    analytics_.Append(NowMs(), args[0].Text(), args[1].Text());
    return {};
}

DesktopSdk::Answer DesktopSdk::TrackLogin(const SdkArgs&) {
    analytics_.Append(NowMs(), "Login", "{}");
    return {};
}

DesktopSdk::Answer DesktopSdk::IsRemoteConfigReady(const SdkArgs&) {
    return {remoteReady_ ? 1 : 0, {}};
}

// Nothing before the values have arrived, as on a phone.
DesktopSdk::Answer DesktopSdk::GetRemoteConfig(const SdkArgs& args) {
    // An empty text before the first delivery says nothing about the key; isRemoteConfigReady
    // tells the two cases apart.
    return {0, remoteReady_ ? remote_.Get(args[0].Text()) : std::string()};
}

DesktopSdk::Answer DesktopSdk::ScheduleNotification(const SdkArgs& args) {
    Reminder reminder;
    reminder.seconds = args[0].Int();
    // Whole seconds: at 1700000000900 ms, a delay of 60 gives 1700000060.
    reminder.dueTime = NowMs() / 1000 + reminder.seconds;
    reminder.text = args[1].Text();
    reminder.action = args[2].Text();
    reminder.badge = args[3].Int();
    reminders_.Schedule(std::move(reminder));
    // The reminder has been moved away by now, so the listener is given the store's full list, as
    // it also is after a cancel.
    if (options_.remindersChanged) options_.remindersChanged(reminders_.Reminders());
    return {};
}

DesktopSdk::Answer DesktopSdk::UnscheduleNotification(const SdkArgs&) {
    reminders_.CancelAll();
    if (options_.remindersChanged) options_.remindersChanged(reminders_.Reminders());
    return {};
}

DesktopSdk::Answer DesktopSdk::LaunchAppReview(const SdkArgs&) {
    eng::Log::Info("DesktopSdk: launchAppReview, the desktop has no in-app review");
    return {};
}

DesktopSdk::Answer DesktopSdk::OpenApplicationMarket(const SdkArgs& args) {
    OpenUrl("openApplicationMarket", UrlBuilder::StorePage(args[0].Text()));
    return {};
}

// The desktop has no share sheet; mail is the nearest thing. A file cannot ride on a mailto
// link, so only the message goes.
DesktopSdk::Answer DesktopSdk::SystemShare(const SdkArgs& args) {
    // A share hook that answers false falls through to mail, so the message still has a way out.
    if (options_.share && options_.share(args[1].Text())) return {};
    if (!args[0].Text().empty())
        eng::Log::Info("DesktopSdk: systemShare leaves out the file " + args[0].Text());
    OpenUrl("systemShare", UrlBuilder::Mail("", "", args[1].Text()));
    return {};
}

DesktopSdk::Answer DesktopSdk::SendEmail(const SdkArgs& args) {
    OpenUrl("sendEmail", UrlBuilder::Mail(args[0].Text(), args[1].Text(), args[2].Text()));
    return {};
}

// Without a vibrate hook nothing buzzes, and a trace is left only when logCalls is on.
DesktopSdk::Answer DesktopSdk::Vibrate(const SdkArgs& args) {
    if (options_.logCalls) eng::Log::Debug("DesktopSdk: vibrate " + args[0].Text());
    if (options_.vibrate) options_.vibrate(VibrateLightMs);
    return {};
}

DesktopSdk::Answer DesktopSdk::VibrateShort(const SdkArgs&) {
    if (options_.logCalls) eng::Log::Debug("DesktopSdk: vibrate short");
    if (options_.vibrate) options_.vibrate(VibrateShortMs);
    return {};
}

DesktopSdk::Answer DesktopSdk::VibrateLong(const SdkArgs&) {
    if (options_.logCalls) eng::Log::Debug("DesktopSdk: vibrate long");
    if (options_.vibrate) options_.vibrate(VibrateLongMs);
    return {};
}

DesktopSdk::Answer DesktopSdk::GetVersion(const SdkArgs&) {
    return {0, TAVRIN_VERSION};
}

DesktopSdk::Answer DesktopSdk::IsPad(const SdkArgs&) {
    // Settings are loaded once in the constructor, so an edit to their file takes effect with the
    // next DesktopSdk.
    return {settings_.tablet ? 1 : 0, {}};
}

DesktopSdk::Answer DesktopSdk::IsNotchScreen(const SdkArgs&) {
    return {settings_.notch ? 1 : 0, {}};
}

}  // namespace plat
