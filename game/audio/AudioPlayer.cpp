/*
 * Starts sounds by giving each one a scene object of its own, and finds them again through the
 * audio name written on that object. A play call checks the stored switch, has CreateSource build
 * the object, and keeps a reference in the effect or music list. Effects leave their list through
 * the sweep in Update, while music stays until a stop call removes it. The references can go null
 * when an object is destroyed elsewhere, so each walk over a list tests them first. Switches are
 * read at the moment of a call: storing a new value does not touch sounds already started.
 */
#include "game/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioData.h"
#include "game/core/constants/AppConstant.h"
#include "game/sdk/AndroidUtils.h"

namespace game {

std::string AudioPlayer::GetAudioName(const std::string& key) {
    return AUDIO_PREFIX + key;
}

bool AudioPlayer::IsSwitchOn(const char* key) {
    return eng::Prefs::GetInt(key, 1) == 1;
}

void AudioPlayer::SetSwitch(const char* key, bool isOn) {
    eng::Prefs::SetInt(key, isOn ? 1 : 0);
}

bool AudioPlayer::IsEffectOn() {
    return IsSwitchOn(EffectOnKey);
}
bool AudioPlayer::IsMusicOn() {
    return IsSwitchOn(MusicOnKey);
}
bool AudioPlayer::IsVibrateOn() {
    return IsSwitchOn(VibrateOnKey);
}
void AudioPlayer::SetEffectOn(bool isOn) {
    SetSwitch(EffectOnKey, isOn);
}
void AudioPlayer::SetMusicOn(bool isOn) {
    SetSwitch(MusicOnKey, isOn);
}
void AudioPlayer::SetVibrateOn(bool isOn) {
    SetSwitch(VibrateOnKey, isOn);
}

bool AudioPlayer::HasAudioName(const eng::AudioSource& source, const std::string& audioName) {
    const AudioData* data = source.GetSceneObject().GetComponent<AudioData>();
    return data && data->name == audioName;
}

// Returns null when the player's own object is in no scene, and callers then record nothing. For
// key "click" the object and its AudioData are both named "Sounds/click", and the clip path is
// that name behind the game prefix.
eng::AudioSource* AudioPlayer::CreateSource(const std::string& key, eng::SceneObject* parent, bool loop,
                                            float pitch, float volume) {
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!scene) return nullptr;
    const std::string audioName = GetAudioName(key);
    eng::SceneObject* holder = scene->CreateObject(audioName, parent);
    scene->DontDestroyOnLoad(holder);
    auto* source = holder->AddComponent<eng::AudioSource>();
    source->clip = eng::Resources::Load<eng::AudioClip>(AppConstant::GamePrefix() + audioName);
    source->loop = loop;
    source->pitch = pitch;
    source->volume = volume;
    source->playOnAwake = true;
    // HasAudioName compares this component, not the object's name; without it no lookup or stop by
    // key would find the sound.
    holder->AddComponent<AudioData>()->name = audioName;
    return source;
}

void AudioPlayer::PlayEffectByKey(const std::string& effectName) {
    PlayEffectByKey(effectName, false, 1, 1);
}

void AudioPlayer::PlayEffectByKey(const std::string& effectName, bool loop, float pitch, float volume) {
    if (!IsEffectOn()) return;
    eng::AudioSource* source = CreateSource(effectName, nullptr, loop, pitch, volume);
    if (!source) return;
    effects.emplace_back(source);
    source->Play();
    // Counted only once a source exists, so a call made with effects off leaves the count
    // unchanged.
    ++effectStarts_[effectName];
}

int32_t AudioPlayer::EffectStarts(const std::string& effectName) const {
    auto it = effectStarts_.find(effectName);
    return it == effectStarts_.end() ? 0 : it->second;
}

// Walks from the newest entry and lets the first live match decide. If the second of two "click"
// effects has stopped while the first still sounds, the answer is false.
bool AudioPlayer::IsPlayingEffect(const std::string& effectName) const {
    const std::string audioName = GetAudioName(effectName);
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
        if (const eng::AudioSource* source = it->Get(); source && HasAudioName(*source, audioName)) {
            return source->IsPlaying();
        }
    }
    return false;
}

