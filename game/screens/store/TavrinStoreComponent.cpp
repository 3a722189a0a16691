#include "game/screens/store/TavrinStoreComponent.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/Constant.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"

namespace game {
namespace {

void SetInteractable(eng::SceneObject* object, bool interactable) {
    if (!object) return;
    if (auto* button = object->GetComponent<eng::Button>()) button->SetInteractable(interactable);
}

void ShowDots(const std::vector<eng::Ref<eng::SceneObject>>& dots, int32_t current) {
    for (size_t i = 0; i < dots.size(); ++i)
        if (eng::SceneObject* dot = dots[i].Get()) dot->SetActive(static_cast<int32_t>(i) == current);
}

}  // namespace

TavrinStoreComponent* TavrinStoreComponent::CreateAndPop(ItemType type) {
    TavrinStoreComponent* store = InstantiateView<TavrinStoreComponent>(ViewPath);
    if (!store) return nullptr;
    store->InitWith(type);
    store->Popup();
    eng::Log::Info("TavrinStoreComponent opened on " + std::string(eng::EnumName(type)));
    return store;
}

const std::vector<SkinConfig>& TavrinStoreComponent::TableOf(ItemType type) const {
    static const std::vector<SkinConfig> none;
    const ConfigMan* config = ConfigMan::Instance();
    if (!config) return none;
    return type == ItemType::EGG_SKIN ? config->decorateSkinConfigs : config->skinConfigs;
}

std::vector<eng::Ref<eng::SceneObject>> TavrinStoreComponent::BuildPages(const std::vector<SkinConfig>& skins,
                                                                         int32_t pageCount, ItemType type,
                                                                         eng::SceneObject* content,
                                                                         int32_t perPage) {
    std::vector<eng::Ref<eng::SceneObject>> pages;
    if (!content) return pages;
    const auto n = static_cast<int32_t>(skins.size());
    for (int32_t i = 0; i < pageCount; ++i) {
        eng::SceneObject* page = eng::Instantiate(AppConstant::GamePrefix + PageViewPath, content);
        TavrinSkinPageComponent* pageComp = page ? page->GetComponent<TavrinSkinPageComponent>() : nullptr;
        if (!pageComp) {
            eng::Log::Error(std::string("TavrinStoreComponent: ") + PageViewPath + " makes no skin page");
            break;
        }
        const int32_t first = i * perPage;
        const int32_t count = std::min(perPage, n - first);
        pageComp->InitWith(std::vector<SkinConfig>(skins.begin() + first, skins.begin() + first + count),
                           type);
        if (auto* rect = page->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(pageCount - 1) / 2.0f) * PageWidth, 0});
        page->GetTransform().SetLocalScale({1, 1, 1});
        pages.emplace_back(page);
    }
    return pages;
}

void TavrinStoreComponent::InitWith(ItemType type) {
    const std::vector<SkinConfig>& skins = TableOf(ItemType::SKIN);
    const auto n = static_cast<int32_t>(skins.size());
    const int32_t skinPages = (n + PageSkinCount - 1) / PageSkinCount;
    skinPageViews = BuildPages(skins, skinPages, ItemType::SKIN, skinPageContent.Get(), PageSkinCount);
    currentPageIndex = 0;
    currentSkinPageView = skinPageViews.empty() ? eng::Ref<eng::SceneObject>() : skinPageViews.front();
    UpdateIndicator();

    // The decoration tab shows whole pages only.
    const std::vector<SkinConfig>& eggSkins = TableOf(ItemType::EGG_SKIN);
    const int32_t eggPages = static_cast<int32_t>(eggSkins.size()) / PageSkinCount;
    eggSkinPageViews =
        BuildPages(eggSkins, eggPages, ItemType::EGG_SKIN, eggSkinPageContent.Get(), PageSkinCount);
    currentEggPageIndex = 0;
    currentEggSkinPageView =
        eggSkinPageViews.empty() ? eng::Ref<eng::SceneObject>() : eggSkinPageViews.front();
    UpdateEggIndicator();

    SetCurrentTab(type);
}

void TavrinStoreComponent::Start() {
    const eng::Ref<TavrinStoreComponent> self(this);
    if (PageView* pager = pageView.Get()) {
        pager->pageTo(0);
        pager->OnPageChanged = [self](int32_t index) {
            if (TavrinStoreComponent* store = self.Get()) store->OnPageChanged(index);
        };
    }
    if (PageView* pager = eggPageView.Get()) {
        pager->pageTo(0);
        pager->OnPageChanged = [self](int32_t index) {
            if (TavrinStoreComponent* store = self.Get()) store->OnEggPageChanged(index);
        };
    }
    if (TTEventDispatcher* bus = TTEventDispatcher::Instance()) {
        bus->AddEventListener(Tavrin::Constant::UpdateDiamonds,
                              TTListenerSelector(this, &TavrinStoreComponent::OnUpdateDiamonds));
        bus->AddEventListener(Tavrin::Constant::UpdateSkin,
                              TTListenerSelector(this, &TavrinStoreComponent::OnUpdateSkin));
        bus->AddEventListener(Tavrin::Constant::UpdateEggSkin,
                              TTListenerSelector(this, &TavrinStoreComponent::OnUpdateSkin));
        bus_.Reset(bus);
    }
}

