#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "platform/sdk/AdPresenter.h"

namespace eng {
class Engine;
}

namespace plat {

// Shows the desktop SDK's ads with the engine's own interface, so a desktop run looks and feels
// like a phone with an ad network: a full-screen overlay above every canvas of the game that
// takes every touch, with a mock ad card, a countdown and a close button, and a banner strip
// along the bottom edge.
//
// The countdown runs on unscaled time, since the game pauses its clock while an ad plays.
//  - Rewarded video: the close button is there from the start; closing before the countdown
//    ends reports the video as not watched to the end. When the countdown ends it is reported
//    as watched at once and the card stays as an end card until the close button is tapped.
//  - Interstitial: the close button appears only when the countdown ends, as a network's
//    unskippable seconds; the ad is reported as watched then and the card stays until closed.
// The report comes when the ad has played rather than when the card is closed, so the game,
// which waits for an interstitial's end only so long, never waits on the player's tap.
//
// The screens are persistent objects of the current scene, built on first use and kept hidden
// between ads; a scene switch does not end an ad.
class UiAdPresenter : public AdPresenter,
                      public eng::FrameHook,
                      public std::enable_shared_from_this<UiAdPresenter> {
  public:
    // Right after the event system (-990), so a close tapped this frame is seen this frame.
    static constexpr int HookOrder = -980;

    // The engine's presenter, made and added to its frame on the first call. The close button
    // works only on a presenter that is owned by a shared_ptr, as this one is.
    static std::shared_ptr<UiAdPresenter> Install(eng::Engine& engine);

    UiAdPresenter() = default;
    ~UiAdPresenter() override;
    UiAdPresenter(const UiAdPresenter&) = delete;
    UiAdPresenter& operator=(const UiAdPresenter&) = delete;

    void ShowFullscreen(AdKind kind, float seconds, ClosedHandler onClosed) override;
    void ShowBanner(bool visible) override;

    void EarlyUpdate() override;

    // What the close button does; answers false when it is not there (no ad on screen, or an
    // interstitial still counting down).
    bool Close();

    // The full-screen ad is on screen (counting down, or as its end card).
    bool IsShowing() const { return showing_; }
    AdKind ShowingKind() const { return kind_; }
    float SecondsLeft() const { return showing_ ? secondsLeft_ : 0.0f; }
    bool IsBannerVisible() const { return bannerVisible_; }

  private:
    bool EnsureOverlay();
    bool EnsureBanner();
    void Refresh();
    void FitCard();
    void Hide();
    void Report(bool watchedToEnd);

    bool showing_ = false;
    // The countdown is over and the end was reported; only the card is left.
    bool ended_ = false;
    AdKind kind_ = AdKind::Interstitial;
    float secondsLeft_ = 0.0f;
    ClosedHandler onClosed_;
    bool bannerVisible_ = false;

    eng::Ref<eng::SceneObject> overlay_;
    eng::Ref<eng::SceneObject> card_;
    eng::Ref<eng::SceneObject> closeButton_;
    eng::Ref<eng::Label> countdown_;
    eng::Ref<eng::SceneObject> banner_;
};

}  // namespace plat
