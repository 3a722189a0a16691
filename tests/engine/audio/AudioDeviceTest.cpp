#include <SDL2/SDL_mixer.h>

#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

TEST_F(AudioTest, PauseAllFreezesEverythingAndKeepsOwnPausesOnResume) {
    // Long enough that the mixer, which plays in real time, still holds every channel when a
    // busy machine runs the frames slowly.
    auto clip = Clip("blip", 2.0);
    auto* running = MakeSource(clip);
    auto* heldBack = MakeSource(clip);
    running->Play();
    heldBack->Play();
    heldBack->Pause();

    device->PauseAll();
    auto* startedDuringAd = MakeSource(clip);
    startedDuringAd->Play();
    EXPECT_TRUE(Mix_Paused(device->ChannelOf(startedDuringAd->Voice())));
    Step(60);
    EXPECT_TRUE(running->IsPlaying());
    EXPECT_TRUE(startedDuringAd->IsPlaying());

    device->ResumeAll();
    EXPECT_FALSE(Mix_Paused(device->ChannelOf(running->Voice())));
    EXPECT_FALSE(Mix_Paused(device->ChannelOf(startedDuringAd->Voice())));
    EXPECT_TRUE(Mix_Paused(device->ChannelOf(heldBack->Voice())));
    Step(121);
    EXPECT_FALSE(running->IsPlaying());
    EXPECT_FALSE(startedDuringAd->IsPlaying());
    EXPECT_TRUE(heldBack->IsPaused());
}

TEST_F(AudioTest, ChannelsGrowWhenAllAreTaken) {
    auto clip = Clip("hum", 0.1);
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < eng::AudioDevice::FirstMixChannels + 8; ++i) {
        sources.push_back(MakeSource(clip, true));
        sources.back()->Play();
    }
    EXPECT_GE(device->MixChannels(), eng::AudioDevice::FirstMixChannels + 8);
    std::set<int> channels;
    for (auto* s : sources) channels.insert(device->ChannelOf(s->Voice()));
    EXPECT_EQ(channels.size(), sources.size());
    EXPECT_EQ(channels.count(-1), 0u);
}

// The last buffer of a one-shot may still sound after its frame-clock end; freeing the clip then
// must give the channel back, or it would stay taken for good.
TEST_F(AudioTest, FreeingAClipReleasesChannelsStillRingingOut) {
    auto* source = MakeSource(Clip("long", 2.0));
    source->Play();
    const int channel = device->ChannelOf(source->Voice());
    ASSERT_GE(channel, 0);
    // Frames run far faster than the dummy driver plays: the sound ended by the frame clock
    // while the mixer still has most of it to play.
    ASSERT_GT(FramesUntilSilent(*source, 200), 0);
    ASSERT_TRUE(Mix_Playing(channel));
    auto* other = MakeSource(Clip("tick", 0.1), true);
    other->Play();
    EXPECT_NE(device->ChannelOf(other->Voice()), channel);

    source->clip.reset();
    scene.Destroy(&source->GetSceneObject());
    Step();
    EXPECT_TRUE(Mix_Playing(channel));  // not cut by the destroy
    eng::Resources::Clear();            // the last owner of the clip
    EXPECT_FALSE(Mix_Playing(channel));
    auto* next = MakeSource(Clip("tick", 0.1), true);
    next->Play();
    EXPECT_EQ(device->ChannelOf(next->Voice()), channel);
}

TEST_F(AudioTest, MasterVolumeIsClampedOntoTheMixer) {
    device->SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    device->SetMasterVolume(-1);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

// Without a device sounds are timed but not heard, so game logic waiting for them goes on.
class SilentAudioTest : public AudioTest {
  protected:
    void SetUp() override {
        openDevice = false;
        AudioTest::SetUp();
    }
};

TEST_F(SilentAudioTest, SoundsLastTheirLengthWithoutBeingHeard) {
    auto clip = Clip("blip", 0.25);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-3f);
    auto* source = MakeSource(clip, false, 2);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(device->IsAudible(source->Voice()));
    EXPECT_NEAR(FramesUntilSilent(*source, 60), 8, 1);

    auto* loop = MakeSource(clip, true);
    loop->Play();
    Step(60);
    EXPECT_TRUE(loop->IsPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SilentAudioTest, FailingToOpenLogsOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    LogCapture log;
    eng::AudioDevice lonely;
    EXPECT_FALSE(lonely.Open());
    EXPECT_FALSE(lonely.Open());
    EXPECT_EQ(log.Count("audio: no device"), 1);
    EXPECT_FALSE(lonely.IsOpen());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SilentAudioTest, NoDeviceAtAllMeansNothingPlays) {
    auto clip = Clip("blip", 0.25);
    device.reset();
    auto* source = MakeSource(clip);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}
