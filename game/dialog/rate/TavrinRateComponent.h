#pragma once
#include "game/dialog/DialogComponent.h"

namespace game {

// Asks the player for five stars. The five-star button opens the app's page in the app market
// and remembers that the player rated; the close button only closes.
class TavrinRateComponent : public DialogComponent {
    ENG_COMPONENT("TavrinRateComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/RateView";  // under the game prefix

    static void Reflect(auto& t) {
        t.Method("On5StarClicked", &TavrinRateComponent::On5StarClicked);
        t.Method("CloseClicked", &TavrinRateComponent::CloseClicked);
    }

    // None when the template cannot be made (logged).
    static TavrinRateComponent* CreateAndPop();

    void On5StarClicked();
    void CloseClicked();
};

}  // namespace game