void AudioPlayer::StopEffectByKey(const std::string& effectName, bool all) {
    const std::string audioName = GetAudioName(effectName);
    for (const eng::Ref<eng::AudioSource>& ref : effects) {
        eng::AudioSource* source = ref.Get();
        if (!source || !HasAudioName(*source, audioName)) continue;
        source->Stop();
        if (!all) return;
    }
}

void AudioPlayer::StopAllEffects() {
    for (const eng::Ref<eng::AudioSource>& ref : effects) {
        if (eng::AudioSource* source = ref.Get()) source->Stop();
    }
}

void AudioPlayer::ClearAll() {
    // Appended rather than assigned, because effects forgotten by an earlier call may still be
    // waiting for their sweep.
    forgottenEffects_.insert(forgottenEffects_.end(), effects.begin(), effects.end());
    effects.clear();
}

void AudioPlayer::PlayMusicByKey(const std::string& musicName, bool loop) {
    if (!IsMusicOn()) return;
    eng::AudioSource* source = CreateSource(musicName, &GetSceneObject(), loop, 1, MusicVolume);
    if (!source) return;
    musics.emplace_back(source);
    source->Play();
}

bool AudioPlayer::IsMusicPlaying() const {
    if (!IsMusicOn()) return false;
    return std::any_of(musics.begin(), musics.end(), [](const eng::Ref<eng::AudioSource>& ref) {
        const eng::AudioSource* source = ref.Get();
        return source && source->IsPlaying();
    });
}

// Leaves the list entry in place, so the caller must erase or clear it. A null reference is
// ignored.
void AudioPlayer::DestroySource(const eng::Ref<eng::AudioSource>& ref) {
    eng::AudioSource* source = ref.Get();
    if (!source) return;
    source->Stop();
    if (eng::Scene* scene = source->GetSceneObject().GetScene()) scene->Destroy(&source->GetSceneObject());
}

// Removes every track of the key, since PlayMusicByKey does not check whether one is already
// there.
void AudioPlayer::StopMusic(const std::string& musicName) {
    const std::string audioName = GetAudioName(musicName);
    for (size_t i = musics.size(); i-- > 0;) {
        const eng::AudioSource* source = musics[i].Get();
        if (!source || !HasAudioName(*source, audioName)) continue;
        DestroySource(musics[i]);
        musics.erase(musics.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioPlayer::StopMusics() {
    for (const eng::Ref<eng::AudioSource>& ref : musics) DestroySource(ref);
    musics.clear();
}

void AudioPlayer::PauseMusics() {
    for (const eng::Ref<eng::AudioSource>& ref : musics) {
        if (eng::AudioSource* source = ref.Get()) source->Pause();
    }
}

void AudioPlayer::ResumeMusics() {
    for (const eng::Ref<eng::AudioSource>& ref : musics) {
        if (eng::AudioSource* source = ref.Get()) source->UnPause();
    }
}

void AudioPlayer::VibrateShort() {
    if (!IsVibrateOn()) return;
    AndroidUtils::Instance()->VibrateShort();
}

void AudioPlayer::VibrateLong() {
    if (!IsVibrateOn()) return;
    AndroidUtils::Instance()->VibrateLong();
}

void AudioPlayer::Vibrate(const std::string& name) {
    if (!IsVibrateOn()) return;
    AndroidUtils::Instance()->Vibrate(name);
}

// Null references are dropped along with ended sources. Going backwards keeps the indexes still to
// visit valid after an erase: with ended, playing, ended, index 2 is erased, 1 is kept, then 0 is
// erased.
void AudioPlayer::Sweep(std::vector<eng::Ref<eng::AudioSource>>& list) {
    for (size_t i = list.size(); i-- > 0;) {
        const eng::AudioSource* source = list[i].Get();
        if (source && source->IsPlaying()) continue;
        DestroySource(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Music is left out, so a paused track keeps its entry for ResumeMusics.
void AudioPlayer::Update() {
    Sweep(effects);
    Sweep(forgottenEffects_);
}

}  // namespace game
