#include "game/cleaning/view/TavrinGameView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SetActive.h"
#include "engine/text/Loc.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/hint/DirtHint.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogManager.h"
#include "game/rules/GameMan.h"
#include "game/rules/levels/LevelPayout.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/ads/AdsManager.h"

namespace game {
namespace {

using eng::SetActive;

// The screen keeps it until the first touch, and again on its win and fail: a reward dialog
// closing over it gives it back.
void ShowBanner(TavrinGameView& view) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->KeepBannerForScreen(TavrinGameView::BannerPlacement, view);
}

// A reading as the log shows it: the meter's own steps of 1/255.
std::string ReadingText(float reading) {
    return std::to_string(static_cast<int>(std::lround(reading * 255.0f))) + "/255";
}

void ReloadGameScene() {
    if (GameMan* rules = GameMan::Instance()) rules->CheckAndEnterGameScene();
}

}  // namespace

void TavrinGameView::Start() {
    // Set first: the level's stages take their tools from the view while they are created.
    instance = this;
    if (levelId == 0) {
        if (PlayerMan* player = PlayerMan::Instance()) levelId = player->GetLevel();
    }
    Init();
    ShowBanner(*this);
    if (!GetSceneObject().GetComponent<DirtHint>()) GetSceneObject().AddComponent<DirtHint>();
    adHold_ = GetSceneObject().GetComponent<FullscreenAdHold>();
    if (!adHold_) adHold_ = GetSceneObject().AddComponent<FullscreenAdHold>();
}

void TavrinGameView::Init() {
    SetActive(scraper, false);
    SetActive(brush, false);
    SetActive(cleaner, false);
    BindNextButton();
    BindButtons();
    const bool loaded = InitLevel();
    InitView();
    if (loaded && gameStep != GameStep::Win) gameStep = GameStep::Start;
    waitingForTouch = loaded;
}

void TavrinGameView::InitView() {
    if (eng::Label* title = lblLevel.Get()) title->text = eng::Loc::Format("level_num_title", levelId);
    SetActive(fps, false);
    SetActive(successEffect, false);
    SetActive(nextButton, false);
    UpdateLevelProgress();
}

void TavrinGameView::BindNextButton() {
    // A button bound by its template already reaches OnNextClicked; binding it again would
    // leave two stages per press.
    eng::SceneObject* object = nextButton.Get();
    eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr;
    if (!button || !button->onClick.bindings.empty()) return;
    const eng::Ref<TavrinGameView> self(this);
    button->onClick.AddListener([self] {
        if (TavrinGameView* view = self.Get()) view->OnNextClicked();
    });
}

bool TavrinGameView::InitLevel() {
    int32_t id = levelId;
    // Beyond the authored levels an authored template is shown again; the title keeps the
    // player's own number. Without a level table nothing is known to be beyond.
    ConfigMan* config = ConfigMan::Instance();
    if (config && !config->levelConfigs.empty() && id > config->GetMaxLevel()) {
        if (GameMan* rules = GameMan::Instance()) id = rules->GetCurrentRandomLevel();
    }
    const std::string path = AppConstant::GamePrefix() + LevelPathPrefix + std::to_string(id);
    eng::Log::Info("currentLevel:" + std::to_string(id));
    eng::Log::Info("level path:" + path);
    eng::SceneObject* level = eng::Instantiate(path);
    if (!level) {
        eng::Log::Error("TavrinGameView: level " + std::to_string(id) +
                        " has no template, it cannot be played");
        return false;
    }
    eng::Transform& t = level->GetTransform();
    t.SetPosition(glm::vec3(0));
    t.SetRotation(glm::quat(1, 0, 0, 0));
    if (eng::SceneObject* parent = ndLevel.Get()) level->SetParent(parent, true);
    t.SetLocalScale(glm::vec3(1));
    levelComp = level->GetComponentInChildren<TavrinLevelComponent>(true);
    if (!levelComp) {
        eng::Log::Error("TavrinGameView: " + path + " has no TavrinLevelComponent");
        return false;
    }
    for (CleaningStage* stage : level->GetComponentsInChildren<CleaningStage>(true))
        stages_[static_cast<size_t>(stage->Step())] = stage;
    InitCamera(id);
    // Any other value keeps the stage the view has.
    if (levelComp->startStep >= 1 && levelComp->startStep <= static_cast<int>(stages_.size()))
        cleanStep = static_cast<CleanStep>(levelComp->startStep - 1);
    // The stages before the level's first are not played here.
    for (size_t i = 0; i < stages_.size(); ++i)
        stageRecord.present[i] = stages_[i] && i >= StageRecord::Index(cleanStep);
    StartStage(cleanStep);
    return true;
}

