#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The second-chance dialog: a rewarded video revives the player; otherwise a four-second
// countdown runs out and the dialog closes unrevived. The opener hears once, on closing,
// whether the player was revived.
class ReviveComponent : public DialogComponent {
    ENG_COMPONENT("ReviveComponent")
  public:
    using Callback = std::function<void(bool)>;
    static constexpr const char* ViewPath = "Prefabs/ReviveView";
    static constexpr const char* RewardName = "revive";
    static constexpr float CountDownSeconds = 4.0f;

    eng::Ref<eng::Label> countDownText;
    Callback reviveCallback;
    bool revived = false;
    float time = CountDownSeconds;
    bool stopped = false;

    static void Reflect(auto& t) {
        t.Field("countDownText", &ReviveComponent::countDownText);
        t.Method("ContinueClicked", &ReviveComponent::ContinueClicked);
        t.Method("CloseClicked", &ReviveComponent::CloseClicked);
    }

    static ReviveComponent* CreateAndPop(Callback reviveAction);
    void Init(Callback reviveAction) { reviveCallback = std::move(reviveAction); }

    void Start() override;
    void Update() override;

    void ContinueClicked();
    void CloseClicked();

  protected:
    std::function<void()> TakeCloseAction() override;

  private:
    void ShowCount();
};

}  // namespace game
