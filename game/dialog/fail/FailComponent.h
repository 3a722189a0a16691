#pragma once
#include <functional>

#include "game/dialog/BannerDialog.h"

namespace game {

// The level-failed dialog a level flow may open: restart hands back to the opener once the
// dialog has gone, home leaves for the menu. Shows the bottom banner while it is open.
class FailComponent : public BannerDialog {
    ENG_COMPONENT("FailComponent")
  public:
    using Action = std::function<void()>;
    static constexpr const char* ViewPath = "Prefabs/FailView";
    // After the scene prefix.
    static constexpr const char* HomeSceneName = "MenuScene";

    Action reviveCallback;

    static void Reflect(auto& t) {
        t.Method("RestartClicked", &FailComponent::RestartClicked);
        t.Method("HomeClicked", &FailComponent::HomeClicked);
    }

    static FailComponent* CreateAndPop(Action reviveAction);
    void Init(Action reviveAction) { reviveCallback = std::move(reviveAction); }

    void RestartClicked();
    void HomeClicked();
};

}  // namespace game
