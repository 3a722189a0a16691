#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The dialog that shows what the player just got: a picture, "+" and the amount, and an OK
// button. Its video variant (template "Prefabs/BoxView") adds a watch-a-video button whose
// successful video closes the dialog reporting true. The end callback hears whether a video was
// watched. Shows the bottom banner while it exists.
class GetItemComponent : public DialogComponent {
    ENG_COMPONENT("GetItemComponent")
  public:
    using EndAction = std::function<void(bool)>;

    static constexpr const char* ViewPath = "Prefabs/GetItemView";
    static constexpr const char* WatchAdsViewPath = "Prefabs/BoxView";
    static constexpr const char* BannerPlacement = "bottom";

    static void Reflect(auto& t) {
        t.Field("itemCount", &GetItemComponent::itemCount);
        t.Field("itemImage", &GetItemComponent::itemImage);
        t.Field("buttonText", &GetItemComponent::buttonText);
        t.Method("OkClicked", &GetItemComponent::OkClicked);
        t.Method("CloseClicked", &GetItemComponent::CloseClicked);
        t.Method("OnWatchAdsClicked", &GetItemComponent::OnWatchAdsClicked);
    }

    // sprite: a picture's resource path ("Tavrin/UI/diamond_2"); desc: "+500".
    static GetItemComponent* CreateAndPop(const std::string& sprite, const std::string& count,
                                          EndAction endAction, float spriteScale = 1.0f);
    static GetItemComponent* CreateAndPopWatchAds(const std::string& sprite, const std::string& desc,
                                                  const std::string& buttonDesc, float spriteScale,
                                                  const std::string& rewardName, EndAction endAction,
                                                  const std::string& audioName);

    void InitWith(const std::string& sprite, const std::string& desc, EndAction action, float spriteScale);
    void InitWith(const std::string& sprite, const std::string& desc, const std::string& buttonDesc,
                  float spriteScale, const std::string& name, const std::string& audioName, EndAction action);

    void OkClicked();
    void CloseClicked();
    void OnWatchAdsClicked();

    void Awake() override;
    void OnDestroy() override;

    // Set in the template.
    eng::Ref<eng::Label> itemCount;
    eng::Ref<eng::UiImage> itemImage;
    eng::Ref<eng::Label> buttonText;

    EndAction endAction;
    bool watched = false;
    std::string rewardName;

  protected:
    std::function<void()> TakeCloseAction() override;

  private:
    void ShowItem(const std::string& sprite, const std::string& desc, float spriteScale);
};

}  // namespace game