void TavrinGameView::InitCamera(int32_t id) {
    // Optional: without one the meters keep the glass their materials already name.
    auto mask =
        eng::Resources::Load<eng::Texture>(AppConstant::GamePrefix() + MaskPathPrefix + std::to_string(id));
    if (mask) {
        if (Progress* meter = glassProgress.Get()) meter->SetSourceTexture(mask);
        if (Progress* meter = cleanerProgress.Get()) meter->SetSourceTexture(mask);
    }
    levelComp->InitCamera();
    if (MaterialMan* materials = manager.Get()) materials->Init();
    for (eng::Camera* camera : {glassCamera.Get(), cleanerCamera.Get()}) {
        if (!camera) continue;
        camera->GetSceneObject().SetActive(true);
        camera->SetEnabled(true);
    }
}

void TavrinGameView::StartStage(CleanStep step) {
    // A level may leave a stage out; the flow then moves on to the next one it has.
    for (int s = static_cast<int>(step); s <= static_cast<int>(CleanStep::Step3); ++s) {
        cleanStep = static_cast<CleanStep>(s);
        gameStep = GameStep::Start;
        if (CleaningStage* stage = CurrentStage()) return stage->StartWork();
        eng::Log::Warning("TavrinGameView: level " + std::to_string(levelId) + " has no stage " +
                          std::to_string(s + 1) + ", skipped");
    }
    OnLevelStagesDone();
}

void TavrinGameView::Update() {
    const eng::Input* input = eng::Services::Get<eng::Input>();
    if (waitingForTouch && input && input->AnyBegan()) {
        waitingForTouch = false;
        eng::Log::Info("TavrinGameView level " + std::to_string(levelId) +
                       " started by the player's first touch");
    }
    if (stopped) return;
    if (gameStep == GameStep::Start) {
        elpasedTime += eng::Time::DeltaTime();
        UpdateLevelProgress();
    } else if (gameStep == GameStep::StageWin) {
        UpdateLevelProgress();
    }
}

void TavrinGameView::OnDestroy() {
    if (instance == this) instance.Reset();
    leaving_ = true;  // a dialog closed by the teardown must not start anything
    // Nor bring the banner back for a screen that is going.
    if (AdsManager* ads = AdsManager::Existing()) ads->ReleaseBannerForScreen(BannerPlacement, *this);
    // Existing, not Instance: while the scene is torn down no object may be added.
    if (AudioPlayer* audio = AudioPlayer::Existing()) audio->ClearAll();
    // The dialogs hang under this scene's interface; none may outlive it on the stack.
    if (DialogManager* dialogs = DialogManager::Existing()) dialogs->CloseAll();
    Utils::DoGC(false);
}

void TavrinGameView::UpdateLevelProgress() {
    const float reading = GetLevelProgress();
    if (eng::UiImage* bar = levelProgress.Get()) bar->fillAmount = reading;
    if (eng::Label* percent = lblPercent.Get()) {
        // Truncated: a pane that is not quite clean never reads 100.
        percent->text = std::to_string(static_cast<int>(reading * 100.0f)) + "%";
    }
}

float TavrinGameView::GetLevelProgress() const {
    const CleaningStage* stage = CurrentStage();
    return stage ? stage->GetProgressPercent() : 0.0f;
}

CleaningStage* TavrinGameView::CurrentStage() const {
    return stages_[static_cast<size_t>(cleanStep)].Get();
}

bool TavrinGameView::IsRunning() const {
    if (waitingForTouch || IsHeldByAd()) return false;
    return gameStep != GameStep::TapToStart && gameStep != GameStep::Pause && gameStep != GameStep::End;
}

bool TavrinGameView::IsHeldByAd() const {
    const FullscreenAdHold* hold = adHold_.Get();
    return hold && hold->IsHolding();
}

void TavrinGameView::SwitchWin() {
    if (gameStep != GameStep::Win) ShowSuccessView();
}

void TavrinGameView::SwitchLose() {
    if (gameStep != GameStep::Start) return;
    StageSounds::VibrateShort();
    gameStep = GameStep::End;
    eng::Log::Info("TavrinGameView level lost:" + std::to_string(levelId));
    eng::StartRoutine(*this, DelayShowFail());
}

