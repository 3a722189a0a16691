#include "game/audio/ScreenMusic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioPlayer.h"

namespace game {
namespace {

// The key the screen that just went was playing, waiting to be taken over or stopped. A run's
// own: the next run starts with nothing waiting.
struct LeavingMusic {
    std::string key;
};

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
    LeavingMusic* leaving = eng::RunState::Of<LeavingMusic>();
    if (leaving && leaving->key == key && HasTrack(*audio, key)) {
        leaving->key.clear();
        eng::Log::Info("ScreenMusic carries on " + key);
        return;
    }
    if (leaving && !leaving->key.empty()) {
        audio->StopMusic(leaving->key);
        leaving->key.clear();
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
    LeavingMusic* leaving =
        eng::RunState::Require<LeavingMusic>("ScreenMusic: no engine run to hand the music on in");
    if (!leaving) return;
    leaving->key = key;
    // The player outlives scenes, so the stop is its own: it runs next frame, after the next
    // screen has started and had its chance to take the track over.
    eng::Sequence& stop = eng::Tweens::Sequence(*audio);
    stop.AppendInterval(0).AppendCallback([player = eng::Ref<AudioPlayer>(audio)] {
        AudioPlayer* live = player.Get();
        LeavingMusic* waiting = eng::RunState::Of<LeavingMusic>();
        if (!live || !waiting || waiting->key.empty()) return;
        live->StopMusic(waiting->key);
        waiting->key.clear();
    });
}

}  // namespace game
