/*
 * Carries the player from the loading screen into the game scene. Start empties the bar and
 * launches the Load routine, which waits briefly, prepares the game's logic and rules, then polls
 * an asynchronous scene load once a frame and feeds its progress to the bar. On leaving, sounds
 * and dialogs are cleared.
 */
#include "game/screens/loading/LoadingResourcesScene.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/logic/LogicMan.h"
#include "game/dialog/DialogManager.h"
#include "game/rules/store/StoreMan.h"
#include "game/services/apps/AppsMan.h"

namespace game {

void LoadingResourcesScene::Start() {
    Utils::DoGC(false);
    if (eng::UiImage* bar = progress.Get()) bar->fillAmount = 0;
    ShowProgress(0);
    eng::StartRoutine(*this, Load());
}

void LoadingResourcesScene::ShowProgress(float p) {
    eng::UiImage* bar = progress.Get();
    // The bar's own fill serves as the memory of the highest progress: with 0.6 shown, a report of
    // 0.4 is dropped, and 1.2 would be cut to 1.
    if (!bar || p < bar->fillAmount) return;
    bar->fillAmount = std::min(p, 1.0f);
}

eng::Routine LoadingResourcesScene::Load() {
    co_await eng::Wait(StartDelay);
    if (AppsMan::Instance()->currentAppName == AppName::Tavrin) {
        LogicMan::Instance()->StartGame();
        // Back in this game, its rewarded videos are paid by its own rules again.
        StoreMan::Instance()->Init();
    }
    const std::string sceneName = AppConstant::ScenePrefix() + GetStartSceneName();
    eng::Log::Info("LoadingResourcesScene: loading " + sceneName);
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!scene) co_return;
    auto load = scene->LoadSceneAsync(sceneName);
    // The finished load replaces this scene, and this routine goes with it.
    while (!load->isDone) {
        ShowProgress(load->progress);
        co_await eng::NextFrame();
    }
    // A load that failed leaves this scene in place, so the routine is still here to log it.
    if (load->failed) eng::Log::Error("LoadingResourcesScene: " + sceneName + " could not be loaded");
}

void LoadingResourcesScene::OnDestroy() {
    AudioPlayer::Instance()->ClearAll();
    DialogManager::Instance()->CloseAll();
    Utils::DoGC(false);
}

}  // namespace game
