/*
 * Runs the skin store dialog: it builds the pages of both tabs, keeps the two diamond buttons in
 * step with the player's balance and skins, and carries out the random unlock. Tab switches, page
 * swipes, diamond events and grants all end in OnUpdateBottomButton, which works the whole button
 * state out afresh from currentType, the page shown and the player record. An unlock goes from
 * DiamondGetSkinClicked through the page's flashing to OnGetSkinCallback, with the controls locked
 * in between, because the callback reads the current tab again.
 */
#include "game/screens/store/TavrinStoreComponent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SetActive.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/Constant.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"

namespace game {

TavrinStoreComponent* TavrinStoreComponent::CreateAndPop(ItemType type) {
    TavrinStoreComponent* store = InstantiateView<TavrinStoreComponent>(ViewPath);
    if (!store) return nullptr;
    // The pages are built and a tab is chosen before the dialog pops up.
    store->InitWith(type);
    store->Popup();
    eng::Log::Info("TavrinStoreComponent opened on " + std::string(eng::EnumName(type)));
    return store;
}

namespace {

// The store's tabs, one for each skin catalogue, in the order they are built.
constexpr StoreTab TavrinStoreComponent::*StoreTabs[] = {&TavrinStoreComponent::skinTab,
                                                         &TavrinStoreComponent::eggTab};

}  // namespace

// The pointers lead into this store's own members, so they must not outlive it.
std::vector<StoreTab*> TavrinStoreComponent::Tabs() {
    std::vector<StoreTab*> tabs;
    for (StoreTab TavrinStoreComponent::*tab : StoreTabs) tabs.push_back(&(this->*tab));
    return tabs;
}

const StoreTab& TavrinStoreComponent::TabOf(ItemType type) const {
    for (StoreTab TavrinStoreComponent::*tab : StoreTabs) {
        if ((this->*tab).catalog.kind == type) return this->*tab;
    }
    // The first entry, the skin tab, stands in for a kind that no tab has, so callers always get a
    // tab.
    return this->*StoreTabs[0];
}

// This is the tab's whole catalogue, while a page's skinConfigs holds just that page's share.
const std::vector<SkinConfig>& TavrinStoreComponent::TableOf(const StoreTab& tab) {
    return ConfigMan::Instance()->Skins(tab.catalog);
}

void TavrinStoreComponent::InitWith(ItemType type) {
    // Every tab gets its pages up front, so SetCurrentTab only has to change the selection. It
    // must come second, since its button refresh looks at the current page.
    for (StoreTab* tab : Tabs()) tab->BuildPages(TableOf(*tab), PageViewPath, PageSkinCount, PageWidth);
    SetCurrentTab(type);
}

void TavrinStoreComponent::Start() {
    const eng::Ref<TavrinStoreComponent> self(this);
    for (StoreTab TavrinStoreComponent::*tab : StoreTabs) {
        PageView* pager = (this->*tab).pageView.Get();
        if (!pager) continue;
        // The jump comes before the handler is set, so a page change reported during this call
        // does not reach the store.
        pager->pageTo(0);
        // The handler keeps a Ref and a member pointer instead of a raw store or tab pointer, and
        // looks both up when it fires; once the store is gone it does nothing.
        pager->OnPageChanged = [self, tab](int32_t index) {
            if (TavrinStoreComponent* store = self.Get()) store->OnPageChanged(store->*tab, index);
        };
    }
    updateDiamonds_ =
        EventSubscription(Tavrin::Constant::UpdateDiamonds, this, &TavrinStoreComponent::OnUpdateDiamonds);
    // Emptied first, so the list holds one subscription per catalogue even if Start runs again.
    updateSkin_.clear();
    for (const SkinCatalog* catalog : SkinCatalog::All())
        updateSkin_.emplace_back(catalog->changedEvent, this, &TavrinStoreComponent::OnUpdateSkin);
}

void TavrinStoreComponent::OnDestroy() {
    StopPulse(freeDiamondSequence);
    StopPulse(randomSequence);
    for (StoreTab* tab : Tabs())
        if (PageView* pager = tab->pageView.Get()) pager->OnPageChanged = nullptr;
}

void TavrinStoreComponent::OnUpdateDiamonds(const TTEvent& /*e*/) {
    OnUpdateBottomButton();
}

// The cells redraw themselves; the store has nothing of its own to change.
void TavrinStoreComponent::OnUpdateSkin(const TTEvent& /*e*/) {}

void TavrinStoreComponent::OnPageChanged(StoreTab& tab, int32_t index) {
    // The tab takes the new index first, because the refresh then judges the button by the page
    // the tab reports as current.
    tab.OnPageChanged(index);
    OnUpdateBottomButton();
}

TavrinSkinPageComponent* TavrinStoreComponent::CurrentPage() const {
    return CurrentTab().CurrentPage();
}

PageView* TavrinStoreComponent::CurrentPager() const {
    return CurrentTab().pageView.Get();
}

void TavrinStoreComponent::SetCurrentTab(ItemType type) {
    // A tap on the tab already shown changes nothing. currentType starts as NONE, so the first
    // call with another kind gets through and fills in the buttons and labels.
    if (type == currentType) return;
    currentType = type;
    for (StoreTab* tab : Tabs()) tab->SetSelected(false);
    TabOf(type).SetSelected(true);
    OnUpdateBottomButton();
}

// One loop goes 1.05, 1, 0.95, 1 in four steps of 0.2 s, so 0.8 s in all. It ends at scale 1,
// which lets the next loop follow without a jump.
eng::Ref<eng::Tween> TavrinStoreComponent::StartPulse(eng::SceneObject& node) {
    eng::Transform& transform = node.GetTransform();
    eng::Sequence& pulse = eng::Tweens::Sequence(node);
    pulse.Append(eng::Tweens::Scale(transform, PulseUp, PulseStepSeconds))
        .Append(eng::Tweens::Scale(transform, 1.0f, PulseStepSeconds))
        .Append(eng::Tweens::Scale(transform, PulseDown, PulseStepSeconds))
        .Append(eng::Tweens::Scale(transform, 1.0f, PulseStepSeconds));
    pulse.SetLoops(eng::Tween::InfiniteLoops);
    return eng::Ref<eng::Tween>(&pulse);
}

// Takes an empty handle too. A pulse can be stopped in mid-step, which is why OnUpdateBottomButton
// also sets the scale of the button it quiets back to 1.
void TavrinStoreComponent::StopPulse(eng::Ref<eng::Tween>& pulse) {
    if (eng::Tween* running = pulse.Get()) running->Kill();
    pulse.Reset(nullptr);
}

void TavrinStoreComponent::OnUpdateBottomButton() {
    const GameMan* rules = GameMan::Instance();
    const PlayerMan* player = PlayerMan::Instance();
    const StoreMan* store = StoreMan::Instance();
    TavrinSkinPageComponent* page = CurrentPage();
    // A tab without a current page counts as done, so there is nothing to unlock on it.
    const bool pageDone = !page || rules->IsSkinAllUnlocked(page->skinConfigs, currentType);
    // Having exactly the price is enough: at a price of 1000, 999 diamonds are too few and 1000
    // will do.
    const bool poor = player->GetDiamonds() < store->GetRandomCostDiamonds();
    if (poor || pageDone) {
        if (eng::Button* button = btnRandomUnlock.Get()) button->SetInteractable(false);
        // The old pulse is stopped before a new one starts; otherwise each refresh would stack
        // another endless tween on the same node.
        StopPulse(freeDiamondSequence);
        if (eng::SceneObject* node = ndFreeDiamonds.Get()) freeDiamondSequence = StartPulse(*node);
        StopPulse(randomSequence);
        if (eng::SceneObject* node = ndRandomUnlock.Get()) node->GetTransform().SetLocalScale({1, 1, 1});
        // A finished page only disables the button. The "all unlocked" face waits for the whole
        // catalogue, since another page may still have a locked skin.
        const bool tabDone = rules->IsSkinAllUnlocked(TableOf(CurrentTab()), currentType);
        eng::SetActive(ndRandomUnlockNormal, !tabDone);
        eng::SetActive(ndRandomUnlockAllUnlocked, tabDone);
    } else {
        if (eng::Button* button = btnRandomUnlock.Get()) button->SetInteractable(true);
        StopPulse(randomSequence);
        if (eng::SceneObject* node = ndRandomUnlock.Get()) randomSequence = StartPulse(*node);
        StopPulse(freeDiamondSequence);
        if (eng::SceneObject* node = ndFreeDiamonds.Get()) {
            node->GetTransform().SetLocalScale({1, 1, 1});
            node->SetActive(true);
        }
        eng::SetActive(ndRandomUnlockNormal, true);
        eng::SetActive(ndRandomUnlockAllUnlocked, false);
    }
    eng::SetText(lbGetSkinDiamonds, std::to_string(store->GetRandomCostDiamonds()));
    eng::SetText(lbFreeDiamonds, std::to_string(store->GetWatchAdsDiamonds()));
}

// Sets the controls without looking at price or skins, so turning them on must be followed by
// OnUpdateBottomButton.
void TavrinStoreComponent::SetButtonsInteractable(bool interactable) {
    if (eng::Button* button = btnRandomUnlock.Get()) button->SetInteractable(interactable);
    if (eng::Button* button = btnWatchAds.Get()) button->SetInteractable(interactable);
    if (eng::Button* button = btnBack.Get()) button->SetInteractable(interactable);
    for (StoreTab* tab : Tabs()) tab->SetButtonsInteractable(interactable);
}

void TavrinStoreComponent::DiamondGetSkinClicked() {
    PlayButtonSound();
    const PlayerMan* player = PlayerMan::Instance();
    const StoreMan* store = StoreMan::Instance();
    GameMan* rules = GameMan::Instance();
    TavrinSkinPageComponent* page = CurrentPage();
    // The button is only pressable when both hold; a press that slips through changes nothing.
    if (!page || player->GetDiamonds() < store->GetRandomCostDiamonds()) return;
    // The prize is settled here, but it is granted only in OnGetSkinCallback, after the flashing.
    const std::optional<SkinConfig> prize = rules->GetRandomSkinCfg(page->skinConfigs, currentType);
    if (!prize) return;
    eng::Log::Info("TavrinStoreComponent random unlock on page, prize:" + std::to_string(prize->id));
    // Swiping is held off during the run so that the page shown stays the one that flashes;
    // OnGetSkinCallback turns it on again.
    if (PageView* pager = CurrentPager(); pager && pager->rect) pager->rect->horizontal = false;
    const eng::Ref<TavrinStoreComponent> self(this);
    page->ShowRandomSkinAnim(*prize, [self](const SkinConfig& skin) {
        if (TavrinStoreComponent* live = self.Get()) live->OnGetSkinCallback(skin);
    });
    SetButtonsInteractable(false);
    // Paused, not killed: the handle stays in randomSequence, and the refresh after the grant
    // disposes of it. The scale is reset afterwards so the button rests at its normal size.
    if (eng::Tween* pulse = randomSequence.Get()) pulse->Pause();
    if (eng::SceneObject* node = ndRandomUnlock.Get()) node->GetTransform().SetLocalScale({1, 1, 1});
}

void TavrinStoreComponent::OnGetSkinCallback(const SkinConfig& skinCfg) {
    if (PageView* pager = CurrentPager(); pager && pager->rect) pager->rect->horizontal = true;
    SetButtonsInteractable(true);
    GameMan::Instance()->OnRandomSkinOwned(skinCfg, currentType);
    // Comes after the grant so that it sees the new skin, and after the unlocking above so that it
    // can disable the random button again.
    OnUpdateBottomButton();
    const std::string sprite = skinCfg.GetSprite();
    // The sprite name is captured by value because the dialog opens 0.2 s later, when skinCfg may
    // no longer be valid.
    eng::Tweens::Sequence(*this).AppendInterval(RewardDialogDelay).AppendCallback([sprite] {
        GetItemComponent::CreateAndPop(sprite, "+1", nullptr);
    });
}

void TavrinStoreComponent::WatchAdsGetDiamondsClicked() {
    PlayButtonSound();
    // No callback is passed; the buttons are refreshed when an UpdateDiamonds event arrives.
    StoreMan::Instance()->CheckAndShowRewardVideo(WatchAdsRewardName, nullptr);
}

void TavrinStoreComponent::BirdTabClicked() {
    PlayButtonSound();
    // The kind is read from the tab's own catalogue, so the button and its tab cannot disagree.
    SetCurrentTab(skinTab.catalog.kind);
}

void TavrinStoreComponent::EggTabClicked() {
    PlayButtonSound();
    SetCurrentTab(eggTab.catalog.kind);
}

void TavrinStoreComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

}  // namespace game
