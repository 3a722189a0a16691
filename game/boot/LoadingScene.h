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

    // The loading screen's set-up of the game, once per run: the language, the graphics preset
    // for the device's memory, this game selected for the cross-app services, the game logic
    // (the player record, then the tables), the rewarded-video listener and the remote A/B
    // groups. Start runs it before it opens the game; a run that starts elsewhere runs it through
    // GamePrepare::PrepareRun.
    static void SetUpGame();
    // Kept for the scene's button wiring; the scene opens the game by itself.
    void OnEnterGameScene() {}

    // Chooses and applies the preset for the device's memory, and logs it.
    static void SelectGraphicsPreset(int memoryMb);
};

}  // namespace game
