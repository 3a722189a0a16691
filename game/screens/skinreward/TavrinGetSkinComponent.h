#pragma once
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/data/config/SkinConfig.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// Offers the skin the result view's progress has filled up to (the player's awaited skin) for
// one rewarded video. A watched video gives the skin, puts it on, clears the progress and shows
// the "+1" item dialog; this dialog closes once that one ends. Closing without watching gives
// nothing. The caller's close action runs after the dialog has gone, either way.
class TavrinGetSkinComponent : public DialogComponent {
    ENG_COMPONENT("TavrinGetSkinComponent")
  public:
    using Action = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/SkinUnlock";  // under the game prefix
    static constexpr const char* RewardName = "watch_get_skins";

    static void Reflect(auto& t) {
        t.Field("skin", &TavrinGetSkinComponent::skin);
        t.Method("WatchAdsClicked", &TavrinGetSkinComponent::WatchAdsClicked);
        t.Method("CloseClicked", &TavrinGetSkinComponent::CloseClicked);
    }

    // Makes the template, shows the awaited skin and puts the dialog on the stack.
    // None when the template is missing (the close action has then run already).
    static TavrinGetSkinComponent* CreateAndPop(Action closeAction);
    void Init(Action closeAction);

    void WatchAdsClicked();
    void CloseClicked();

    // Set in the template.
    eng::Ref<eng::UiImage> skin;

  private:
    // The awaited skin of the player record, looked up anew each time it is needed.
    static std::optional<SkinConfig> AwaitedSkin();
    void Award();

    // A video answer is owed: a second press must not ask for a second one.
    bool isWatching_ = false;
    // The skin has been given and the "+1" dialog is up; only its end closes this one.
    bool awarded_ = false;
};

}  // namespace game
