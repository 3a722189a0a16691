/*
 * Checks audio sources from Play to the end of the sound: looping, pitch, pause, volume, restarts,
 * one-shots, destruction and creation from a template. Where it can, a test looks at both sides,
 * the source's own state and the mixer channel behind its voice. Durations are counted in frames
 * at 60 a second, with a margin of one frame for rounding.
 */
#include <SDL2/SDL_mixer.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace test;

TEST_F(AudioTest, LoopingSourcePlaysUntilStopped) {
    auto* source = MakeSource(Clip("hum", 0.1), /*loop=*/true);
    source->Play();
    // Kept from before Stop, so that the mixer can still be asked about this channel once the
    // voice has ended.
    const int channel = device->ChannelOf(source->Voice());
    ASSERT_GE(channel, 0);
    Step(120);  // twenty times its length
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(Mix_Playing(channel));

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(Mix_Playing(channel));
    Step(5);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->VoiceCount(), 0u);
}

// The frame clock decides a one-shot's end, at its length divided by the pitch.
TEST_F(AudioTest, OneShotEndsAfterItsLengthAtItsPitch) {
    struct Case {
        float pitch;
        int expectedFrames;
    };
    // Expected frames are 0.5 s * 60 / pitch: 30, 15 and 60. Pitch 4 is clamped to 2, so it also
    // takes 15.
    for (const Case& c : {Case{1, 30}, Case{2, 15}, Case{0.5f, 60}, Case{4, 15}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        auto* source = MakeSource(Clip("blip", 0.5), false, c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(device->IsAudible(source->Voice()));
        const int frames = FramesUntilSilent(*source, 200);
        EXPECT_NEAR(frames, c.expectedFrames, 1);
        // Removes this round's object, so the next pitch starts with an empty scene. The source
        // pointer is dead from here on.
        scene.Clear();
    }
}

TEST_F(AudioTest, PauseHoldsTheSoundUntilUnpaused) {
    auto* source = MakeSource(Clip("blip", 2.0));  // outlasts a slow machine's frames in real time
    source->Play();
    Step(3);
    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_TRUE(Mix_Paused(device->ChannelOf(source->Voice())));
    Step(120);
    // Paused is not ended: logic waiting for the end keeps waiting.
    EXPECT_TRUE(source->IsPlaying());

    source->UnPause();
    EXPECT_FALSE(source->IsPaused());
    EXPECT_FALSE(Mix_Paused(device->ChannelOf(source->Voice())));
    // The clip lasts 120 frames and 3 were played before the pause. The 120 frames spent paused
    // don't count, so 117 are left.
    EXPECT_NEAR(FramesUntilSilent(*source, 200), 120 - 3, 1);
}

TEST_F(AudioTest, VolumeAndMuteReachTheMixerChannel) {
    auto* source = MakeSource(Clip("hum", 0.1), true);
    // Set before Play, so the channel has it from the start. The later changes are checked after a
    // step, which carries them to the mixer.
    source->volume = 0.5f;
    source->Play();
    const int channel = device->ChannelOf(source->Voice());
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    source->volume = 2;  // clamped
    Step();
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    source->mute = true;
    Step();
    // Mute silences the channel but leaves the sound running and the volume field alone, so
    // unmuting brings back the full level.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_TRUE(source->IsPlaying());
    source->mute = false;
    Step();
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

TEST_F(AudioTest, PlayRestartsAndOneShotsCount) {
    auto clip = Clip("blip", 0.2);
    auto* source = MakeSource(clip);
    source->Play();
    Step(9);
    source->Play();  // from the beginning again
    // The clip lasts 0.2 * 60 = 12 frames. Had the second Play only carried on, 3 would be left
    // after the first 9.
    EXPECT_NEAR(FramesUntilSilent(*source, 60), 12, 1);
    EXPECT_EQ(device->VoiceCount(), 0u);

    source->PlayOneShot(Clip("tick", 0.1), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    // The length is that of the one-shot's own clip, 0.1 * 60 = 6 frames, not of the clip set on
    // the source.
    EXPECT_NEAR(FramesUntilSilent(*source, 60), 6, 1);
    source->PlayOneShot(clip);
    // Stop ends one-shots too, not just the sound begun by Play.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DestroyingTheSourceStopsItsSound) {
    auto* source = MakeSource(Clip("hum", 0.1), true);
    source->Play();
    const int channel = device->ChannelOf(source->Voice());
    ASSERT_GE(channel, 0);
    // The object goes during the next step, so after it only the saved channel number may be used,
    // not the source. A looping sound has no end of its own and would otherwise play on.
    scene.Destroy(&source->GetSceneObject());
    Step();
    EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(device->VoiceCount(), 0u);
}

TEST_F(AudioTest, TemplateSourcePlaysOnAwake) {
    // Written first, so that the file is there when the template's clip is loaded.
    WriteSound("button", 0.1);
    auto prefab = eng::Template::FromText(R"({"name": "Click", "components": [
        {"type": "AudioSource", "clip": "Sounds/button", "volume": 0.25, "pitch": 2}]})",
                                          "Click.json");
    ASSERT_NE(prefab, nullptr);
    eng::SceneObject* object = eng::Instantiate(prefab);
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->Name(), "button");
    // Nothing here has called Play: instantiating the template started the sound.
    EXPECT_TRUE(source->IsPlaying());
    // A quarter of the mixer's full volume of 128 is 32. Below, 0.1 s is 6 frames, and pitch 2
    // halves that to 3.
    EXPECT_EQ(Mix_Volume(device->ChannelOf(source->Voice()), -1), 32);
    EXPECT_NEAR(FramesUntilSilent(*source, 30), 3, 1);
}
