#include "game/audio/ScreenMusic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioPlayer.h"

namespace game {
namespace {

// The live player without making one: while a scene is being torn down no object may be added.
AudioPlayer* LivePlayer() {
    return AudioPlayer::Existing();
}

bool HasTrack(const AudioPlayer& audio, const std::string& key) {
    const std::string name = AudioPlayer::GetAudioName(key);
    return std::any_of(
        audio.Musics().begin(), audio.Musics().end(), [&](const eng::Ref<eng::AudioSource>& ref) {
            const eng::AudioSource* source = ref.Get();
            const AudioData* data = source ? source->GetSceneObject().GetComponent<AudioData>() : nullptr;
            return data && data->name == name;
        });
}

}  // namespace

void ScreenMusic::Start() {
    if (key.empty()) return;
    AudioPlayer* audio = AudioPlayer::Instance();
    if (leaving == key && HasTrack(*audio, key)) {
        leaving.clear();
        eng::Log::Info("ScreenMusic carries on " + key);
        return;
    }
    if (!leaving.empty()) {
        audio->StopMusic(leaving);
        leaving.clear();
    }
    if (HasTrack(*audio, key)) return;
    audio->PlayMusicByKey(key, true);
    eng::Log::Info(std::string("ScreenMusic ") +
                   (AudioPlayer::IsMusicOn() ? "plays " : "music off, silent: ") + key);
}

void ScreenMusic::OnDestroy() {
    if (key.empty()) return;
    AudioPlayer* audio = LivePlayer();
    if (!audio) return;
    leaving = key;
    // The player outlives scenes, so the stop is its own: it runs next frame, after the next
    // screen has started and had its chance to take the track over.
    eng::Sequence& stop = eng::Tweens::Sequence(*audio);
    stop.AppendInterval(0).AppendCallback([player = eng::Ref<AudioPlayer>(audio)] {
        AudioPlayer* live = player.Get();
        if (!live || leaving.empty()) return;
        live->StopMusic(leaving);
        leaving.clear();
    });
}

}  // namespace game
