#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// A short message that floats up over the screen and goes by itself: it is not on the dialog
// stack and removes itself when its animation ends.
class TipsComponent : public DialogComponent {
    ENG_COMPONENT("TipsComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/TipsView";
    static constexpr const char* NoPlaceViewPath = "Prefabs/TipsViewNoPlace";
    // The animation: a pop in, a rest to read, then a drift up while fading out.
    static constexpr float InSeconds = 0.25f;
    static constexpr float HoldSeconds = 1.3f;
    static constexpr float OutSeconds = 0.45f;
    static constexpr float Rise = 90.0f;

    eng::Ref<eng::Label> lbTips;
    std::function<void()> closeAction;

    static void Reflect(auto& t) { t.Field("lbTips", &TipsComponent::lbTips); }

    static TipsComponent* CreateAndPop(const std::string& tips);
    static TipsComponent* CreateAndPopBounce(const std::string& tips);
    static TipsComponent* CreateAndPopNoPlace(const std::string& tips);

    void InitWith(const std::string& tips);
    // On the interface root, centred on the screen, above everything there.
    void Popup();
    void PopupBounce();
    // Called when the animation ends: the view goes.
    void OnAnimEnd();

    // Seconds from opening until the view removes itself.
    static constexpr float LifeSeconds() { return InSeconds + HoldSeconds + OutSeconds; }

  private:
    void Place();
    void PlayAnimation(bool bounce);
};

}  // namespace game