eng::Routine TavrinGameView::DelayShowFail() {
    gameStep = GameStep::End;
    co_await eng::Wait(FailDialogDelay);
    ShowBanner(*this);
    // The level was not advanced: a restart from here plays it again. A watched revive plays on.
    const eng::Ref<TavrinGameView> self(this);
    TavrinResultComponent::CreateAndPop(
        false, levelId, 0, 0, 0, false, false,
        [self](bool revived) {
            TavrinGameView* view = self.Get();
            if (view && revived) view->Revive();
        },
        [] { ReloadGameScene(); });
}

void TavrinGameView::Revive() {
    if (gameStep != GameStep::End || leaving_) return;
    gameStep = GameStep::Start;
    HideBanner();
    UpdateLevelProgress();
    eng::Log::Info("TavrinGameView level revived:" + std::to_string(levelId) +
                   " step:" + eng::EnumName(cleanStep) + " reading:" + ReadingText(GetLevelProgress()));
    // A stage that came clean while the level stood lost reported it to no one: it moves on now.
    if (CleaningStage* stage = CurrentStage(); stage && stage->stopCheck) OnPerfect();
}

void TavrinGameView::OnCollectDiamond() {
    StageSounds::VibrateShort();
}

void TavrinGameView::PlayObstacleVibrate() {
    if (elpasedTime - lastVibrateTime < ObstacleVibrateInterval) return;
    lastVibrateTime = elpasedTime;
    StageSounds::VibrateLight();
}

eng::RoutineHandle TavrinGameView::After(float seconds, std::function<void()> then) {
    return eng::StartRoutine(*this, Delayed(seconds, std::move(then)));
}

eng::Routine TavrinGameView::Delayed(float seconds, std::function<void()> then) {
    co_await eng::Wait(seconds);
    then();
}

void TavrinGameView::KillTimer(eng::RoutineHandle& timer) {
    eng::StopRoutine(timer);
    timer = {};
}

void TavrinGameView::DelayShowNext() {
    KillTimer(delaySeq);
    delaySeq = After(NextButtonDelay, [this] { ShowNext(); });
}

void TavrinGameView::ShowNext() {
    delaySeq = {};
    nextShown = true;
    if (eng::SceneObject* button = nextButton.Get(); button && !button->ActiveSelf()) button->SetActive(true);
}

void TavrinGameView::OnStageThreshold(CleaningStage& stage) {
    // A stage that is not being played has nothing to offer Next for.
    if (&stage == CurrentStage()) DelayShowNext();
}

void TavrinGameView::OnStagePerfect(CleaningStage& stage) {
    if (&stage == CurrentStage()) OnPerfect();
}

void TavrinGameView::OnPerfect() {
    if (gameStep != GameStep::Start) return;
    KillTimer(delaySeq);
    UpdateLevelProgress();
    gameStep = GameStep::StageWin;
    if (cleanStep == CleanStep::Step3) {
        After(FireworksDelay, [this] {
            SetActive(successEffect, true);
            StageSounds::Play("firework");
            StageSounds::VibrateShort();
        });
    } else {
        StageSounds::VibrateShort();
    }
    nextSeq = After(PerfectAdvanceDelays[static_cast<size_t>(cleanStep)], [this] { ClickNext(); });
}

void TavrinGameView::OnNextClicked() {
    StageSounds::Play("button");
    // After the win the button is how a player who closed the win dialog goes on.
    if (gameStep == GameStep::Win) return LeaveForNextLevel();
    ClickNext();
}

void TavrinGameView::LeaveForNextLevel() {
    if (leaving_) return;
    leaving_ = true;
    ReloadGameScene();
}

void TavrinGameView::OnWinDialogClosed() {
    if (leaving_) return;
    // The won pane stays on screen with the Next button; without one the next level starts.
    if (!nextButton) return LeaveForNextLevel();
    eng::Log::Info("TavrinGameView win dialog closed, Next leads on");
    ShowNext();
}

