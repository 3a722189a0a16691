#pragma once
#include "engine/scene/Component.h"

namespace game {

// The first scene's loading screen: picks the language and the graphics preset, selects this
// game, starts the game logic and opens the game scene.
class LoadingScene : public eng::Component {
    ENG_COMPONENT("LoadingScene")
  public:
    static constexpr const char* Language = "English";

    static void Reflect(auto& t) { t.Method("OnEnterGameScene", &LoadingScene::OnEnterGameScene); }

    void Start() override;
    void OnDestroy() override;
    // Kept for the scene's button wiring; the scene opens the game by itself.
    void OnEnterGameScene() {}

    // Chooses and applies the preset for the device's memory, and logs it.
    static void SelectGraphicsPreset(int memoryMb);
};

}  // namespace game
