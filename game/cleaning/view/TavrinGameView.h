#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/cleaning/glass/MaterialMan.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/stage/CleaningStage.h"
#include "game/cleaning/view/FullscreenAdHold.h"
#include "game/cleaning/view/StageRecord.h"
#include "game/core/constants/CleanStep.h"
#include "game/core/constants/GameStep.h"

namespace game {

// The game scene's view of one level: loads the level template under `ndLevel`, frames the
// mask cameras, binds the glass materials and meters, starts the level's first stage and moves
// from stage to stage, showing the stage's reading in the progress bar. After the last stage it
// records the win, tries an interstitial and opens the level-complete dialog, whose buttons
// reload the scene for the next level; a view lives for exactly one level. The stages find it
// through `instance` and report their threshold and perfect results here.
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
    // Seconds from the win to the interstitial attempt.
    static constexpr float WinAdsDelay = 0.5f;
    // Real seconds the win dialog waits at most for a shown interstitial to end.
    static constexpr float InterstitialWaitCap = 10.0f;
    // Seconds from the end of the ad (or its refusal) to the win dialog.
    static constexpr float WinDialogDelay = 0.4f;
    static constexpr const char* BannerPlacement = "bottom";
    // Seconds from a loss to the fail face of the result view.
    static constexpr float FailDialogDelay = 1.5f;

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
    eng::Ref<eng::UiImage> levelProgress;
    eng::Ref<eng::SceneObject> nextButton;
    // The skin store's button.
    eng::Ref<eng::SceneObject> btnSkin;
    // The top bar's buttons and the tap-to-start prompt, bound to their handlers when the
    // template left them unbound. The clear button is a testers' tool: it shows only with
    // AppConstant::DebugTools().
    eng::Ref<eng::SceneObject> btnBack;
    eng::Ref<eng::SceneObject> btnRefresh;
    eng::Ref<eng::SceneObject> btnSkip;
    eng::Ref<eng::SceneObject> btnSetting;
    eng::Ref<eng::SceneObject> btnClear;
    eng::Ref<eng::SceneObject> btnStart;
    eng::Ref<eng::Label> lblLevel;
    eng::Ref<eng::SceneObject> ndLevel;
    eng::Ref<eng::Label> lblPercent;
    eng::Ref<eng::SceneObject> fps;
    eng::Ref<eng::SceneObject> successEffect;
    int32_t levelId = 0;
    eng::Ref<TavrinLevelComponent> levelComp;
    // The view's pending delays; every delay of the view is a routine, so stopping one is one
    // call and all of them end with the view.
    eng::RoutineHandle nextSeq;
    eng::RoutineHandle delaySeq;
    float lastVibrateTime = 0;
    bool showedWin = false;
    // Set when the Next button is due (3 s after a threshold report), whether or not the scene
    // has a button to show.
    bool nextShown = false;
    // The stages this level plays and how each was left: the stage marks and the win's stars.
    StageRecord stageRecord;
    // The level is loaded and waits for the player: its moving parts stand still until the
    // first touch of the level itself (not of a button).
    bool waitingForTouch = false;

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
        t.Field("levelProgress", &TavrinGameView::levelProgress);
        t.Field("nextButton", &TavrinGameView::nextButton);
        t.Field("lblLevel", &TavrinGameView::lblLevel);
        t.Field("ndLevel", &TavrinGameView::ndLevel);
        t.Field("lblPercent", &TavrinGameView::lblPercent);
        t.Field("fps", &TavrinGameView::fps);
        t.Field("successEffect", &TavrinGameView::successEffect);
        t.Field("levelId", &TavrinGameView::levelId);
        t.Field("btnSkin", &TavrinGameView::btnSkin);
        t.Field("btnBack", &TavrinGameView::btnBack);
        t.Field("btnRefresh", &TavrinGameView::btnRefresh);
        t.Field("btnSkip", &TavrinGameView::btnSkip);
        t.Field("btnSetting", &TavrinGameView::btnSetting);
        t.Field("btnClear", &TavrinGameView::btnClear);
        t.Field("btnStart", &TavrinGameView::btnStart);
        t.Method("OnNextClicked", &TavrinGameView::OnNextClicked);
        t.Method("OnSkinClicked", &TavrinGameView::OnSkinClicked);
        t.Method("OnStartClicked", &TavrinGameView::OnStartClicked);
        t.Method("OnSettingClicked", &TavrinGameView::OnSettingClicked);
        t.Method("OnBackClicked", &TavrinGameView::OnBackClicked);
        t.Method("OnClearClicked", &TavrinGameView::OnClearClicked);
        t.Method("OnPauseClicked", &TavrinGameView::OnPauseClicked);
        t.Method("OnSkipClicked", &TavrinGameView::OnSkipClicked);
        t.Method("OnRefreshClicked", &TavrinGameView::OnRefreshClicked);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- stage reports
    // A stage passed its threshold; the Next button follows.
    void OnStageThreshold(CleaningStage& stage);
    // A stage is perfectly clean.
    void OnStagePerfect(CleaningStage& stage);
    // The threshold report of each stage by name. Nothing in the game calls these today: every
    // stage reports through OnStageThreshold. They show the Next button 3 s later, as a
    // threshold does; the flow tests call OnDirtyCleanCompleted and OnGlassCleanCompleted to
    // bring the button up without cleaning, and nothing calls OnCleanerCleanCompleted.
    void OnDirtyCleanCompleted() { DelayShowNext(); }
    void OnCleanerCleanCompleted() { DelayShowNext(); }
    void OnGlassCleanCompleted() { DelayShowNext(); }
    void OnPerfect();
    void PlayObstacleVibrate();

