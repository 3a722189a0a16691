/*
 * Shows the result of a level and leads from the claim to the next one. InitWith fills either the
 * success or the fail face; on success a plain or a video claim starts a diamond flight, and the
 * payment is made from the flight's callback. After it come the skin dialog if the skin progress
 * is full, the chest room on certain levels, and then the close and the refresh. Each step may
 * outlive the view, so callbacks hold a weak handle and check it before touching the view.
 */
#include "game/screens/result/TavrinResultComponent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SetActive.h"
#include "engine/scene/Template.h"
#include "engine/text/Loc.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/ItemType.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/effects/EffectMan.h"
#include "game/effects/NumberAnimation.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "game/services/ads/AdsManager.h"

namespace game {
namespace {

// A whole number from a product of floats, cut toward zero. The products here are of decimal
// values a float cannot hold exactly (0.9 x 100, 2.3 x 100), so the cut is made a hair past
// the true value rather than one whole number short of it.
int32_t WholePart(double value) {
    // As an example, 0.9f is really about 0.89999998, so times 100 it gives 89.999998; the slack
    // lifts it just over 90 and the cut yields 90, not 89. Negative values are pushed the other
    // way, away from zero.
    constexpr double Slack = 1e-4;
    return static_cast<int32_t>(std::trunc(value + (value < 0 ? -Slack : Slack)));
}

// A missing object counts as the world origin, so a claim still has both ends of its flight and
// the payment that hangs on it.
glm::vec3 WorldPosition(const eng::SceneObject* object) {
    return object ? object->GetTransform().Position() : glm::vec3(0);
}

}  // namespace

// The view is filled before it pops up. If it cannot be created the result is null, and neither
// callback is called.
TavrinResultComponent* TavrinResultComponent::CreateAndPop(bool success, int32_t level, int32_t goldCount,
                                                           float rewardMulti, float percent, bool hasPassed,
                                                           bool diamondLevel, CloseCallback c,
                                                           Action refreshAction) {
    TavrinResultComponent* view = InstantiateView<TavrinResultComponent>(ViewPath);
    if (!view) return nullptr;
    view->InitWith(success, level, goldCount, rewardMulti, percent, hasPassed, diamondLevel, std::move(c),
                   std::move(refreshAction));
    view->Popup();
    return view;
}

void TavrinResultComponent::InitWith(bool success, int32_t level, int32_t goldCount, float rewardMulti,
                                     float percent, bool passed, bool isDiamondLevel, CloseCallback c,
                                     Action refresh) {
    // Until this is set LateUpdate leaves the texts alone.
    opened_ = true;
    closeCallback = std::move(c);
    AudioPlayer::Instance()->VibrateShort();
    eng::SetActive(successView, false);
    eng::SetActive(failView, false);
    hasPassed = passed;
    currentLevel = level;
    baseReward = goldCount;
    diamondLevel = isDiamondLevel;
    refreshAction = std::move(refresh);
    // Must be found before ShowSuccess, whose texts already read the multiplier from the pointer.
    if (eng::SceneObject* pointer = multiAnim.Get()) multiAnimComp = pointer->GetComponent<TavrinMultiAnim>();

    eng::Log::Info(std::string("TavrinResultComponent open ") + (success ? "success" : "fail") +
                   " level:" + std::to_string(level) + " reward:" + std::to_string(goldCount) +
                   " multi:" + MultiText(rewardMulti) + (passed ? " passed before" : ""));
    if (success) {
        ShowSuccess(rewardMulti, percent);
    } else {
        ShowFail();
    }

    // Bound to the manager rather than the view: it runs even when the view has already closed
    // and the scene is being reloaded.
    eng::Tweens::Sequence(*GameMan::Instance()).AppendInterval(FollowUpDelay).AppendCallback([] {
        GameMan* rules = GameMan::Instance();
        rules->ShowNotification();
        rules->ShowRate();
    });
}

void TavrinResultComponent::ShowSuccess(float rewardMulti, float percent) {
    eng::SetText(lblNext, eng::Loc::Text("claim_title"));
    // awardCount is first the base, for the label, and then the multiplied amount that is paid.
    // With a base of 100 and a multiplier of 2.3 the label reads 100, the plain claim pays 230,
    // and the video claim at X4 pays 920. The second value must be in place before
    // ShowFollowingTexts multiplies it.
    awardCount = baseReward;
    eng::SetText(rewardText, std::to_string(awardCount));
    eng::SetActive(successView, true);
    eng::SetText(lblMulti, MultiText(rewardMulti));
    // The plain claim pays the multiplied amount; the label above keeps the base.
    awardCount = WholePart(static_cast<double>(rewardMulti) * awardCount);
    ShowAwaitedSkin(percent);
    ShowFollowingTexts();
    PlaySuccessMotion();
}

void TavrinResultComponent::PlaySuccessMotion() {
    // Unscaled like the stack's pop-in, so the face moves over a stopped game clock too.
    if (eng::SceneObject* rays = ndRays.Get()) {
        eng::Tweens::LocalRotate(rays->GetTransform(), {0, 0, -360}, RaysTurnSeconds,
                                 eng::RotateMode::FastBeyond360)
            .SetEase(eng::Ease::Linear)
            .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Restart)
            .SetUpdate(true);
    }
    if (eng::SceneObject* button = btnWatchAds.Get()) {
        eng::Tweens::Scale(button->GetTransform(), {PulseScale, PulseScale, 1.0f}, PulseSeconds)
            .SetEase(eng::Ease::InOutSine)
            .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

void TavrinResultComponent::ShowAwaitedSkin(float percent) {
    // An id of zero or less means there is no skin to work toward: the panel goes, the layout
    // closes up, and this level's percent is not added to the progress.
    const int32_t skinId = GameMan::Instance()->GetOrGenerateSkinId();
    if (skinId <= 0) {
        eng::SetActive(ndSkin, false);
        CloseSkinGap();
        return;
    }
    // Without a config the images keep their present sprites, but the progress below still counts.
    if (const std::optional<SkinConfig> skin = ConfigMan::Instance()->GetSkinConfig(skinId, ItemType::SKIN)) {
        const std::shared_ptr<eng::Sprite> picture = eng::Resources::Load<eng::Sprite>(skin->GetSprite());
        for (const eng::Ref<eng::UiImage>& image : {skin1, skin2, skinMask}) {
            if (eng::UiImage* i = image.Get()) i->sprite = picture;
        }
    }
    UpdateSkinProgress(percent * SkinProgressShare);
}

// Hides the hole left by the skin panel by drawing the elements above and below it together.
// Nothing moves if the panel has no rect or no column element lies below it.
void TavrinResultComponent::CloseSkinGap() {
    eng::SceneObject* face = successView.Get();
    eng::SceneObject* skin = ndSkin.Get();
    auto* skinRect = skin ? skin->GetComponent<eng::RectTransform>() : nullptr;
    if (!face || !skinRect) return;
    // The face's column: what is centred on it. The wallet keeps to the top of the screen, and the
    // panel behind the column is resized rather than moved.
    const float skinY = skinRect->AnchoredPosition().y;
    eng::RectTransform* backdrop = nullptr;
    std::vector<eng::RectTransform*> column;
    for (const auto& child : face->Children()) {
        auto* rect = child->GetComponent<eng::RectTransform>();
        // Only elements anchored to the centre point take part, as anchored positions can be
        // compared only between rects with the same anchors.
        if (!rect || child.get() == skin || rect->AnchorMin() != glm::vec2(0.5f) ||
            rect->AnchorMax() != glm::vec2(0.5f))
            continue;
        if (child->Name() == PanelName) {
            backdrop = rect;
        } else {
            column.push_back(rect);
        }
    }
    // The gap is from the skin panel down to the next element below it.
    std::optional<float> nextBelow;
    for (eng::RectTransform* rect : column) {
        const float y = rect->AnchoredPosition().y;
        // Keeps the highest of the elements below the skin, which is the nearest one.
        if (y < skinY && (!nextBelow || y > *nextBelow)) nextBelow = y;
    }
    if (!nextBelow) return;
    const float gap = skinY - *nextBelow;
    for (eng::RectTransform* rect : column) {
        const glm::vec2 at = rect->AnchoredPosition();
        // Both sides move half the gap. With the skin at y 100 and the next element at -60 the gap
        // is 160: an element at 300 comes down to 220 and the one at -60 rises to 20, so their
        // distance shrinks from 360 to 200. An element level with the skin counts as below.
        rect->SetAnchoredPosition({at.x, at.y + (at.y > skinY ? -gap : gap) * 0.5f});
    }
    // The column has lost half the gap on each side, so the panel behind it loses the whole gap in
    // height.
    if (backdrop) backdrop->SetSizeDelta(backdrop->SizeDelta() - glm::vec2(0, gap));
    eng::Log::Info("TavrinResultComponent every skin owned: the skin panel's " +
                   std::to_string(WholePart(gap)) + " units closed up");
}

// Adds gain to the stored progress, a share of 1, and animates the mask and the number to the new
// value. The sum is capped at 1 and the surplus is dropped: 0.9 plus 0.3 shows 90% rising to 100%.
void TavrinResultComponent::UpdateSkinProgress(float gain) {
    PlayerMan* player = PlayerMan::Instance();
    const float old = player->player.skinPercent;
    const float reached = std::min(old + gain, 1.0f);
    eng::Log::Info("TavrinResultComponent skin progress:" + std::to_string(WholePart(old * 100.0)) + "->" +
                   std::to_string(WholePart(reached * 100.0)));

    if (eng::UiImage* mask = skinMask.Get()) {
        // The mask covers the part still missing, so its fill runs opposite to the progress: at
        // 0.25 reached it is 0.75.
        mask->fillAmount = 1.0f - old;
        // The tween reads and writes through a weak handle, so it does no harm if the image is
        // destroyed before it ends.
        const eng::Ref<eng::UiImage> target(mask);
        eng::Tweens::To(
            *mask, [target] { return target ? target->fillAmount : 0.0f; },
            [target](float fill) {
                if (eng::UiImage* live = target.Get()) live->fillAmount = fill;
            },
            1.0f - reached, SkinFillSeconds);
    }
    if (eng::Label* label = lblProgress.Get()) {
        eng::SceneObject& owner = label->GetSceneObject();
        NumberAnimation* counter = owner.GetComponent<NumberAnimation>();
        // A counter already on the label is reused, so repeated calls do not pile up components.
        if (!counter) counter = owner.AddComponent<NumberAnimation>();
        counter->Init("", "%");
        counter->PlayNumAnim(WholePart(old * 100.0), WholePart(reached * 100.0), nullptr);
    }
    // Stored at once rather than when the animations end, so AfterClaim does not depend on their
    // timing.
    player->SetSkinPercent(reached);
}

void TavrinResultComponent::ShowFail() {
    eng::SetActive(failView, true);
    AudioPlayer::Instance()->PlayEffectByKey("level_failed");
}

void TavrinResultComponent::LateUpdate() {
    if (opened_) ShowFollowingTexts();
}

void TavrinResultComponent::ShowFollowingTexts() {
    // Follows the pointer until it stops, and keeps its last reading then.
    const int32_t multi = GetMultiClaim();
    eng::SetText(watchAdsClaimText, eng::Loc::Text("claim_title") + "X" + std::to_string(multi));
    // Widened to 64 bits before multiplying, so the product shown cannot overflow.
    eng::SetText(lblWatchAdsDiamondsText, std::to_string(static_cast<int64_t>(awardCount) * multi));
}

int32_t TavrinResultComponent::GetMultiClaim() const {
    const TavrinMultiAnim* pointer = multiAnimComp.Get();
    // Without a pointer the multiplier is 1, and the video claim pays the same as the plain one.
    return pointer ? pointer->GetMultiClaim() : 1;
}

std::string TavrinResultComponent::MultiText(float multi) {
    std::array<char, 32> buffer{};
    // to_chars writes the shortest digits that read back as the same float, so 2.3f gives X2.3 and
    // 2.0f gives X2. It adds no terminating zero; result.ptr marks the end of the text.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), multi);
    return "X" + std::string(buffer.data(), result.ptr);
}

void TavrinResultComponent::ClaimClicked() {
    // Both claim buttons share this flag, so once one claim is under way neither can start
    // another. The plain claim does not clear it again.
    if (isClaiming) return;
    isClaiming = true;
    PlayButtonSound();
    const eng::Ref<TavrinResultComponent> self(this);
    ShowClaimAnim(rewardText, awardCount, 1, [self] {
        if (TavrinResultComponent* live = self.Get()) live->AfterClaim();
    });
}

void TavrinResultComponent::WatchAdsClaimClicked() {
    if (isClaiming) return;
    isClaiming = true;
    PlayButtonSound();
    // Stopped before the multiplier is read, so the value captured for the payment is the one the
    // texts keep showing while the video plays.
    if (TavrinMultiAnim* pointer = multiAnimComp.Get()) pointer->Stop();
    const int32_t multi = GetMultiClaim();
    eng::Log::Info("TavrinResultComponent multiplied claim asks for a video at X" + std::to_string(multi));
    const eng::Ref<TavrinResultComponent> self(this);
    auto result = [self, multi](bool watched) {
        TavrinResultComponent* live = self.Get();
        if (!live) return;
        if (!watched) {
            // The pointer stays frozen: another try pays the same multiplier.
            eng::Log::Info("TavrinResultComponent multiplied claim: no video watched, claim open again");
            live->isClaiming = false;
            return;
        }
        live->ShowClaimAnim(live->lblWatchAdsDiamondsText, multi * live->awardCount, multi, [self] {
            if (TavrinResultComponent* after = self.Get()) after->AfterClaim();
        });
    };
    StoreMan::Instance()->CheckAndShowRewardVideo(MultiClaimVideo, std::move(result));
}

// Flies diamonds from the start label to endEffect and pays on the way. The callback gets a stage:
// FirstLanded adds the diamonds, and any other stage waits AfterFlightDelay and then runs the
// follow-up.
void TavrinResultComponent::ShowClaimAnim(const eng::Ref<eng::Label>& start, int32_t rewardDiamonds,
                                          int32_t multi, Action then) {
    AdsManager::Instance()->RemoveNativeAd(NativeAdPlacement);
    const std::shared_ptr<eng::Template> icon =
        eng::Resources::Load<eng::Template>(AppConstant::GamePrefix() + EffectMan::DiamondViewPath);
    const glm::vec3 from = WorldPosition(start ? &start->GetSceneObject() : nullptr);
    const glm::vec3 to = WorldPosition(endEffect.Get());
    // Copied because the payment's log line may be written after the view has gone.
    const int32_t level = currentLevel;
    const eng::Ref<TavrinResultComponent> self(this);
    // The payment does not depend on the view: a flight goes on after its screen has gone.
    auto onFinish = [self, rewardDiamonds, multi, level, then = std::move(then)](int32_t stage) {
        if (stage == EffectMan::FirstLanded) {
            eng::Log::Info("TavrinResultComponent claim paid:" + std::to_string(rewardDiamonds) + " multi:X" +
                           std::to_string(multi) + " level:" + std::to_string(level));
            PlayerMan::Instance()->AddDiamonds(rewardDiamonds, PayReason, "none", 0, true);
            return;
        }
        // The follow-up needs the view, since the routine runs on it. With the view gone the chain
        // ends here, without affecting the payment.
        if (TavrinResultComponent* live = self.Get())
            eng::StartRoutine(*live, live->Delayed(AfterFlightDelay, then));
    };
    EffectMan::Instance()->Play(0, icon, from, to, FlightIcons, std::move(onFinish));
}

// The parameters are taken by value on purpose: the routine keeps its own copies across the wait,
// when the caller's callback may already be destroyed.
eng::Routine TavrinResultComponent::Delayed(float seconds, Action then) {
    co_await eng::Wait(seconds);
    if (then) then();
}

void TavrinResultComponent::AfterClaim() {
    PlayerMan* player = PlayerMan::Instance();
    // The cap in UpdateSkinProgress stores exactly 1 for a full skin, so this comparison needs no
    // tolerance.
    if (player->player.skinPercent < 1.0f) return AfterGetSkin();
    eng::Log::Info("TavrinResultComponent skin earned, skin dialog opened skin:" +
                   std::to_string(player->player.waitSkinId));
    const eng::Ref<TavrinResultComponent> self(this);
    TavrinGetSkinComponent::CreateAndPop([self] {
        // Taken or not, the progress starts over toward a new skin.
        PlayerMan* live = PlayerMan::Instance();
        // Reset through the manager before the view is checked, so the progress starts over even
        // if the view has closed meanwhile.
        live->SetSkinPercent(0);
        live->SetWaitSkinId(0);
        if (TavrinResultComponent* view = self.Get()) view->AfterGetSkin();
    });
}

void TavrinResultComponent::AfterGetSkin() {
    // The chest room opens on multiples of ChestLevelInterval, and only when the level had not
    // been passed before; otherwise the view closes straight away.
    if (currentLevel % ChestLevelInterval != 0 || hasPassed) return CloseAndEnterNext();
    eng::Log::Info("TavrinResultComponent chest room opened level:" + std::to_string(currentLevel));
    // The chest room brings its own counter: two of them, one just above the other, would read
    // as two balances. The view closes when the room does.
    if (eng::SceneObject* face = successView.Get()) eng::SetActive(face->FindChild(WalletName), false);
    const eng::Ref<TavrinResultComponent> self(this);
    TavrinBoxComponent::CreateAndPop([self] {
        if (TavrinResultComponent* view = self.Get()) view->CloseAndEnterNext();
    });
}

void TavrinResultComponent::CloseAndEnterNext() {
    eng::Log::Info("TavrinResultComponent claim done, next level after level:" +
                   std::to_string(currentLevel));
    // Taken first: closing destroys the view and its fields.
    const Action refresh = refreshAction;
    Close();
    if (refresh) refresh();
}

void TavrinResultComponent::RestartClicked() {
    PlayButtonSound();
    eng::Log::Info("TavrinResultComponent restart level:" + std::to_string(currentLevel));
    // Copied before Close for the same reason as in CloseAndEnterNext. Nothing after Close may
    // touch a member, and the interstitial call needs none.
    const Action refresh = refreshAction;
    Close();
    if (refresh) refresh();
    AdsManager::Instance()->ShowInterstitial(AdsPlace::Pass, nullptr);
}

void TavrinResultComponent::SkipClicked() {
    PlayButtonSound();
    // The callback captures nothing, because the skip belongs to GameMan: it works whether or not
    // this view still exists.
    StoreMan::Instance()->CheckAndShowRewardVideo(SkipVideo, [](bool watched) {
        if (!watched) return;
        eng::Log::Info("TavrinResultComponent skip watched, level skipped");
        GameMan::Instance()->SkipLevel();
    });
}

void TavrinResultComponent::ReviveClicked() {
    PlayButtonSound();
    const eng::Ref<TavrinResultComponent> self(this);
    StoreMan::Instance()->CheckAndShowRewardVideo(ReviveVideo, [self](bool watched) {
        TavrinResultComponent* live = self.Get();
        if (!live || !watched) return;
        eng::Log::Info("TavrinResultComponent revived");
        // Must be set before Close, because TakeCloseAction copies the flag into the action that
        // reports it.
        live->revived = true;
        live->Close();
    });
}

// Closes without running refreshAction, unlike a restart or a finished claim.
void TavrinResultComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

// Packs what the close has to report into a function that no longer needs the view: the callback
// is moved out and the revived flag copied. The exchange leaves the field empty, so a second call
// would not hand out the callback again. The base action runs first, then the callback.
std::function<void()> TavrinResultComponent::TakeCloseAction() {
    std::function<void()> base = DialogComponent::TakeCloseAction();
    CloseCallback callback = std::exchange(closeCallback, nullptr);
    const bool wasRevived = revived;
    return [base = std::move(base), callback = std::move(callback), wasRevived] {
        eng::Log::Info(std::string("TavrinResultComponent view closed") + (wasRevived ? " revived" : ""));
        if (base) base();
        if (callback) callback(wasRevived);
    };
}

}  // namespace game
