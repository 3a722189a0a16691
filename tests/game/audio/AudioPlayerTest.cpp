/*
 * Checks the game's audio player against a real scene: its stored switches, its effects, its music
 * and the vibration calls it passes to the SDK. The fixture puts preferences, sounds and a
 * scripted SDK in place before it asks for the player. Tests then play or stop sounds by key and
 * look at the player's lists at once, but step the scene before they expect ended effects to leave
 * the list or objects to be destroyed. Weak references taken before a step tell whether an object
 * survived it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioPlayer.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/GameSoundsRig.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"

using game::AudioPlayer;
using plat::SdkCall;

namespace {

// A standalone scene with the game's sounds, a fresh preferences store and the scripted SDK.
class AudioPlayerTest : public ::testing::Test {
  protected:
    // Preferences are opened in memory before the rig is built, and the player is fetched last,
    // once the rig has opened. A failed assertion here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        eng::Time::Reset();
        prefs.Make().OpenInMemory();
        sounds = std::make_unique<test::GameSoundsRig>(scene);
        ASSERT_TRUE(sounds->IsOpen());
        game::AndroidUtils::SetSdk(sdk);
        audio = AudioPlayer::Instance();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        game::AndroidUtils::SetSdk(nullptr);
        // The rig was built on the scene, so it goes while the scene is still there.
        sounds.reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(0);
    }
    // Root objects of the scene with the name (effects are roots of their own).
    int RootsNamed(const std::string& name) const {
        int count = 0;
        // Each comparison adds 0 or 1; a root already marked for destruction is left out although
        // the scene still lists it.
        for (const auto& root : scene.Roots()) count += root->Name() == name && !root->IsBeingDestroyed();
        return count;
    }
    eng::AudioSource& Effect(size_t i) const { return *audio->Effects().at(i).Get(); }

    // Members are destroyed in reverse order, so each service scope, declared after the object it
    // refers to, ends before that object does.
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    test::InstalledService<eng::Preferences> prefs;
    std::unique_ptr<test::GameSoundsRig> sounds;
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    AudioPlayer* audio = nullptr;
};

TEST_F(AudioPlayerTest, SwitchesAreOnOnlyWhenStoredAsOne) {
    struct Switch {
        const char* key;
        std::function<bool()> isOn;
        std::function<void(bool)> set;
    };
    const Switch switches[] = {
        {"effect_on", AudioPlayer::IsEffectOn, AudioPlayer::SetEffectOn},
        {"music_on", AudioPlayer::IsMusicOn, AudioPlayer::SetMusicOn},
        {"vibrate_on", AudioPlayer::IsVibrateOn, AudioPlayer::SetVibrateOn},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(s.isOn()) << "a new player has every switch on";
        // Only the first pair spells out its type; the others take theirs from it. The 2 and -1
        // cases show that the value is compared with 1, not merely tested for being non-zero.
        for (const auto& [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
            eng::Prefs::SetInt(s.key, stored);
            EXPECT_EQ(s.isOn(), on) << stored;
        }
        s.set(true);
        EXPECT_EQ(eng::Prefs::GetInt(s.key), 1);
        s.set(false);
        EXPECT_EQ(eng::Prefs::GetInt(s.key), 0);
        EXPECT_FALSE(s.isOn());
    }
}

TEST_F(AudioPlayerTest, EffectsOffCreateNothing) {
    eng::Prefs::SetInt("effect_on", 0);
    // Counted after the player and rig are in place, so any further root could only come from the
    // two plays below.
    const size_t rootsBefore = scene.Roots().size();
    audio->PlayEffectByKey("button");
    audio->PlayEffectByKey("Spray1", true, 1, 1);
    EXPECT_EQ(scene.Roots().size(), rootsBefore);
    EXPECT_TRUE(audio->Effects().empty());
    EXPECT_EQ(sounds->Device().VoiceCount(), 0u);
}

TEST_F(AudioPlayerTest, AnEffectGetsItsOwnPersistentObjectUntilItEnds) {
    audio->PlayEffectByKey("button", false, 1.5f, 0.5f);
    ASSERT_EQ(audio->Effects().size(), 1u);
    eng::AudioSource& source = Effect(0);
    eng::SceneObject& holder = source.GetSceneObject();
    EXPECT_EQ(holder.Name(), "Sounds/button");
    EXPECT_EQ(holder.Parent(), nullptr);
    EXPECT_TRUE(scene.IsPersistentRoot(&holder));
    ASSERT_NE(holder.GetComponent<game::AudioData>(), nullptr);
    EXPECT_EQ(holder.GetComponent<game::AudioData>()->name, "Sounds/button");
    ASSERT_NE(source.clip, nullptr);
    // The key "button" is loaded from under "Tavrin/", while the object and its AudioData carry
    // the shorter "Sounds/button".
    EXPECT_EQ(source.clip, eng::Resources::Load<eng::AudioClip>("Tavrin/Sounds/button"));
    EXPECT_FALSE(source.loop);
    EXPECT_FLOAT_EQ(source.pitch, 1.5f);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(audio->IsPlayingEffect("button"));

    // After the steps the references to the source and its object are dead, so the outcome is read
    // through this Ref, which turns false once the object is destroyed.
    eng::Ref<eng::SceneObject> held(&holder);
    // The frame count takes 60 frames to a second at the raised pitch. A playing time of 0.51 s
    // gives 30.6, cut to 30, and the 3 spare frames cover the lost fraction and the sweep.
    const int frames = static_cast<int>(source.clip->LengthAt(1.5f) * 60) + 3;
    Step(frames);
    EXPECT_TRUE(audio->Effects().empty());
    EXPECT_FALSE(held);
    EXPECT_FALSE(audio->IsPlayingEffect("button"));
}

TEST_F(AudioPlayerTest, StopByKeyStopsTheOldestOrAllAndTheSweepRemovesThem) {
    audio->PlayEffectByKey("Spray1", true, 1, 1);
    audio->PlayEffectByKey("button");
    audio->PlayEffectByKey("Spray1", true, 1, 1);
    ASSERT_EQ(audio->Effects().size(), 3u);
    // Refs rather than indices, because the sweep shortens the list: once the older source is
    // gone, the newer one moves from index 2 to 1.
    eng::Ref<eng::AudioSource> older = audio->Effects()[0];
    eng::Ref<eng::AudioSource> newer = audio->Effects()[2];

    // With false, only the first playing source of the key stops, so the key still counts as
    // playing through the newer one.
    audio->StopEffectByKey("Spray1", false);
    EXPECT_FALSE(older->IsPlaying());
    EXPECT_TRUE(newer->IsPlaying());
    EXPECT_TRUE(audio->IsPlayingEffect("Spray1"));
    EXPECT_EQ(audio->Effects().size(), 3u) << "stopped effects wait for the sweep";
    Step();
    EXPECT_EQ(audio->Effects().size(), 2u);
    EXPECT_FALSE(older);

    // A looping effect lives for as long as it is not stopped.
    Step(600);
    EXPECT_TRUE(newer);
    EXPECT_EQ(RootsNamed("Sounds/Spray1"), 1);

    audio->StopEffectByKey("Spray1", true);
    Step();
    EXPECT_FALSE(newer);
    EXPECT_EQ(RootsNamed("Sounds/Spray1"), 0);
}

TEST_F(AudioPlayerTest, IsPlayingEffectAsksTheNewestOfTheKey) {
    audio->PlayEffectByKey("Spray1", true, 1, 1);
    audio->PlayEffectByKey("Spray1", true, 1, 1);
    // The first source still loops, yet the key reads as not playing, since the last one added
    // decides. No step comes in between, so the stopped source is still in the list.
    audio->Effects()[1]->Stop();
    EXPECT_FALSE(audio->IsPlayingEffect("Spray1"));
    EXPECT_FALSE(audio->IsPlayingEffect("button"));
}

TEST_F(AudioPlayerTest, StopAllEffectsAndClearAll) {
    audio->PlayEffectByKey("Spray1", true, 1, 1);
    audio->PlayEffectByKey("button");
    audio->StopAllEffects();
    // Both sources can still be reached by index because nothing has stepped since they were
    // stopped.
    EXPECT_FALSE(Effect(0).IsPlaying());
    EXPECT_FALSE(Effect(1).IsPlaying());
    Step();
    EXPECT_TRUE(audio->Effects().empty());

    // Forgotten effects keep playing out of reach, and still go once they end.
    audio->PlayEffectByKey("button");
    eng::Ref<eng::AudioSource> forgotten = audio->Effects()[0];
    audio->ClearAll();
    EXPECT_TRUE(audio->Effects().empty());
    EXPECT_TRUE(forgotten->IsPlaying());
    // Stopping by key goes through the player's list, which no longer holds this source, so it
    // plays on to its end.
    audio->StopEffectByKey("button", true);
    EXPECT_TRUE(forgotten->IsPlaying());
    // The length is read before the first step runs, while the source still exists.
    Step(static_cast<int>(forgotten->clip->Length() * 60) + 3);
    EXPECT_FALSE(forgotten);
}

TEST_F(AudioPlayerTest, MusicPlaysUnderThePlayerAndFollowsTheSwitch) {
    audio->PlayMusicByKey("Spray1", true);
    ASSERT_EQ(audio->Musics().size(), 1u);
    eng::AudioSource& music = *audio->Musics()[0].Get();
    EXPECT_EQ(music.GetSceneObject().Parent(), &audio->GetSceneObject());
    EXPECT_EQ(music.GetSceneObject().Name(), "Sounds/Spray1");
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_TRUE(audio->Effects().empty());

    audio->PauseMusics();
    EXPECT_TRUE(music.IsPaused());
    audio->ResumeMusics();
    EXPECT_FALSE(music.IsPaused());

    // The source itself goes on playing with the switch off; IsMusicPlaying answers false because
    // it takes the switch into account. Switching back on therefore needs no new play call.
    AudioPlayer::SetMusicOn(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(audio->IsMusicPlaying());
    // A play request made while the switch is off is dropped, not queued, so the count stays at 1
    // here.
    audio->PlayMusicByKey("button", false);
    EXPECT_EQ(audio->Musics().size(), 1u);
    AudioPlayer::SetMusicOn(true);
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(AudioPlayerTest, StoppingMusicDestroysItsObjects) {
    audio->PlayMusicByKey("Spray1", true);
    audio->PlayMusicByKey("button", true);
    audio->PlayMusicByKey("Spray1", true);
    // Index 1 is the "button" music between the two "Spray1" ones, so stopping "Spray1" has to
    // remove entries on both sides of it.
    eng::Ref<eng::SceneObject> kept(&audio->Musics()[1]->GetSceneObject());
    audio->StopMusic("Spray1");
    ASSERT_EQ(audio->Musics().size(), 1u);
    EXPECT_EQ(audio->Musics()[0]->GetSceneObject().Name(), "Sounds/button");
    // The list shrinks at once, but the stopped objects leave the player's children only with the
    // next step.
    Step();
    EXPECT_EQ(audio->GetSceneObject().ChildCount(), 1u);

    audio->StopMusics();
    EXPECT_TRUE(audio->Musics().empty());
    EXPECT_FALSE(audio->IsMusicPlaying());
    Step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(sounds->Device().VoiceCount(), 0u);
}

TEST_F(AudioPlayerTest, VibrationGoesToTheSdkOnlyWhenOn) {
    audio->VibrateShort();
    audio->VibrateLong();
    audio->Vibrate(AudioPlayer::LightVibration);
    // The whole list is compared, so order matters and an extra call would fail too. The
    // LightVibration constant reaches the SDK as "light".
    EXPECT_EQ(sdk->Calls(),
              (std::vector<SdkCall>{{"vibrateShort", {}}, {"vibrateLong", {}}, {"vibrate", {"light"}}}));

    // Drops the three calls above, so that any call left at the end was made with the switch off.
    sdk->ClearCalls();
    AudioPlayer::SetVibrateOn(false);
    audio->VibrateShort();
    audio->VibrateLong();
    audio->Vibrate("light");
    EXPECT_TRUE(sdk->Calls().empty());
}

TEST_F(AudioPlayerTest, AMissingClipIsLoggedWithItsPath) {
    test::LogCapture log;
    audio->PlayEffectByKey("no_such_sound");
    EXPECT_TRUE(log.Contains("Tavrin/Sounds/no_such_sound"));
    EXPECT_FALSE(audio->IsPlayingEffect("no_such_sound"));
    // Whatever the failed play left in the list is gone after one step, so a missing clip leaves
    // no entry behind.
    Step();
    EXPECT_TRUE(audio->Effects().empty());
}

}  // namespace
