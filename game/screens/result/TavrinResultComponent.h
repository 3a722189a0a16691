#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogComponent.h"
#include "game/screens/result/TavrinMultiAnim.h"

namespace game {

// The result view, one of the two faces of the shared result template. After a loss it offers
// restart, skip and revive (each of the last two by a rewarded video) and close. As the payout
// screen it shows the diamonds earned and a moving multiplier pointer, pays the diamonds with a
// flight of icons (plainly, or multiplied after a video), fills the progress toward a skin, and
// then chains into the skin reward dialog when the skin is earned and into the chest room on
// every fifth level passed for the first time, before the next level starts.
class TavrinResultComponent : public DialogComponent {
    ENG_COMPONENT("TavrinResultComponent")
  public:
    using CloseCallback = std::function<void(bool revived)>;
    using Action = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/ResultView";  // under the game prefix
    // Seconds from opening to the reminders and the review prompt.
    static constexpr float FollowUpDelay = 1.0f;
    // The skin's share of a level's progress toward it.
    static constexpr float SkinProgressShare = 0.4f;
    // Seconds the skin fill takes to move to its new level.
    static constexpr float SkinFillSeconds = 0.8f;
    // Icons in one diamond flight.
    static constexpr int32_t FlightIcons = 10;
    // Seconds from the last icon's landing to what follows the claim.
    static constexpr float AfterFlightDelay = 1.0f;
    // Every this many levels a first pass opens the chest room.
    static constexpr int32_t ChestLevelInterval = 5;
    static constexpr const char* MultiClaimVideo = "multi_claim";
    static constexpr const char* SkipVideo = "skip";
    static constexpr const char* ReviveVideo = "revive";
    static constexpr const char* NativeAdPlacement = "ads";
    static constexpr const char* PayReason = "pass";
    // The success face's diamond counter, by name under successView.
    static constexpr const char* WalletName = "Wallet";
    // The panel behind the success face's column, by name under successView.
    static constexpr const char* PanelName = "Panel";
    // Seconds per turn of the rays, and the video claim's breathing.
    static constexpr float RaysTurnSeconds = 12.0f;
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseSeconds = 0.6f;

    // Set in the template.
    eng::Ref<eng::Label> rewardText;
    eng::Ref<eng::SceneObject> endEffect;
    eng::Ref<eng::Label> watchAdsClaimText;
    eng::Ref<eng::SceneObject> successView;
    eng::Ref<eng::SceneObject> failView;
    eng::Ref<eng::Label> lblNext;
    eng::Ref<eng::Label> lblMulti;
    eng::Ref<eng::Label> lblProgress;
    eng::Ref<eng::UiImage> skinMask;
    eng::Ref<eng::UiImage> skin1;
    eng::Ref<eng::UiImage> skin2;
    eng::Ref<eng::SceneObject> ndSkin;
    eng::Ref<eng::SceneObject> multiAnim;
    eng::Ref<eng::Label> lblWatchAdsDiamondsText;
    // Motion only: the rays behind the reward turn, the video claim breathes.
    eng::Ref<eng::SceneObject> ndRays;
    eng::Ref<eng::SceneObject> btnWatchAds;

    bool isClaiming = false;
    CloseCallback closeCallback;
    Action refreshAction;
    bool revived = false;
    // Diamonds the plain claim pays.
    int32_t awardCount = 0;
    int32_t currentLevel = 0;
    // Diamonds earned before the multiplier.
    int32_t baseReward = 0;
    // The level had been passed before: no chest room then.
    bool hasPassed = false;
    // Kept for the opener's sake; nothing shows it.
    bool diamondLevel = false;
    eng::Ref<TavrinMultiAnim> multiAnimComp;