void TavrinStoreComponent::OnDestroy() {
    StopPulse(freeDiamondSequence);
    StopPulse(randomSequence);
    if (PageView* pager = pageView.Get()) pager->OnPageChanged = nullptr;
    if (PageView* pager = eggPageView.Get()) pager->OnPageChanged = nullptr;
    if (TTEventDispatcher* bus = bus_.Get()) {
        bus->RemoveEventListener(Tavrin::Constant::UpdateDiamonds,
                                 TTListenerSelector(this, &TavrinStoreComponent::OnUpdateDiamonds));
        bus->RemoveEventListener(Tavrin::Constant::UpdateSkin,
                                 TTListenerSelector(this, &TavrinStoreComponent::OnUpdateSkin));
        bus->RemoveEventListener(Tavrin::Constant::UpdateEggSkin,
                                 TTListenerSelector(this, &TavrinStoreComponent::OnUpdateSkin));
    }
}

void TavrinStoreComponent::OnUpdateDiamonds(const TTEvent& /*e*/) {
    OnUpdateBottomButton();
}

// The cells redraw themselves; the store has nothing of its own to change.
void TavrinStoreComponent::OnUpdateSkin(const TTEvent& /*e*/) {}

void TavrinStoreComponent::OnPageChanged(int32_t index) {
    currentPageIndex = index;
    if (index >= 0 && index < static_cast<int32_t>(skinPageViews.size()))
        currentSkinPageView = skinPageViews[static_cast<size_t>(index)];
    UpdateIndicator();
    OnUpdateBottomButton();
}

void TavrinStoreComponent::OnEggPageChanged(int32_t index) {
    currentEggPageIndex = index;
    if (index >= 0 && index < static_cast<int32_t>(eggSkinPageViews.size()))
        currentEggSkinPageView = eggSkinPageViews[static_cast<size_t>(index)];
    UpdateEggIndicator();
    OnUpdateBottomButton();
}

void TavrinStoreComponent::UpdateIndicator() {
    ShowDots(indicators, currentPageIndex);
}
void TavrinStoreComponent::UpdateEggIndicator() {
    ShowDots(eggIndicators, currentEggPageIndex);
}

TavrinSkinPageComponent* TavrinStoreComponent::CurrentPage() const {
    const eng::Ref<eng::SceneObject>& page =
        currentType == ItemType::SKIN ? currentSkinPageView : currentEggSkinPageView;
    return page ? page->GetComponent<TavrinSkinPageComponent>() : nullptr;
}

PageView* TavrinStoreComponent::CurrentPager() const {
    return currentType == ItemType::SKIN ? pageView.Get() : eggPageView.Get();
}

void TavrinStoreComponent::SetCurrentTab(ItemType type) {
    if (type == currentType) return;
    currentType = type;
    for (eng::SceneObject* node : {btnBirdOn.Get(), btnEggOn.Get(), eggView.Get(), birdView.Get()})
        if (node) node->SetActive(false);
    const bool egg = type == ItemType::EGG_SKIN;
    if (eng::SceneObject* on = egg ? btnEggOn.Get() : btnBirdOn.Get()) on->SetActive(true);
    if (eng::SceneObject* view = egg ? eggView.Get() : birdView.Get()) view->SetActive(true);
    OnUpdateBottomButton();
}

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

void TavrinStoreComponent::StopPulse(eng::Ref<eng::Tween>& pulse) {
    if (eng::Tween* running = pulse.Get()) running->Kill();
    pulse.Reset(nullptr);
}

