#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The settings dialog: the effect, music and vibration switches (each shows its on or off
// picture and takes effect at once), the app's version and a feedback mail.
class SettingComponent : public DialogComponent {
    ENG_COMPONENT("SettingComponent")
  public:
    // Without the game prefix: one settings dialog serves every app of the maker.
    static constexpr const char* ViewPath = "Prefabs/SettingView";

    eng::Ref<eng::SceneObject> ndAudioOn;
    eng::Ref<eng::SceneObject> ndAudioOff;
    eng::Ref<eng::SceneObject> ndVibrateOn;
    eng::Ref<eng::SceneObject> ndVibrateOff;
    eng::Ref<eng::SceneObject> ndMusicOn;
    eng::Ref<eng::SceneObject> ndMusicOff;
    eng::Ref<eng::Label> lblVersion;

    static void Reflect(auto& t) {
        t.Field("ndAudioOn", &SettingComponent::ndAudioOn);
        t.Field("ndAudioOff", &SettingComponent::ndAudioOff);
        t.Field("ndVibrateOn", &SettingComponent::ndVibrateOn);
        t.Field("ndVibrateOff", &SettingComponent::ndVibrateOff);
        t.Field("ndMusicOn", &SettingComponent::ndMusicOn);
        t.Field("ndMusicOff", &SettingComponent::ndMusicOff);
        t.Field("lblVersion", &SettingComponent::lblVersion);
        t.Method("AudioClicked", &SettingComponent::AudioClicked);
        t.Method("MusicClicked", &SettingComponent::MusicClicked);
        t.Method("VibrateClicked", &SettingComponent::VibrateClicked);
        t.Method("ContactClicked", &SettingComponent::ContactClicked);
        t.Method("CloseClicked", &SettingComponent::CloseClicked);
    }

    static SettingComponent* CreateAndPop();
    void InitWith();

    void AudioClicked();
    void MusicClicked();
    void VibrateClicked();
    void ContactClicked();
    void CloseClicked();

  private:
    void RefreshAll();
    static void Refresh(const eng::Ref<eng::SceneObject>& on, const eng::Ref<eng::SceneObject>& off,
                        bool isOn);
};

}  // namespace game
