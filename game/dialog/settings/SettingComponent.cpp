/*
 * Makes the settings dialog under the interface canvas and handles its buttons. The dialog keeps
 * no copy of the switches: each handler reads the current value from AudioPlayer, stores the
 * opposite there and then redraws the pictures from it. The order of the click sound and the store
 * matters, since the sound is played under the old setting.
 */
#include "game/dialog/settings/SettingComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SetActive.h"
#include "engine/text/Loc.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/dialog/DialogManager.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/sharing/ShareManager.h"

namespace game {

SettingComponent* SettingComponent::CreateAndPop() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    if (!scene) return nullptr;
    // The one dialog made outside the game prefix.
    eng::SceneObject* view = eng::Instantiate(ViewPath, scene->Find(DialogManager::CanvasName));
    if (!view) return nullptr;
    SettingComponent* dialog = view->GetComponent<SettingComponent>();
    if (!dialog) {
        eng::Log::Error(std::string(ViewPath) + " has no SettingComponent");
        // The view already hangs under the canvas at this point, so it is destroyed here rather
        // than left on screen with no dialog to close it.
        scene->DestroyImmediate(view);
        return nullptr;
    }
    dialog->InitWith();
    dialog->Popup();
    return dialog;
}

void SettingComponent::InitWith() {
    RefreshAll();
    eng::SetText(lblVersion, "v" + AndroidUtils::Instance()->GetVersion());
}

// Exactly one picture of the pair is meant to show: isOn true turns the first on and the second
// off.
void SettingComponent::Refresh(const eng::Ref<eng::SceneObject>& on, const eng::Ref<eng::SceneObject>& off,
                               bool isOn) {
    eng::SetActive(on, isOn);
    eng::SetActive(off, !isOn);
}

// Reads all three switches back from AudioPlayer, so a handler must store its new value before
// calling this or the old picture stays.
void SettingComponent::RefreshAll() {
    Refresh(ndAudioOn, ndAudioOff, AudioPlayer::IsEffectOn());
    Refresh(ndMusicOn, ndMusicOff, AudioPlayer::IsMusicOn());
    Refresh(ndVibrateOn, ndVibrateOff, AudioPlayer::IsVibrateOn());
}

void SettingComponent::AudioClicked() {
    const bool on = !AudioPlayer::IsEffectOn();
    // Effects already sounding (a looping spray) stop with the switch, but not the click itself:
    // it plays under the old setting, so switching effects off still clicks and switching them
    // on is silent.
    if (!on) {
        AudioPlayer::Instance()->StopAllEffects();
    }
    PlayButtonSound();
    AudioPlayer::SetEffectOn(on);
    eng::Log::Info(std::string("SettingComponent effects:") + (on ? "on" : "off"));
    RefreshAll();
}

void SettingComponent::MusicClicked() {
    PlayButtonSound();
    const bool on = !AudioPlayer::IsMusicOn();
    AudioPlayer::SetMusicOn(on);
    AudioPlayer* audio = AudioPlayer::Instance();
    // Music is paused rather than stopped, unlike the effects above, so switching it on again can
    // resume it.
    if (on) {
        audio->ResumeMusics();
    } else {
        audio->PauseMusics();
    }
    eng::Log::Info(std::string("SettingComponent music:") + (on ? "on" : "off"));
    RefreshAll();
}

void SettingComponent::VibrateClicked() {
    PlayButtonSound();
    const bool on = !AudioPlayer::IsVibrateOn();
    AudioPlayer::SetVibrateOn(on);
    eng::Log::Info(std::string("SettingComponent vibration:") + (on ? "on" : "off"));
    RefreshAll();
}

void SettingComponent::ContactClicked() {
    PlayButtonSound();
    // The two texts are joined with nothing between them, so any space or dash has to be part of
    // the texts themselves.
    const std::string subject = eng::Loc::Text("app_name") + eng::Loc::Text("feed_back_title");
    ShareManager::Instance()->SendEmail(AppConstant::FeedBackEmail(), subject,
                                        eng::Loc::Text("feed_back_content"));
}

void SettingComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

}  // namespace game
