#include "platform/desktop/UiAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/desktop/AdLayouts.h"

namespace plat {
namespace {

// Room kept above and below the card on a short screen: the countdown and close button rows.
constexpr float CardMargin = 240.0f;

// A persistent, hidden root of the current scene built from the layout, its canvas sorted at
// sortingOrder; none (logged) when there is no scene to build it in.
eng::SceneObject* Build(const std::shared_ptr<eng::Template>& layout, int sortingOrder) {
    eng::Scene* scene = eng::Services::Require<eng::Scene>("UiAdPresenter: no scene to show the ad in");
    if (!scene) return nullptr;
    if (!layout) {
        eng::Log::Error("UiAdPresenter: no scene to show the ad in");
        return nullptr;
    }
    eng::SceneObject* root = eng::Instantiate(layout, nullptr);
    if (!root) return nullptr;
    if (auto* canvas = root->GetComponent<eng::Canvas>()) canvas->sortingOrder = sortingOrder;
    root->SetHiddenInHierarchy(true);
    scene->DontDestroyOnLoad(root);
    return root;
}

void Destroy(const eng::Ref<eng::SceneObject>& object) {
    if (eng::SceneObject* o = object.Get(); o && o->GetScene()) o->GetScene()->DestroyImmediate(o);
}

std::string CountdownText(AdKind kind, bool ended, float secondsLeft) {
    if (ended) return kind == AdKind::RewardedVideo ? AdLayouts::RewardEarnedText : AdLayouts::AdFinishedText;
    // Whole seconds, counted up: "5 s" until a full second has gone.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
    return kind == AdKind::RewardedVideo ? "Reward in " + seconds : "Close in " + seconds;
}

}  // namespace

std::shared_ptr<UiAdPresenter> UiAdPresenter::Install(eng::Engine& engine) {
    if (UiAdPresenter* existing = engine.FindService<UiAdPresenter>()) return existing->shared_from_this();
    auto presenter = std::make_shared<UiAdPresenter>();
    engine.AddService(presenter, HookOrder);
    return presenter;
}

UiAdPresenter::~UiAdPresenter() {
    Destroy(overlay_);
    Destroy(banner_);
}

void UiAdPresenter::ShowFullscreen(AdKind kind, float seconds, ClosedHandler onClosed) {
    if (showing_ && !ended_) {
        // One ad at a time; the one it replaces still hears how it ended.
        eng::Log::Warning(std::string("UiAdPresenter: ") + AdKindName(kind) + " replaces an ad on screen");
        Report(false);
    }
    if (!EnsureOverlay()) {
        showing_ = false;
        if (onClosed) onClosed(false);
        return;
    }
    showing_ = true;
    ended_ = false;
    kind_ = kind;
    secondsLeft_ = std::max(seconds, 0.0f);
    onClosed_ = std::move(onClosed);
    overlay_->SetActive(true);
    Refresh();
}

void UiAdPresenter::ShowBanner(bool visible) {
    bannerVisible_ = visible;
    if (visible && EnsureBanner()) {
        banner_->SetActive(true);
    } else if (!visible && banner_) {
        banner_->SetActive(false);
    }
}

void UiAdPresenter::EarlyUpdate() {
    // The strip comes back if something destroyed it while it should show.
    if (bannerVisible_ && !banner_) ShowBanner(true);
    if (!showing_) return;
    if (!overlay_ || !countdown_ || !closeButton_ || !card_) {
        eng::Log::Warning("UiAdPresenter: the ad's screen was destroyed while it showed");
        showing_ = false;
        if (!ended_) Report(false);
        ended_ = false;
        return;
    }
    if (!ended_) {
        secondsLeft_ -= eng::Time::UnscaledDeltaTime();
        if (secondsLeft_ <= 0.0f) {
            secondsLeft_ = 0.0f;
            ended_ = true;
            Refresh();
            Report(true);
            return;
        }
    }
    Refresh();
}

bool UiAdPresenter::Close() {
    if (!showing_ || (kind_ == AdKind::Interstitial && !ended_)) return false;
    const bool reported = ended_;
    Hide();
    if (!reported) Report(false);
    return true;
}

bool UiAdPresenter::EnsureOverlay() {
    if (overlay_ && countdown_ && closeButton_ && card_) return true;
    Destroy(overlay_);
    eng::SceneObject* root = Build(AdLayouts::Fullscreen(), AdLayouts::OverlaySortingOrder);
    if (!root) return false;
    overlay_ = root;
    card_ = root->FindChild(AdLayouts::CardName);
    eng::SceneObject* close = root->FindChild(AdLayouts::CloseButtonName);
    eng::SceneObject* countdown =
        root->FindChild(std::string("Ad Countdown Pill/") + AdLayouts::CountdownName);
    closeButton_ = close;
    countdown_ = countdown ? countdown->GetComponent<eng::Label>() : nullptr;
    eng::Button* button = close ? close->GetComponent<eng::Button>() : nullptr;
    if (!card_ || !countdown_ || !button) {
        eng::Log::Error(
            "UiAdPresenter: the full-screen ad's layout lacks its card, countdown or close button");
        Destroy(overlay_);
        return false;
    }
    // The button lives in the scene, which may outlast us: it reaches back only while we exist.
    button->onClick.AddListener([weak = weak_from_this()] {
        if (std::shared_ptr<UiAdPresenter> self = weak.lock()) self->Close();
    });
    root->SetActive(false);
    return true;
}

bool UiAdPresenter::EnsureBanner() {
    if (banner_) return true;
    eng::SceneObject* root = Build(AdLayouts::Banner(), AdLayouts::BannerSortingOrder);
    if (!root) return false;
    banner_ = root;
    return true;
}

void UiAdPresenter::Refresh() {
    countdown_->text = CountdownText(kind_, ended_, secondsLeft_);
    closeButton_->SetActive(kind_ == AdKind::RewardedVideo || ended_);
    FitCard();
}

void UiAdPresenter::FitCard() {
    // A landscape or short window still shows the whole card between the countdown and the
    // bottom edge.
    const float room = eng::Canvas::Size().y - CardMargin;
    const float scale = room > 0.0f ? std::min(1.0f, room / AdLayouts::CardHeight) : 1.0f;
    card_->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void UiAdPresenter::Hide() {
    showing_ = false;
    ended_ = false;
    secondsLeft_ = 0.0f;
    if (overlay_) overlay_->SetActive(false);
}

void UiAdPresenter::Report(bool watchedToEnd) {
    // Taken before it runs, so a handler that shows the next ad is not undone here.
    ClosedHandler handler = std::move(onClosed_);
    onClosed_ = nullptr;
    if (handler) handler(watchedToEnd);
}

}  // namespace plat
