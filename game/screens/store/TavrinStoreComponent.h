#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/constants/ItemType.h"
#include "game/core/events/TTEvent.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/data/config/SkinConfig.h"
#include "game/dialog/DialogComponent.h"
#include "game/effects/PageView.h"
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

    static void Reflect(auto& t) {
        t.Field("lbGetSkinDiamonds", &TavrinStoreComponent::lbGetSkinDiamonds);
        t.Field("lbFreeDiamonds", &TavrinStoreComponent::lbFreeDiamonds);
        t.Field("btnRandomUnlock", &TavrinStoreComponent::btnRandomUnlock);
        t.Field("btnWatchAds", &TavrinStoreComponent::btnWatchAds);
        t.Field("ndRandomUnlock", &TavrinStoreComponent::ndRandomUnlock);
        t.Field("ndFreeDiamonds", &TavrinStoreComponent::ndFreeDiamonds);
        t.Field("ndRandomUnlockNormal", &TavrinStoreComponent::ndRandomUnlockNormal);
        t.Field("ndRandomUnlockAllUnlocked", &TavrinStoreComponent::ndRandomUnlockAllUnlocked);
        t.Field("indicators", &TavrinStoreComponent::indicators);
        t.Field("skinPageContent", &TavrinStoreComponent::skinPageContent);
        t.Field("pageView", &TavrinStoreComponent::pageView);
        t.Field("eggIndicators", &TavrinStoreComponent::eggIndicators);
        t.Field("eggSkinPageContent", &TavrinStoreComponent::eggSkinPageContent);
        t.Field("eggPageView", &TavrinStoreComponent::eggPageView);
        t.Field("btnBirdOn", &TavrinStoreComponent::btnBirdOn);
        t.Field("btnBirdOff", &TavrinStoreComponent::btnBirdOff);
        t.Field("btnEggOn", &TavrinStoreComponent::btnEggOn);
        t.Field("btnEggOff", &TavrinStoreComponent::btnEggOff);
        t.Field("btnBack", &TavrinStoreComponent::btnBack);
        t.Field("birdView", &TavrinStoreComponent::birdView);
        t.Field("eggView", &TavrinStoreComponent::eggView);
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
    void UpdateIndicator();
    void UpdateEggIndicator();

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

    eng::Ref<eng::SceneObject> currentSkinPageView;
    std::vector<eng::Ref<eng::SceneObject>> indicators;
    std::vector<eng::Ref<eng::SceneObject>> skinPageViews;
    eng::Ref<eng::SceneObject> skinPageContent;
    int32_t currentPageIndex = 0;
    eng::Ref<PageView> pageView;

    eng::Ref<eng::SceneObject> currentEggSkinPageView;
    std::vector<eng::Ref<eng::SceneObject>> eggIndicators;
    std::vector<eng::Ref<eng::SceneObject>> eggSkinPageViews;
    eng::Ref<eng::SceneObject> eggSkinPageContent;
    int32_t currentEggPageIndex = 0;
    eng::Ref<PageView> eggPageView;

    eng::Ref<eng::SceneObject> btnBirdOn;
    eng::Ref<eng::SceneObject> btnBirdOff;
    eng::Ref<eng::SceneObject> btnEggOn;
    eng::Ref<eng::SceneObject> btnEggOff;
    eng::Ref<eng::Button> btnBack;
    eng::Ref<eng::SceneObject> birdView;
    eng::Ref<eng::SceneObject> eggView;
    ItemType currentType = ItemType::NONE;

    eng::Ref<eng::Tween> freeDiamondSequence;
    eng::Ref<eng::Tween> randomSequence;

  private:
    // Builds one tab's pages of nine; pageCount pages of skins, from the table's start.
    static std::vector<eng::Ref<eng::SceneObject>> BuildPages(const std::vector<SkinConfig>& skins,
                                                              int32_t pageCount, ItemType type,
                                                              eng::SceneObject* content, int32_t perPage);
    void OnPageChanged(int32_t index);
    void OnEggPageChanged(int32_t index);
    void OnGetSkinCallback(const SkinConfig& skinCfg);
    void SetButtonsInteractable(bool interactable);
    void OnUpdateDiamonds(const TTEvent& e);
    void OnUpdateSkin(const TTEvent& e);
    static eng::Ref<eng::Tween> StartPulse(eng::SceneObject& node);
    static void StopPulse(eng::Ref<eng::Tween>& pulse);
    const std::vector<SkinConfig>& TableOf(ItemType type) const;

    eng::Ref<TTEventDispatcher> bus_;
};

}  // namespace game