void TavrinStoreComponent::OnUpdateBottomButton() {
    const GameMan* rules = GameMan::Instance();
    const PlayerMan* player = PlayerMan::Instance();
    const StoreMan* store = StoreMan::Instance();
    if (!rules || !player || !store) return;
    TavrinSkinPageComponent* page = CurrentPage();
    const bool pageDone = !page || rules->IsSkinAllUnlocked(page->skinConfigs, currentType);
    const bool poor = player->GetDiamonds() < store->GetRandomCostDiamonds();
    if (poor || pageDone) {
        if (eng::Button* button = btnRandomUnlock.Get()) button->SetInteractable(false);
        StopPulse(freeDiamondSequence);
        if (eng::SceneObject* node = ndFreeDiamonds.Get()) freeDiamondSequence = StartPulse(*node);
        StopPulse(randomSequence);
        if (eng::SceneObject* node = ndRandomUnlock.Get()) node->GetTransform().SetLocalScale({1, 1, 1});
        const bool tabDone = rules->IsSkinAllUnlocked(TableOf(currentType), currentType);
        if (eng::SceneObject* face = ndRandomUnlockNormal.Get()) face->SetActive(!tabDone);
        if (eng::SceneObject* face = ndRandomUnlockAllUnlocked.Get()) face->SetActive(tabDone);
    } else {
        if (eng::Button* button = btnRandomUnlock.Get()) button->SetInteractable(true);
        StopPulse(randomSequence);
        if (eng::SceneObject* node = ndRandomUnlock.Get()) randomSequence = StartPulse(*node);
        StopPulse(freeDiamondSequence);
        if (eng::SceneObject* node = ndFreeDiamonds.Get()) {
            node->GetTransform().SetLocalScale({1, 1, 1});
            node->SetActive(true);
        }
        if (eng::SceneObject* face = ndRandomUnlockNormal.Get()) face->SetActive(true);
        if (eng::SceneObject* face = ndRandomUnlockAllUnlocked.Get()) face->SetActive(false);
    }
    if (eng::Label* label = lbGetSkinDiamonds.Get())
        label->text = std::to_string(store->GetRandomCostDiamonds());
    if (eng::Label* label = lbFreeDiamonds.Get()) label->text = std::to_string(store->GetWatchAdsDiamonds());
}

void TavrinStoreComponent::SetButtonsInteractable(bool interactable) {
    if (eng::Button* button = btnRandomUnlock.Get()) button->SetInteractable(interactable);
    if (eng::Button* button = btnWatchAds.Get()) button->SetInteractable(interactable);
    if (eng::Button* button = btnBack.Get()) button->SetInteractable(interactable);
    for (eng::SceneObject* face : {btnBirdOn.Get(), btnBirdOff.Get(), btnEggOn.Get(), btnEggOff.Get()})
        SetInteractable(face, interactable);
}

void TavrinStoreComponent::DiamondGetSkinClicked() {
    PlayButtonSound();
    const PlayerMan* player = PlayerMan::Instance();
    const StoreMan* store = StoreMan::Instance();
    GameMan* rules = GameMan::Instance();
    TavrinSkinPageComponent* page = CurrentPage();
    // The button is only pressable when both hold; a press that slips through changes nothing.
    if (!player || !store || !rules || !page || player->GetDiamonds() < store->GetRandomCostDiamonds())
        return;
    const std::optional<SkinConfig> prize = rules->GetRandomSkinCfg(page->skinConfigs, currentType);
    if (!prize) return;
    eng::Log::Info("TavrinStoreComponent random unlock on page, prize:" + std::to_string(prize->id));
    if (PageView* pager = CurrentPager(); pager && pager->rect) pager->rect->horizontal = false;
    const eng::Ref<TavrinStoreComponent> self(this);
    page->ShowRandomSkinAnim(*prize, [self](const SkinConfig& skin) {
        if (TavrinStoreComponent* live = self.Get()) live->OnGetSkinCallback(skin);
    });
    SetButtonsInteractable(false);
    if (eng::Tween* pulse = randomSequence.Get()) pulse->Pause();
    if (eng::SceneObject* node = ndRandomUnlock.Get()) node->GetTransform().SetLocalScale({1, 1, 1});
}

void TavrinStoreComponent::OnGetSkinCallback(const SkinConfig& skinCfg) {
    if (PageView* pager = CurrentPager(); pager && pager->rect) pager->rect->horizontal = true;
    SetButtonsInteractable(true);
    if (GameMan* rules = GameMan::Instance()) rules->OnRandomSkinOwned(skinCfg, currentType);
    OnUpdateBottomButton();
    const std::string sprite = skinCfg.GetSprite();
    eng::Tweens::Sequence(*this).AppendInterval(RewardDialogDelay).AppendCallback([sprite] {
        GetItemComponent::CreateAndPop(sprite, "+1", nullptr);
    });
}

void TavrinStoreComponent::WatchAdsGetDiamondsClicked() {
    PlayButtonSound();
    if (StoreMan* store = StoreMan::Instance()) store->CheckAndShowRewardVideo(WatchAdsRewardName, nullptr);
}

void TavrinStoreComponent::BirdTabClicked() {
    PlayButtonSound();
    SetCurrentTab(ItemType::SKIN);
}

void TavrinStoreComponent::EggTabClicked() {
    PlayButtonSound();
    SetCurrentTab(ItemType::EGG_SKIN);
}

void TavrinStoreComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

}  // namespace game
