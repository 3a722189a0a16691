#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Plays the game's effects and music and asks the SDK for vibration, each gated by the player's
// switch in the preferences store. Sounds live on persistent objects of their own, so an effect
// started as a scene goes still ends naturally in the next one.
class AudioPlayer : public SceneSingleton<AudioPlayer> {
    ENG_COMPONENT("AudioPlayer")
  public:
    static void Reflect(auto& /*t*/) {}

    static constexpr const char* AUDIO_PREFIX = "Sounds/";
    static constexpr const char* EffectOnKey = "effect_on";
    static constexpr const char* MusicOnKey = "music_on";
    static constexpr const char* VibrateOnKey = "vibrate_on";
    static constexpr const char* LightVibration = "light";
    static constexpr float MusicVolume = 0.3f;

    // "Sounds/" + key: the name of a sound's object and, under the game prefix, its clip.
    static std::string GetAudioName(const std::string& key);

    // A switch is on only when stored as 1; a new player has all three on.
    static bool IsEffectOn();
    static bool IsMusicOn();
    static bool IsVibrateOn();
    static void SetEffectOn(bool isOn);
    static void SetMusicOn(bool isOn);
    static void SetVibrateOn(bool isOn);

    // ---- effects: a new source per call, never pooled
    void PlayEffectByKey(const std::string& effectName);
    void PlayEffectByKey(const std::string& effectName, bool loop, float pitch, float volume);
    // Whether the newest effect of the key plays.
    bool IsPlayingEffect(const std::string& effectName) const;
    // How many effects of the key were started since this player began: a click is seen even
    // after its short sound has ended.
    int32_t EffectStarts(const std::string& effectName) const;
    // Stops every effect of the key, or only the oldest when all is false. Stopped effects leave
    // the list in the next sweep.
    void StopEffectByKey(const std::string& effectName, bool all);
    void StopAllEffects();
    // Forgets the effects without stopping them (a view's teardown). They are still removed
    // once they end.
    void ClearAll();

    // ---- music
    void PlayMusicByKey(const std::string& musicName, bool loop);
    // False with music off, even while a track still sounds.
    bool IsMusicPlaying() const;
    void StopMusic(const std::string& musicName);
    void StopMusics();
    void PauseMusics();
    void ResumeMusics();

    // ---- vibration, each silent with vibration off
    void VibrateShort();
    void VibrateLong();
    void Vibrate(const std::string& name);

    // Sweeps the effects that have ended.
    void Update() override;

    const std::vector<eng::Ref<eng::AudioSource>>& Effects() const { return effects; }
    const std::vector<eng::Ref<eng::AudioSource>>& Musics() const { return musics; }

  private:
    static bool IsSwitchOn(const char* key);
    static void SetSwitch(const char* key, bool isOn);
    static bool HasAudioName(const eng::AudioSource& source, const std::string& audioName);

    eng::AudioSource* CreateSource(const std::string& key, eng::SceneObject* parent, bool loop, float pitch,
                                   float volume);
    // Removes the ended sources of the list, destroying their objects.
    void Sweep(std::vector<eng::Ref<eng::AudioSource>>& list);
    void DestroySource(const eng::Ref<eng::AudioSource>& source);

    std::vector<eng::Ref<eng::AudioSource>> effects;
    std::map<std::string, int32_t, std::less<>> effectStarts_;
    std::vector<eng::Ref<eng::AudioSource>> musics;
    // Effects forgotten by ClearAll: out of reach of the calls above, destroyed when they end.
    std::vector<eng::Ref<eng::AudioSource>> forgottenEffects_;
};

}  // namespace game
