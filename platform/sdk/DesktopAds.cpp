/*
 * Runs the ad cycle between the settings, a presenter that draws and a poster that carries
 * reports. Show posts the start and gives the presenter a handler, which later clears showing_ and
 * sends the end reports. Banners are tracked apart, as a set of placements behind one strip.
 */
#include "platform/sdk/DesktopAds.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/sdk/DataFile.h"

namespace plat {

DesktopAds::DesktopAds(SdkSettings settings, std::shared_ptr<AdPresenter> presenter, Poster post)
    : settings_(settings),
      presenter_(std::move(presenter)),
      post_(std::move(post)),
      self_(std::make_shared<DesktopAds*>(this)) {
    if (!presenter_) eng::Log::Warning("DesktopAds: no ad presenter, ads are never ready");
}

DesktopAds::~DesktopAds() {
    *self_ = nullptr;
}

void DesktopAds::ShowBanner(const std::string& placement) {
    if (!presenter_ || !settings_.fill) {
        eng::Log::Info("DesktopAds: no banner to fill \"" + placement + "\"");
        return;
    }
    // Being a set, it holds a placement shown twice just once, so one removal is enough.
    banners_.insert(placement);
    presenter_->ShowBanner(true);
}

void DesktopAds::RemoveBanner(const std::string& placement) {
    if (banners_.erase(placement) == 0) return;
    // One strip serves every placement; it goes when the last one is removed.
    if (banners_.empty() && presenter_) presenter_->ShowBanner(false);
}

bool DesktopAds::IsReady(AdKind kind) const {
    if (!presenter_ || showing_) return false;
    return kind == AdKind::Interstitial ? settings_.interstitialReady : settings_.rewardedReady;
}

void DesktopAds::Show(AdKind kind, const std::string& placement) {
    if (showing_) {
        eng::Log::Warning(std::string("DesktopAds: ") + AdKindName(kind) + " \"" + placement +
                          "\" asked for while an ad is on screen, ignored");
        return;
    }
    // IsReady does not look at fill: with interstitialReady on and fill off, the game hears that
    // an ad is ready and the show then ends on channel "none".
    if (!IsReady(kind) || !settings_.fill) {
        eng::Log::Info(std::string("DesktopAds: no ") + AdKindName(kind) + " to show for \"" + placement +
                       "\"");
        ReportEnd(kind, NoFillChannelName, false);
        return;
    }
    // Must be set before ShowFullscreen: a presenter may run the handler inside that call, and
    // setting the flag afterwards would leave it on and block later ads.
    showing_ = true;
    // The start goes out before the presenter runs, so even a presenter that closes at once
    // keeps the reports in order.
    post_(kind == AdKind::Interstitial ? "onShowInterstitialAdStart" : "onShowVideoAdBegin", "");
    std::weak_ptr<DesktopAds*> weakSelf = self_;
    presenter_->ShowFullscreen(kind, settings_.adSeconds, [weakSelf, kind](bool watchedToEnd) {
        std::shared_ptr<DesktopAds*> self = weakSelf.lock();
        if (!self || !*self) return;
        (*self)->showing_ = false;
        (*self)->ReportEnd(kind, ChannelName, watchedToEnd);
    });
}

void DesktopAds::ReportEnd(AdKind kind, const std::string& channel, bool watchedToEnd) {
    if (kind == AdKind::Interstitial) {
        post_("onInterstitialAdFinished", DataFile::Dump(nlohmann::json{{"channelName", channel}}));
        return;
    }
    // The flag is inverted: a video closed early, watchedToEnd false, goes out as isSkipped true.
    post_("onVideoAdFinished", DataFile::Dump(nlohmann::json{{"isSkipped", !watchedToEnd}}));
    post_("onShowVideoAdEnd", "");
}

}  // namespace plat
