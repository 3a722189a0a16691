#include "game/cleaning/view/TavrinGameView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/wipe/GlassClean.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/player/PlayerMan.h"

namespace game {
namespace {

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void TavrinGameView::Start() {
    // Set first: the level's stages take their tools from the view while they are created.
    instance = this;
    if (levelId == 0) {
        if (PlayerMan* player = PlayerMan::Instance()) levelId = player->GetLevel();
    }
    Init();
}

void TavrinGameView::Init() {
    SetActive(scraper, false);
    SetActive(brush, false);
    SetActive(cleaner, false);
    SetActive(nextButton, false);
    SetActive(successEffect, false);
    if (InitLevel()) gameStep = GameStep::Start;
}

bool TavrinGameView::InitLevel() {
    const int32_t id = levelId;
    const std::string path = AppConstant::GamePrefix + LevelPathPrefix + std::to_string(id);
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
    InitCamera(id);
    switch (levelComp->startStep) {
        case 1:
            cleanStep = CleanStep::Step1;
            break;
        case 2:
            cleanStep = CleanStep::Step2;
            break;
        case 3:
            cleanStep = CleanStep::Step3;
            break;
        default:
            break;
    }
    StartStage(cleanStep);
    return true;
}

void TavrinGameView::InitCamera(int32_t id) {
    // Optional: without one the meters keep the glass their materials already name.
    auto mask =
        eng::Resources::Load<eng::Texture>(AppConstant::GamePrefix + MaskPathPrefix + std::to_string(id));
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
        switch (cleanStep) {
            case CleanStep::Step1:
                if (DirtyClean* stage = DirtyClean::Instance.Get()) return stage->StartWork();
                break;
            case CleanStep::Step2:
                if (PaintCleaner* stage = PaintCleaner::Instance.Get()) return stage->StartWork();
                break;
            case CleanStep::Step3:
                if (GlassClean* stage = GlassClean::Instance.Get()) return stage->StartWork();
                break;
        }
        eng::Log::Warning("TavrinGameView: level " + std::to_string(levelId) + " has no stage " +
                          std::to_string(s + 1) + ", skipped");
    }
    OnLevelStagesDone();
}

void TavrinGameView::Update() {
    if (stopped) return;
    if (gameStep == GameStep::Start) elpasedTime += eng::Time::DeltaTime();
}

void TavrinGameView::OnDestroy() {
    if (instance == this) instance.Reset();
}

float TavrinGameView::GetLevelProgress() const {
    switch (cleanStep) {
        case CleanStep::Step1:
            return DirtyClean::Instance ? DirtyClean::Instance->GetProgressPercent() : 0.0f;
        case CleanStep::Step2:
            return PaintCleaner::Instance ? PaintCleaner::Instance->GetProgressPercent() : 0.0f;
        case CleanStep::Step3:
            return GlassClean::Instance ? GlassClean::Instance->GetProgressPercent() : 0.0f;
    }
    return 0;
}

bool TavrinGameView::IsRunning() const {
    return gameStep != GameStep::TapToStart && gameStep != GameStep::Pause && gameStep != GameStep::End;
}

void TavrinGameView::PlayObstacleVibrate() {
    if (elpasedTime - lastVibrateTime < ObstacleVibrateInterval) return;
    lastVibrateTime = elpasedTime;
    StageSounds::VibrateLight();
}

eng::Ref<eng::Tween> TavrinGameView::After(float seconds, eng::Tween::Callback then) {
    eng::Sequence& sequence = eng::Tweens::Sequence(*this);
    sequence.AppendInterval(seconds).AppendCallback(std::move(then));
    return eng::Ref<eng::Tween>(&sequence);
}

void TavrinGameView::KillTimer(eng::Ref<eng::Tween>& timer) {
    if (eng::Tween* t = timer.Get()) t->Kill();
    timer.Reset();
}

void TavrinGameView::DelayShowNext() {
    KillTimer(delaySeq);
    delaySeq = After(NextButtonDelay, [this] { ShowNext(); });
}

void TavrinGameView::ShowNext() {
    delaySeq.Reset();
    nextShown = true;
    if (eng::SceneObject* button = nextButton.Get(); button && !button->ActiveSelf()) button->SetActive(true);
}

void TavrinGameView::OnPerfect() {
    if (gameStep != GameStep::Start) return;
    KillTimer(delaySeq);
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
    ClickNext();
}

void TavrinGameView::ClickNext() {
    if (gameStep == GameStep::Win) return;
    KillTimer(nextSeq);
    KillTimer(delaySeq);
    if (cleanStep != CleanStep::Step3) SetActive(successEffect, false);
    SetActive(nextButton, false);
    nextShown = false;
    switch (cleanStep) {
        case CleanStep::Step1:
            if (DirtyClean* stage = DirtyClean::Instance.Get()) stage->StopWork();
            StartStage(CleanStep::Step2);
            break;
        case CleanStep::Step2:
            if (PaintCleaner* stage = PaintCleaner::Instance.Get()) stage->StopWork();
            StartStage(CleanStep::Step3);
            break;
        case CleanStep::Step3:
            if (GlassClean* stage = GlassClean::Instance.Get()) stage->StopWork();
            OnLevelStagesDone();
            break;
    }
}

void TavrinGameView::OnLevelStagesDone() {
    // The reward, the interstitial and the level-complete dialog follow from here.
    gameStep = GameStep::Win;
    eng::Log::Info("TavrinGameView level won:" + std::to_string(levelId));
}

}  // namespace game