void TavrinGameView::ClickNext() {
    if (gameStep == GameStep::Win) return;
    KillTimer(nextSeq);
    KillTimer(delaySeq);
    if (cleanStep != CleanStep::Step3) SetActive(successEffect, false);
    SetActive(nextButton, false);
    nextShown = false;
    // A perfect stage waits in StageWin for this advance; any other was left by Next.
    eng::Log::Info("TavrinGameView stage done level:" + std::to_string(levelId) + " step:" +
                   eng::EnumName(cleanStep) + (gameStep == GameStep::StageWin ? " perfect" : " next") +
                   " reading:" + ReadingText(GetLevelProgress()));
    stageRecord.perfect[StageRecord::Index(cleanStep)] = gameStep == GameStep::StageWin;
    if (CleaningStage* stage = CurrentStage()) stage->StopWork();
    if (cleanStep == CleanStep::Step3) {
        OnLevelStagesDone();
    } else {
        StartStage(static_cast<CleanStep>(static_cast<int>(cleanStep) + 1));
    }
}

void TavrinGameView::OnLevelStagesDone() {
    ShowSuccessView();
}

void TavrinGameView::ShowSuccessView() {
    gameStep = GameStep::Win;
    eng::Log::Info("TavrinGameView level won:" + std::to_string(levelId));
    if (PlayerMan* player = PlayerMan::Instance()) passedBefore_ = levelId < player->GetLevel();
    if (GameMan* rules = GameMan::Instance()) rules->OnGameWin();
    StageSounds::VibrateShort();
    eng::StartRoutine(*this, DelayShowAds());
}

eng::Routine TavrinGameView::DelayShowAds() {
    co_await eng::Wait(WinAdsDelay);
    showedWin = false;
    const eng::Ref<TavrinGameView> self(this);
    AdsManager* ads = AdsManager::Instance();
    const bool showing = ads && ads->ShowInterstitial(AdsPlace::Pass, [self] {
        if (TavrinGameView* view = self.Get()) view->StartShowWin();
    });
    if (!showing) {
        StartShowWin();
        co_return;
    }
    // Real time: an ad on screen holds the game clock, and the cap is what the player waits.
    co_await eng::WaitRealtime(InterstitialWaitCap);
    // An ad that never reports its end must not hold the win dialog with the level.
    if (!showedWin) {
        if (FullscreenAdHold* hold = adHold_.Get()) hold->LetGo();
    }
    StartShowWin();
}

void TavrinGameView::StartShowWin() {
    if (showedWin) return;
    showedWin = true;
    eng::StartRoutine(*this, DelayShowWin());
}

eng::Routine TavrinGameView::DelayShowWin() {
    co_await eng::Wait(WinDialogDelay);
    ShowWinDialog();
}

void TavrinGameView::ShowWinDialog() {
    StageSounds::Play("level_win");
    StageSounds::VibrateShort();
    ShowBanner(*this);
    if (GameMan* rules = GameMan::Instance(); rules && rules->PaysOnWin()) return ShowPayout();
    const eng::Ref<TavrinGameView> self(this);
    // Both start the level the player's counter now names.
    auto leave = [self] {
        if (TavrinGameView* view = self.Get()) view->LeaveForNextLevel();
    };
    WipeResultComponent* dialog = WipeResultComponent::CreateAndPop(true, levelId, leave, leave);
    const int32_t stars = stageRecord.Stars();
    eng::Log::Info("TavrinGameView level " + std::to_string(levelId) + " stars:" + std::to_string(stars) +
                   " (" + std::to_string(stageRecord.PerfectCount()) + " of " +
                   std::to_string(stageRecord.StageCount()) + " stages spotless)");
    if (dialog) {
        dialog->ShowStars(stars);
        dialog->SetCloseAction([self] {
            if (TavrinGameView* view = self.Get()) view->OnWinDialogClosed();
        });
    }
}

void TavrinGameView::ShowPayout() {
    const LevelPayout payout = LevelPayout::For(levelId);
    eng::Log::Info("TavrinGameView win pays out level:" + std::to_string(levelId) +
                   " reward:" + std::to_string(payout.reward) + " multi:" +
                   TavrinResultComponent::MultiText(payout.multi) + (passedBefore_ ? " passed before" : ""));
    const eng::Ref<TavrinGameView> self(this);
    // The chain ends in the next level; closed some other way, the won pane's Next leads on.
    TavrinResultComponent* view = TavrinResultComponent::CreateAndPop(
        true, levelId, payout.reward, payout.multi, payout.skinPercent, passedBefore_, false,
        [self](bool) {
            if (TavrinGameView* live = self.Get()) live->OnWinDialogClosed();
        },
        [self] {
            if (TavrinGameView* live = self.Get()) live->LeaveForNextLevel();
        });
    if (!view) OnWinDialogClosed();
}

}  // namespace game
