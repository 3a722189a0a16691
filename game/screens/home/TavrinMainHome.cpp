/*
 * Drives the home screen: it claims the bottom banner, shows the saved level and diamonds, starts
 * two endless animations and answers three buttons. The banner is kept in Start and given back in
 * OnDestroy under the same placement and owner, so the two calls must stay paired. The store is
 * reached through a hook and the clear through a dialog, whose answer may come when this screen is
 * gone.
 */
#include "game/screens/home/TavrinMainHome.h"

#include "game/core/utils/NumberText.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/Utils.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/data/reset/ClearPlayerPreb.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"

namespace game {
namespace {

void PlayButton() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
}

}  // namespace

void TavrinMainHome::Start() {
    if (AndroidUtils::Instance()->IsPad()) {
        if (eng::SceneObject* background = bg.Get())
            background->GetTransform().SetLocalScale(glm::vec3(PadBackgroundScale));
    }
    AdsManager::Instance()->KeepBannerForScreen(BannerPlacement, *this);
    ShowRecord();
    Animate();
}

void TavrinMainHome::OnDestroy() {
    // Let go first: the dialogs closed below must not bring the banner back.
    AdsManager* ads = AdsManager::Instance();
    ads->ReleaseBannerForScreen(BannerPlacement, *this);
    ads->RemoveBannerAd(BannerPlacement);
    AudioPlayer::Instance()->ClearAll();
    DialogManager::Instance()->CloseAll();
}

void TavrinMainHome::ShowRecord() {
    PlayerMan* player = PlayerMan::Instance();
    // The record is initialised before it is read, and again on each call, so the labels can be
    // refreshed after a clear.
    player->InitData();
    eng::SetText(lblLevel, "Level " + std::to_string(player->GetLevel()));
    eng::SetText(lblDiamonds, NumberText::GetCommaNum(player->GetDiamonds(), true));
}

void TavrinMainHome::Animate() {
    if (eng::SceneObject* start = btnStart.Get()) {
        // Yoyo plays the scale there and back, 0.7 seconds each way, so a full beat takes 1.4
        // seconds.
        eng::Tweens::Scale(start->GetTransform(), {StartPulseScale, StartPulseScale, 1.0f}, StartPulseSeconds)
            .SetEase(eng::Ease::InOutSine)
            .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Yoyo);
    }
    if (eng::SceneObject* beams = rays.Get()) {
        // A turn of 360 degrees ends where it began, so the restarting loop shows no jump: 40
        // seconds a turn is 9 degrees a second. FastBeyond360 is needed because the shortest way
        // to -360 would be no turn at all.
        eng::Tweens::LocalRotate(beams->GetTransform(), {0, 0, -360}, RaysTurnSeconds,
                                 eng::RotateMode::FastBeyond360)
            .SetEase(eng::Ease::Linear)
            .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Restart);
    }
}

void TavrinMainHome::StartClicked() {
    PlayButton();
    const std::string scene = AppConstant::ScenePrefix() + "GameScene";
    eng::Log::Info("TavrinMainHome: start, opening " + scene);
    if (eng::Scene* live = GetSceneObject().GetScene()) live->LoadScene(scene);
}

void TavrinMainHome::SkinClicked() {
    PlayButton();
    const std::function<void()>& openStore = GameHooks::Current().openStore;
    if (!openStore) {
        eng::Log::Warning("TavrinMainHome: the skin store is not part of this build yet");
        return;
    }
    openStore();
}

void TavrinMainHome::ClearClicked() {
    PlayButton();
    // The dialog holds a weak handle: if the screen has gone by the time of the answer, the data
    // is still cleared and just the refresh of the labels is skipped.
    eng::Ref<TavrinMainHome> self(this);
    TavrinConfirmComponent::CreateAndPop(
        "Clear all data?", "Your levels, diamonds and skins will be gone for good.", "Clear", [self] {
            if (!ClearPlayerPreb::ClearAll()) return;
            if (TavrinMainHome* home = self.Get()) home->ShowRecord();
        });
}

}  // namespace game
