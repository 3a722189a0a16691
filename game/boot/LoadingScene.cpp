/*
 * Prepares the game and then leads from the first scene into the game scene. SetUpGame does the
 * shared work in a fixed order, and its done flag lives on the live GamePrepare, so it holds for
 * the run and not just for one loading screen. Start calls it and then requests the scene.
 */
#include "game/boot/LoadingScene.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/text/Loc.h"
#include "game/audio/AudioPlayer.h"
#include "game/boot/GamePrepare.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/quality/GraphicsQuality.h"
#include "game/data/logic/LogicMan.h"
#include "game/dialog/DialogManager.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/services/apps/AppsMan.h"

namespace game {

void LoadingScene::SelectGraphicsPreset(int memoryMb) {
    const GraphicsPreset preset = GraphicsPreset::ForMemory(memoryMb);
    GraphicsQuality::Instance()->Select(preset);
    // Without a registry only the size limit is skipped; the preset stays selected and is still
    // logged.
    if (auto* targets =
            eng::Services::Require<eng::RenderTargetRegistry>("LoadingScene: no render targets to size"))
        targets->SetMaxSize(preset.maskSize);
    eng::Log::Info("LoadingScene: graphics preset " + preset.Describe());
}

void LoadingScene::SetUpGame() {
    // Once per run: selecting the game again would count a second entry.
    if (GamePrepare* run = GamePrepare::Live()) {
        // With no live GamePrepare there is nowhere to keep the flag, and each call goes through
        // all the steps.
        if (run->gameSetUp) return;
        // Set before the work starts, so a call made from within one of the steps below returns at
        // once.
        run->gameSetUp = true;
    }
    eng::Loc::SetLanguage(Language);
    const int memory = Utils::TotalMemoryMb();
    eng::Log::Info("memory:" + std::to_string(memory));
    SelectGraphicsPreset(memory);
    // Once more after the preset, so nothing the preset reloads leaves another language behind.
    eng::Loc::SetLanguage(Language);
    AppsMan::Instance()->SelectApp(AppName::Tavrin);
    LogicMan::Instance()->StartGame();
    // The skin rules' rewarded-video listener, before the remote A/B groups.
    StoreMan::Instance()->Init();
    GameMan::Instance()->RegisterRemoteConfig();
}

void LoadingScene::Start() {
    // Returns at once if PrepareRun has already done the work, as when OpenFirstScene is called
    // with setUpAtOnce.
    SetUpGame();
    const std::string gameScene = AppConstant::ScenePrefix() + "GameScene";
    eng::Log::Info("LoadingScene: opening " + gameScene);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(gameScene);
}

// Runs when the loading screen goes away, so that its sounds and open dialogs are not carried into
// the next scene.
void LoadingScene::OnDestroy() {
    AudioPlayer::Instance()->ClearAll();
    DialogManager::Instance()->CloseAll();
}

}  // namespace game
