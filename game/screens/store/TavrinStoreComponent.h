#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/constants/ItemType.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEvent.h"
#include "game/data/config/SkinCatalog.h"
#include "game/data/config/SkinConfig.h"
#include "game/dialog/DialogComponent.h"
#include "game/effects/PageView.h"
#include "game/screens/store/StoreTab.h"
#include "game/screens/store/TavrinSkinPageComponent.h"

namespace game {

// The skin store: a tab of tool skins and a tab of frame decorations, each on pages of nine
// swiped sideways. Owned skins are put on by a tap; the one way to unlock here is the random
// unlock of a locked skin of the page shown, for 1000 diamonds, after three seconds of flashing.
// A second button pays 500 diamonds for a rewarded video.
class TavrinStoreComponent : public DialogComponent {
    ENG_COMPONENT("TavrinStoreComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/SkinView";
    static constexpr const char* PageViewPath = "Prefabs/SkinPageView";
    static constexpr const char* WatchAdsRewardName = "skin_store";
    // Pages sit this far apart under their content.
    static constexpr float PageWidth = 700.0f;
    // The "+1" dialog opens this long after the prize is granted.
    static constexpr float RewardDialogDelay = 0.2f;
    // The pulse of the button that is worth pressing.
    static constexpr float PulseUp = 1.05f;
    static constexpr float PulseDown = 0.95f;
    static constexpr float PulseStepSeconds = 0.2f;
    // Where the template's fields put each tab's parts. The decoration tab shows whole pages only.
    static constexpr StoreTab::Bindings SkinTabBindings{
        "indicators", "skinPageContent", "pageView", "btnBirdOn", "btnBirdOff", "birdView", false};
    static constexpr StoreTab::Bindings EggTabBindings{
        "eggIndicators", "eggSkinPageContent", "eggPageView", "btnEggOn", "btnEggOff", "eggView", true};

    static void Reflect(auto& t) {
        t.Field("lbGetSkinDiamonds", &TavrinStoreComponent::lbGetSkinDiamonds);
        t.Field("lbFreeDiamonds", &TavrinStoreComponent::lbFreeDiamonds);
        t.Field("btnRandomUnlock", &TavrinStoreComponent::btnRandomUnlock);
        t.Field("btnWatchAds", &TavrinStoreComponent::btnWatchAds);
        t.Field("ndRandomUnlock", &TavrinStoreComponent::ndRandomUnlock);
        t.Field("ndFreeDiamonds", &TavrinStoreComponent::ndFreeDiamonds);
        t.Field("ndRandomUnlockNormal", &TavrinStoreComponent::ndRandomUnlockNormal);
        t.Field("ndRandomUnlockAllUnlocked", &TavrinStoreComponent::ndRandomUnlockAllUnlocked);
        StoreTab::Reflect(t, &TavrinStoreComponent::skinTab, SkinTabBindings);
        StoreTab::Reflect(t, &TavrinStoreComponent::eggTab, EggTabBindings);
        t.Field("btnBack", &TavrinStoreComponent::btnBack);
        t.Method("DiamondGetSkinClicked", &TavrinStoreComponent::DiamondGetSkinClicked);
        t.Method("WatchAdsGetDiamondsClicked", &TavrinStoreComponent::WatchAdsGetDiamondsClicked);
        t.Method("BirdTabClicked", &TavrinStoreComponent::BirdTabClicked);
        t.Method("EggTabClicked", &TavrinStoreComponent::EggTabClicked);
        t.Method("CloseClicked", &TavrinStoreComponent::CloseClicked);
    }

    // Opens the store on the tab of type (the game's callers pass SKIN).
    static TavrinStoreComponent* CreateAndPop(ItemType type);
    void InitWith(ItemType type);

    void Start() override;
    void OnDestroy() override;

    void DiamondGetSkinClicked();
    void WatchAdsGetDiamondsClicked();
    void BirdTabClicked();
    void EggTabClicked();
    void CloseClicked();

    void SetCurrentTab(ItemType type);
    void OnUpdateBottomButton();

    // Both tabs, in the order they are built; the tab of a kind (the tool skins' for a kind
    // without a tab of its own); the tab shown.
    std::vector<StoreTab*> Tabs();
    const StoreTab& TabOf(ItemType type) const;
    const StoreTab& CurrentTab() const { return TabOf(currentType); }
    // The page and pager of the tab shown.
    TavrinSkinPageComponent* CurrentPage() const;
    PageView* CurrentPager() const;

    int32_t PageSkinCount = 9;
    eng::Ref<eng::Label> lbGetSkinDiamonds;
    eng::Ref<eng::Label> lbFreeDiamonds;
    eng::Ref<eng::Button> btnRandomUnlock;
    eng::Ref<eng::Button> btnWatchAds;
    eng::Ref<eng::SceneObject> ndRandomUnlock;
    eng::Ref<eng::SceneObject> ndFreeDiamonds;
    eng::Ref<eng::SceneObject> ndRandomUnlockNormal;
    eng::Ref<eng::SceneObject> ndRandomUnlockAllUnlocked;

    StoreTab skinTab{SkinCatalog::Tools(), SkinTabBindings};
    StoreTab eggTab{SkinCatalog::Decorations(), EggTabBindings};
    eng::Ref<eng::Button> btnBack;
    ItemType currentType = ItemType::NONE;

    eng::Ref<eng::Tween> freeDiamondSequence;
    eng::Ref<eng::Tween> randomSequence;

  private:
    void OnPageChanged(StoreTab& tab, int32_t index);
    void OnGetSkinCallback(const SkinConfig& skinCfg);
    void SetButtonsInteractable(bool interactable);
    void OnUpdateDiamonds(const TTEvent& e);
    void OnUpdateSkin(const TTEvent& e);
    static eng::Ref<eng::Tween> StartPulse(eng::SceneObject& node);
    static void StopPulse(eng::Ref<eng::Tween>& pulse);
    static const std::vector<SkinConfig>& TableOf(const StoreTab& tab);

    EventSubscription updateDiamonds_;
    // One for each catalogue's "changed" event.
    std::vector<EventSubscription> updateSkin_;
};

}  // namespace game
