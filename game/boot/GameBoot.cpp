/*
 * Sets up the services a run shares, once, and then enters the game scene. The native callback
 * receiver doubles as the marker of a finished set-up: it is created first and survives scene
 * loads, so a later call finds it and returns early. Services that are not available are skipped.
 */
#include "game/boot/GameBoot.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/boot/ResidentAtlases.h"
#include "game/core/constants/AppConstant.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/RewardDialogs.h"
#include "game/effects/EffectMan.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/callback/NativeCallBack.h"
#include "game/services/sdk/AndroidUtils.h"

namespace game {
namespace {

// The record reaches analytics and the sound effects through hooks, since those layers read
// the record themselves.
PlayerHooks MakePlayerHooks() {
    PlayerHooks hooks;
    // The hooks look their service up on each call instead of capturing it, so a call made while
    // the service is absent is dropped rather than reaching a stale pointer.
    hooks.trackEvent = [](const std::string& name, const PlayerHooks::EventParams& parameters,
                          bool ignorePrefix) {
        if (AnalyseManager* analytics = AnalyseManager::Instance())
            analytics->TrackEvent(name, parameters, ignorePrefix);
    };
    hooks.playEffectByKey = [](const std::string& key, bool loop, float pitch, float volume) {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayEffectByKey(key, loop, pitch, volume);
    };
    hooks.vibrateShort = [] {
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->VibrateShort();
    };
    return hooks;
}

}  // namespace

bool GameBoot::IsPrepared() {
    // The receiver lives as long as the run, so it marks a run that is set up; a new engine run
    // (a test's fresh world) starts without one.
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    return scene && scene->FindObjectOfType<NativeCallBack>(true) != nullptr;
}

void GameBoot::PrepareRun() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    if (!scene || IsPrepared()) return;
    // From the moment the component is added, IsPrepared answers true, so the steps below are not
    // repeated by a later call, even where one of them was skipped.
    eng::SceneObject* receiver = scene->CreateObject(NativeCallBack::ObjectName);
    scene->DontDestroyOnLoad(receiver);
    receiver->AddComponent<NativeCallBack>();
    receiver->AddComponent<ResidentAtlases>();

    if (AdsManager* ads = AdsManager::Instance()) ads->Init(AppConstant::DefaultAdsInterval);
    if (AppsMan* apps = AppsMan::Instance()) apps->SelectApp(AppName::Tavrin);
    InstallRewardDialogs();
    // Reward icons cross a tablet's larger screen faster.
    if (AndroidUtils* sdk = AndroidUtils::Instance(); sdk && sdk->IsPad())
        EffectMan::Instance()->moveSpeed = EffectMan::PadMoveSpeed;
    // The hooks go in before InitData, so they are already in place while the record is being set
    // up.
    PlayerMan::SetHooks(MakePlayerHooks());
    PlayerMan* player = PlayerMan::Instance();
    if (player) player->InitData();
    if (ConfigMan* config = ConfigMan::Instance()) config->Reload();
    if (StoreMan* store = StoreMan::Instance()) store->Init();
    if (GameMan* rules = GameMan::Instance()) rules->RegisterRemoteConfig();
    // Level 0 in this line means that there was no player record.
    eng::Log::Info("GameBoot: run prepared at level " + std::to_string(player ? player->GetLevel() : 0));
}

void GameBoot::Start() {
    PrepareRun();
    // Runs on every visit of the scene, also when PrepareRun had nothing left to do.
    if (GameMan* rules = GameMan::Instance()) rules->CheckAndEnterGameScene();
}

}  // namespace game