    // ---- level content
    // Moving parts run only while this holds: a stage is being played, the player has touched
    // the level and no full-screen ad covers it.
    bool IsRunning() const;
    // A full-screen ad covers the level: the stages take no strokes and the clock stands still.
    bool IsHeldByAd() const;
    // Wins at once, leaving the current stage as it is; nothing once won.
    void SwitchWin();
    // Loses the level; only while a stage is being played.
    void SwitchLose();
    // A lost level whose revive video was watched goes on where it was lost: the stage it was on,
    // with its reading as it was.
    void Revive();
    void OnCollectDiamond();

    // ---- flow
    // Loads the level `levelId` (the player's level when 0; beyond the authored levels the
    // stored random template) and starts its first stage; answers false when the level template
    // is missing.
    bool InitLevel();
    void OnNextClicked();

    // ---- the level screen's buttons (TavrinGameViewButtons.cpp)
    // Opens the skin store on the tool skins, and remembers that the player found it.
    void OnSkinClicked();
    // The player's first touch of the level: the bottom banner goes.
    void OnStartClicked();
    void OnSettingClicked();
    // Leaves for the menu (the app selection inside the family's union app).
    void OnBackClicked();
    // Testers only: erases every saved value and opens the debug panel.
    void OnClearClicked();
    void OnPauseClicked();
    // Offers the "skip" rewarded video; a watched one skips the level, a refused one resumes.
    void OnSkipClicked();
    // Plays the same level again.
    void OnRefreshClicked();
    // Whether a dialog is open over the level.
    bool HasTopUI() const;
    // Leaves the current stage for the next, or ends the level's stages after the last.
    void ClickNext();
    float GetLevelProgress() const;
    // The stage being played, if the level has it.
    CleaningStage* CurrentStage() const;
    // The bar's fill and the truncated percentage of the current stage's reading.
    void UpdateLevelProgress();

    // Runs once the last stage is left: the level is won.
    void OnLevelStagesDone();
    // Records the win, then the interstitial attempt and the win dialog follow.
    void ShowSuccessView();
    // Reloads the game scene for the level the player's counter names; once per view.
    void LeaveForNextLevel();
    // The win dialog went away without a choice: the Next button leads on.
    void OnWinDialogClosed();

  private:
    void Init();
    void InitView();
    void BindNextButton();
    // Binds the screen's buttons and shows the testers' ones only to testers.
    void BindButtons();
    void InitCamera(int32_t id);
    void StartStage(CleanStep step);
    void DelayShowNext();
    void ShowNext();
    void KillTimer(eng::RoutineHandle& timer);
    // The level is being played again: the screen lets its banner go.
    void HideBanner();
    eng::Routine DelayShowAds();
    // Starts the win dialog routine the first time it is asked; the ad's end and the wait cap
    // both ask.
    void StartShowWin();
    eng::Routine DelayShowWin();
    eng::Routine DelayShowFail();
    void ShowWinDialog();
    // The result view's payout face in place of the level-complete dialog (the remote switch):
    // the level's table payout, the skin progress, the chest room on a fifth level first passed.
    void ShowPayout();
    eng::RoutineHandle After(float seconds, std::function<void()> then);
    eng::Routine Delayed(float seconds, std::function<void()> then);

    // The level's stages by CleanStep; a level may leave any of them out.
    std::array<eng::Ref<CleaningStage>, 3> stages_;
    eng::Ref<FullscreenAdHold> adHold_;
    bool leaving_ = false;
    // The level had been passed before this win (the player's counter was already beyond it).
    bool passedBefore_ = false;
    // Numbers the skip videos asked for: only the answer to the latest one counts.
    uint32_t skipRequest_ = 0;
};

}  // namespace game
