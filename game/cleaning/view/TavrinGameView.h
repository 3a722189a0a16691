#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/cleaning/glass/MaterialMan.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/meter/Progress.h"
#include "game/core/constants/CleanStep.h"
#include "game/core/constants/GameStep.h"

namespace game {

// The game scene's view of one level: loads the level template under `ndLevel`, frames the
// mask cameras, binds the glass materials and meters, starts the level's first stage and moves
// from stage to stage. The stages find it through `instance` and report their threshold and
// perfect results here.
class TavrinGameView : public eng::Component {
    ENG_COMPONENT("TavrinGameView")
  public:
    static constexpr const char* LevelPathPrefix = "Prefabs/Levels/Level ";  // under the game prefix
    static constexpr const char* MaskPathPrefix = "Textures/mask_";
    // Seconds from a stage's threshold report to the Next button.
    static constexpr float NextButtonDelay = 3.0f;
    // Seconds from a perfect stage to leaving it, by CleanStep.
    static constexpr std::array<float, 3> PerfectAdvanceDelays = {1.8f, 2.0f, 3.0f};
    // Seconds from a perfect wipe to the fireworks.
    static constexpr float FireworksDelay = 1.5f;
    static constexpr float ObstacleVibrateInterval = 0.1f;

    static inline eng::Ref<TavrinGameView> instance;

    GameStep gameStep = GameStep::TapToStart;
    CleanStep cleanStep = CleanStep::Step1;
    bool stopped = false;
    float elpasedTime = 0;
    eng::Ref<MaterialMan> manager;
    eng::Ref<Progress> glassProgress;
    eng::Ref<Progress> cleanerProgress;
    eng::Ref<eng::Camera> glassCamera;
    eng::Ref<eng::Camera> cleanerCamera;
    eng::Ref<eng::SceneObject> cleaner;
    eng::Ref<eng::SceneObject> brush;
    eng::Ref<eng::SceneObject> brushMask;
    eng::Ref<eng::SceneObject> scraper;
    eng::Ref<eng::SceneObject> nextButton;
    eng::Ref<eng::SceneObject> ndLevel;
    eng::Ref<eng::SceneObject> successEffect;
    int32_t levelId = 0;
    eng::Ref<TavrinLevelComponent> levelComp;
    eng::Ref<eng::Tween> nextSeq;
    eng::Ref<eng::Tween> delaySeq;
    float lastVibrateTime = 0;
    // Set when the Next button is due (3 s after a threshold report), whether or not the scene
    // has a button to show.
    bool nextShown = false;

    static void Reflect(auto& t) {
        t.Field("manager", &TavrinGameView::manager);
        t.Field("glassProgress", &TavrinGameView::glassProgress);
        t.Field("cleanerProgress", &TavrinGameView::cleanerProgress);
        t.Field("glassCamera", &TavrinGameView::glassCamera);
        t.Field("cleanerCamera", &TavrinGameView::cleanerCamera);
        t.Field("cleaner", &TavrinGameView::cleaner);
        t.Field("brush", &TavrinGameView::brush);
        t.Field("brushMask", &TavrinGameView::brushMask);
        t.Field("scraper", &TavrinGameView::scraper);
        t.Field("nextButton", &TavrinGameView::nextButton);
        t.Field("ndLevel", &TavrinGameView::ndLevel);
        t.Field("successEffect", &TavrinGameView::successEffect);
        t.Field("levelId", &TavrinGameView::levelId);
        t.Method("OnNextClicked", &TavrinGameView::OnNextClicked);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- stage reports
    void OnDirtyCleanCompleted() { DelayShowNext(); }
    void OnCleanerCleanCompleted() { DelayShowNext(); }
    void OnGlassCleanCompleted() { DelayShowNext(); }
    void OnPerfect();
    void PlayObstacleVibrate();
    bool IsRunning() const;

    // ---- flow
    // Loads the level `levelId` (the player's level when 0) and starts its first stage; answers
    // false when the level template is missing.
    bool InitLevel();
    void OnNextClicked();
    // Leaves the current stage for the next, or ends the level's stages after the last.
    void ClickNext();
    float GetLevelProgress() const;

    // Runs once the last stage is left; the win itself (reward, ads, dialog) hangs off here.
    void OnLevelStagesDone();

  private:
    void Init();
    void InitCamera(int32_t id);
    void StartStage(CleanStep step);
    void DelayShowNext();
    void ShowNext();
    void KillTimer(eng::Ref<eng::Tween>& timer);
    eng::Ref<eng::Tween> After(float seconds, eng::Tween::Callback then);
};

}  // namespace game