    static void Reflect(auto& t) {
        t.Field("rewardText", &TavrinResultComponent::rewardText);
        t.Field("endEffect", &TavrinResultComponent::endEffect);
        t.Field("watchAdsClaimText", &TavrinResultComponent::watchAdsClaimText);
        t.Field("successView", &TavrinResultComponent::successView);
        t.Field("failView", &TavrinResultComponent::failView);
        t.Field("lblNext", &TavrinResultComponent::lblNext);
        t.Field("lblMulti", &TavrinResultComponent::lblMulti);
        t.Field("lblProgress", &TavrinResultComponent::lblProgress);
        t.Field("skinMask", &TavrinResultComponent::skinMask);
        t.Field("skin1", &TavrinResultComponent::skin1);
        t.Field("skin2", &TavrinResultComponent::skin2);
        t.Field("ndSkin", &TavrinResultComponent::ndSkin);
        t.Field("multiAnim", &TavrinResultComponent::multiAnim);
        t.Field("lblWatchAdsDiamondsText", &TavrinResultComponent::lblWatchAdsDiamondsText);
        t.Field("ndRays", &TavrinResultComponent::ndRays);
        t.Field("btnWatchAds", &TavrinResultComponent::btnWatchAds);
        t.Method("ClaimClicked", &TavrinResultComponent::ClaimClicked);
        t.Method("WatchAdsClaimClicked", &TavrinResultComponent::WatchAdsClaimClicked);
        t.Method("RestartClicked", &TavrinResultComponent::RestartClicked);
        t.Method("SkipClicked", &TavrinResultComponent::SkipClicked);
        t.Method("ReviveClicked", &TavrinResultComponent::ReviveClicked);
        t.Method("CloseClicked", &TavrinResultComponent::CloseClicked);
    }

    // Makes the template, initialises its TavrinResultComponent and puts it on the dialog stack;
    // none when the template cannot be made. goldCount is the base reward, rewardMulti the
    // level's multiplier, percent the level's contribution toward the skin (0 to 1).
    static TavrinResultComponent* CreateAndPop(bool success, int32_t level, int32_t goldCount,
                                               float rewardMulti, float percent, bool hasPassed,
                                               bool diamondLevel, CloseCallback c, Action refreshAction);
    void InitWith(bool success, int32_t level, int32_t goldCount, float rewardMulti, float percent,
                  bool passed, bool isDiamondLevel, CloseCallback c, Action refresh);

    // After the pointer has moved, so the texts read the slot it is drawn in.
    void LateUpdate() override;
    // The diamonds are flying.
    bool IsBusy() const override { return isClaiming; }

    // ---- success face
    void ClaimClicked();
    void WatchAdsClaimClicked();
    // The multiplier under the pointer now (1 without a pointer).
    int32_t GetMultiClaim() const;
    // Adds gain to the stored skin progress (at most full) and fills the panel toward it.
    void UpdateSkinProgress(float gain);

    // ---- fail face
    void RestartClicked();
    void SkipClicked();
    void ReviveClicked();
    void CloseClicked();

    // Closes the view, then runs the opener's refresh action.
    void CloseAndEnterNext();

    // "X" and the multiplier in shortest decimal form: X2, X1.5.
    static std::string MultiText(float multi);

  protected:
    std::function<void()> TakeCloseAction() override;

  private:
    void ShowSuccess(float rewardMulti, float percent);
    void ShowFail();
    void ShowAwaitedSkin(float percent);
    // Without a skin panel the column closes up around its place and the panel behind it shrinks.
    void CloseSkinGap();
    void ShowFollowingTexts();
    void PlaySuccessMotion();
    // Flies the diamonds from the start label to endEffect; they are paid when the first icon
    // lands, and then runs a second after the last one has.
    void ShowClaimAnim(const eng::Ref<eng::Label>& start, int32_t rewardDiamonds, int32_t multi, Action then);
    void AfterClaim();
    void AfterGetSkin();
    eng::Routine Delayed(float seconds, Action then);

    // Set once the view has been opened as the result view: the shared template opens as the
    // level-complete dialog too, and then this face stays quiet.
    bool opened_ = false;
};

}  // namespace game
