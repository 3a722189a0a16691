#pragma once
#include "engine/scene/Component.h"
#include "game/core/constants/AppName.h"

namespace game {

// The play-other button: opens another of the maker's games, the least played of this run.
class PlayerOtherComponent : public eng::Component {
    ENG_COMPONENT("PlayerOtherComponent")
  public:
    static void Reflect(auto& t) {
        t.Field("excludeAppName", &PlayerOtherComponent::excludeAppName);
        t.Method("PlayOtherClicked", &PlayerOtherComponent::PlayOtherClicked);
    }

    void PlayOtherClicked();

    // Set on the screen that holds the button: the game it is on.
    AppName excludeAppName = AppName::None;
};

}  // namespace game
