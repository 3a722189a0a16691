#include "game/boot/GamePrepare.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "game/boot/InstallGameHooks.h"
#include "game/boot/LoadingScene.h"
#include "game/boot/ResidentAssets.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/effects/EffectMan.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/callback/NativeCallBack.h"
#include "game/services/notifications/NotificationManager.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

bool GamePrepare::Inited() {
    // The receiver lives as long as the engine run, so it marks a run that is set up; a new run
    // (a test's fresh world) starts without one.
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    return scene && scene->FindObjectOfType<NativeCallBack>(true) != nullptr;
}

void GamePrepare::PrepareRun() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    if (!scene) return;
    if (!Inited()) scene->CreateObject("GamePrepare")->AddComponent<GamePrepare>();
    LoadingScene::SetUpGame();
}

bool GamePrepare::OpenFirstScene(const std::string& sceneName, bool setUpAtOnce) {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    if (!scene) return false;
    const bool first = sceneName == FirstSceneName;
    // Before the scene is made, as the first scene does before it opens the game: its objects
    // then wake into a run that is set up (the graphics preset sizes the masks they make).
    if (!first) {
        eng::Log::Info("GamePrepare: " + sceneName + " opens first, the run is set up before it");
        PrepareRun();
    }
    if (!scene->LoadSceneNow(sceneName)) return false;
    if (first && setUpAtOnce) PrepareRun();
    return true;
}

void GamePrepare::Awake() {
    if (Inited()) return;
    live_.Reset(this);
    SetUp();
}

void GamePrepare::SetUp() {
    eng::Log::Info("GamePrepare: setting up the run");
    eng::Scene* scene = GetSceneObject().GetScene();
    scene->DontDestroyOnLoad(&GetSceneObject());
    // The atlases every screen draws from are held from their first use for the whole run.
    GetSceneObject().AddComponent<ResidentAssets>();

    eng::SceneObject* receiver = scene->CreateObject(NativeCallBack::ObjectName);
    scene->DontDestroyOnLoad(receiver);
    receiver->AddComponent<NativeCallBack>();
    eng::Log::Info(std::string("GamePrepare: ") + NativeCallBack::ObjectName + " ready");

    // Before any manager starts: the record reports to analytics through them, the rules show
    // their reward pop-ups.
    InstallGameHooks();
    AppPlayerMan::Instance()->InitData();
    AppsMan::Instance()->Init();
    // Reward icons cross a tablet's larger screen faster.
    if (AndroidUtils::Instance()->IsPad()) {
        EffectMan::Instance()->moveSpeed = EffectMan::PadMoveSpeed;
        eng::Log::Info("GamePrepare: tablet, reward icons fly faster");
    }
    // Reminders of an earlier run are not needed while the player is here.
    NotificationManager::Instance()->UnscheduleNotification();
    eng::Log::Info("GamePrepare: reminders cancelled");
}

void GamePrepare::OnApplicationPause(bool paused) {
    if (live_.Get() != this) return;
    eng::Log::Info(std::string("OnApplicationPause:") + TrueFalse(paused));
    if (paused == mPaused) return;
    mPaused = paused;
    if (paused) {
        Hide();
    } else {
        Show();
    }
}

void GamePrepare::Hide() {
    NotificationManager::Instance()->ScheduleReminders();
    TTEventDispatcher::Instance()->DispatchEvent(AppConstant::GameHide);
    AppsMan::Instance()->FlushTrackLog();
    eng::Log::Info("GamePrepare: in the background, " +
                   std::to_string(NotificationManager::ReminderDays.size()) + " reminders scheduled");
}

void GamePrepare::Show() {
    NotificationManager::Instance()->UnscheduleNotification();
    TTEventDispatcher::Instance()->DispatchEvent(AppConstant::GameShow);
    eng::Log::Info("GamePrepare: back in the foreground, reminders cancelled");
}

void GamePrepare::OnApplicationFocus(bool focused) {
    if (live_.Get() != this) return;
    eng::Log::Info(std::string("OnApplicationFocus:") + TrueFalse(focused));
}

void GamePrepare::OnApplicationQuit() {
    if (live_.Get() != this) return;
    eng::Log::Info("OnApplicationQuit");
    // A phone takes an app through the background before it ends it; a closed window or a
    // SIGTERM ends it directly, so the hide steps run here unless the app is already hidden.
    if (mPaused) return;
    mPaused = true;
    Hide();
}

}  // namespace game
