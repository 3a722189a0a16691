/*
 * Checks that ads silence the game's sounds and give the music back, by calling the ad policy's
 * SDK callbacks directly and reading the state of one track and one effect. An interstitial
 * resumes the music on its finish report, a rewarded video only on its separate end callback. With
 * effects switched off, ads leave the sounds alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/AudioPlayer.h"
#include "tests/game/services/AdsFixture.h"
#include "tests/support/GameSoundsRig.h"

using game::AudioPlayer;

namespace {

// The ad policy with the game's sounds playing: a looping track and a looping effect.
class AdsAudioTest : public test::AdsTest {
  protected:
    void SetUp() override {
        test::AdsTest::SetUp();
        sounds = std::make_unique<test::GameSoundsRig>(scene);
        ASSERT_TRUE(sounds->IsOpen());
        audio = AudioPlayer::Instance();
        audio->PlayMusicByKey("Spray1", true);
        audio->PlayEffectByKey("Spray1", true, 1, 1);
        // The helpers below read index 0 without checking, so exactly one track and one effect
        // must exist before a test starts.
        ASSERT_EQ(audio->Musics().size(), 1u);
        ASSERT_EQ(audio->Effects().size(), 1u);
    }
    void TearDown() override {
        // The rig was built on the fixture's scene after the base set-up, so it is taken down
        // first.
        sounds.reset();
        test::AdsTest::TearDown();
    }

    bool MusicPaused() const { return audio->Musics()[0]->IsPaused(); }
    bool EffectPlaying() const { return audio->Effects()[0]->IsPlaying(); }

    std::unique_ptr<test::GameSoundsRig> sounds;
    AudioPlayer* audio = nullptr;
};

TEST_F(AdsAudioTest, InterstitialStopsEffectsAndPausesMusicUntilItEnds) {
    // The first interstitial is allowed 30 s after Init; any earlier and the request would be
    // refused.
    SetClock(30000);
    ASSERT_TRUE(ads->ShowInterstitial(game::AdsPlace::Pass, nullptr));
    ads->OnAdStart();
    EXPECT_FALSE(EffectPlaying());
    EXPECT_TRUE(MusicPaused());
    ads->OnAdFinished(R"({"channelName":"admob"})");
    EXPECT_FALSE(MusicPaused());
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(AdsAudioTest, RewardedVideoSilencesFromBeginToEnd) {
    ads->OnShowVideoAdBegin();
    EXPECT_FALSE(EffectPlaying());
    EXPECT_TRUE(MusicPaused());
    ads->OnVideoAdFinished(R"({"isSkipped":false})");
    // The finish report only says whether the video was watched; the music waits for the end
    // callback.
    EXPECT_TRUE(MusicPaused());
    ads->OnShowVideoAdEnd();
    EXPECT_FALSE(MusicPaused());
}

TEST_F(AdsAudioTest, WithEffectsOffNothingIsSilencedOrResumed) {
    AudioPlayer::SetEffectOn(false);
    ads->OnShowVideoAdBegin();
    EXPECT_TRUE(EffectPlaying());
    EXPECT_FALSE(MusicPaused());

    // Music the settings paused stays paused after the ad.
    audio->PauseMusics();
    ads->OnShowVideoAdEnd();
    // With effects off the end callback resumes nothing, so it cannot undo a pause made elsewhere.
    EXPECT_TRUE(MusicPaused());
}

}  // namespace
