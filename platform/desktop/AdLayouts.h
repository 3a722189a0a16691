#pragma once
#include <memory>

#include "engine/scene/Template.h"

namespace plat {

// The screens of the desktop ads as templates: the full-screen ad (a backdrop over the whole
// screen, a mock ad card, a countdown pill and a close button) and the banner strip along the
// bottom edge. Kept in code rather than among the assets, since the game never edits them and
// the presenter depends on their names.
class AdLayouts {
  public:
    static constexpr const char* OverlayName = "Ad Overlay";
    static constexpr const char* CardName = "Ad Card";
    static constexpr const char* CountdownName = "Ad Countdown";
    static constexpr const char* CloseButtonName = "Ad Close";
    // What the countdown reads once a rewarded video has played to its reward, and once any
    // other ad has played out.
    static constexpr const char* RewardEarnedText = "Reward earned!";
    static constexpr const char* AdFinishedText = "Ad finished";
    static constexpr const char* BannerName = "Ad Banner";
    static constexpr const char* BannerStripName = "Ad Banner Strip";
    // Above every canvas of the game, the banner just under the full-screen ad.
    static constexpr int OverlaySortingOrder = 30000;
    static constexpr int BannerSortingOrder = 29000;
    // The card's own height in canvas units, for fitting it on short screens.
    static constexpr float CardHeight = 900.0f;

    static std::shared_ptr<eng::Template> Fullscreen();
    static std::shared_ptr<eng::Template> Banner();
};

}  // namespace plat
