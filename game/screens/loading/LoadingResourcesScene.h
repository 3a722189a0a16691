#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

namespace game {

// The loader shown after an app switch: starts the selected game's logic, then loads its game
// scene in the background and fills the bar with the real progress; the bar never moves back.
class LoadingResourcesScene : public eng::Component {
    ENG_COMPONENT("LoadingResourcesScene")
  public:
    static constexpr float StartDelay = 0.1f;

    // Set in the scene: the bar's fill.
    eng::Ref<eng::UiImage> progress;
    int32_t progressIndex = 1;

    static void Reflect(auto& t) {
        t.Field("progress", &LoadingResourcesScene::progress);
        t.Field("progressIndex", &LoadingResourcesScene::progressIndex);
    }

    void Start() override;
    void OnDestroy() override;

    // Fills the bar to p unless it shows more already.
    void ShowProgress(float p);
    static std::string GetStartSceneName() { return "GameScene"; }

  private:
    eng::Routine Load();
};

}  // namespace game
