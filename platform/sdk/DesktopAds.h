#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/SdkSettings.h"

namespace plat {

// The ads of the desktop SDK: readiness and fill from the settings, the showing left to a
// presenter, and the reports an ad network sends, in its order:
// interstitial "onShowInterstitialAdStart", "onInterstitialAdFinished" {"channelName"};
// rewarded video "onShowVideoAdBegin", "onVideoAdFinished" {"isSkipped"}, "onShowVideoAdEnd".
class DesktopAds {
  public:
    static constexpr const char* ChannelName = "desktop";
    // The channel reported when a show finds no ad to play.
    static constexpr const char* NoFillChannelName = "none";

    using Poster = std::function<void(std::string method, std::string arg)>;

    // Without a presenter no ad can be seen, so none is ever ready and no banner shows.
    DesktopAds(SdkSettings settings, std::shared_ptr<AdPresenter> presenter, Poster post);
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    void ShowBanner(const std::string& placement);
    void RemoveBanner(const std::string& placement);
    bool IsBannerShown(const std::string& placement) const { return banners_.contains(placement); }

    // Not while another full-screen ad is on screen: an ad network serves one at a time.
    bool IsReady(AdKind kind) const;
    // An ad that cannot be shown still ends its cycle (no start report, the end reports at once,
    // a video as skipped), so the game is never left waiting for an end that will not come.
    void Show(AdKind kind, const std::string& placement);
    bool IsShowing() const { return showing_; }

  private:
    void ReportEnd(AdKind kind, const std::string& channel, bool watchedToEnd);

    SdkSettings settings_;
    std::shared_ptr<AdPresenter> presenter_;
    Poster post_;
    std::set<std::string> banners_;
    bool showing_ = false;
    // The presenter may outlive us; its close handler checks this cell before reaching back.
    std::shared_ptr<DesktopAds*> self_;
};

}  // namespace plat
