#pragma once
#include "platform/sdk/AdPresenter.h"

namespace plat {

// Shows nothing: a full-screen ad runs for its seconds of frame time and then counts as watched,
// so the desktop SDK works without a user interface (tests, headless runs).
class HeadlessAdPresenter : public AdPresenter {
  public:
    void ShowFullscreen(AdKind kind, float seconds, ClosedHandler onClosed) override;
    void ShowBanner(bool visible) override { bannerVisible_ = visible; }

    // Main thread, once a frame.
    void Update(float dt);
    // What the close button does: ends the ad now, watched to the end only if its time is up.
    void Close();

    bool IsShowing() const { return showing_; }
    AdKind ShowingKind() const { return kind_; }
    float SecondsLeft() const { return showing_ ? secondsLeft_ : 0.0f; }
    bool IsBannerVisible() const { return bannerVisible_; }

  private:
    void Finish(bool watchedToEnd);

    bool showing_ = false;
    AdKind kind_ = AdKind::Interstitial;
    float secondsLeft_ = 0.0f;
    ClosedHandler onClosed_;
    bool bannerVisible_ = false;
};

}  // namespace plat
