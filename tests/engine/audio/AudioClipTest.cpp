/*
 * Checks how audio clips are loaded and measured: their name and length, the resampled copies kept
 * for each pitch, and what happens when a file is missing, damaged or built by the sound tools.
 * The fixture writes short tones to a temporary folder, except in the last test, which reads the
 * built game assets.
 */
#include <SDL2/SDL_mixer.h>

#include <fstream>

#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

using namespace test;

TEST_F(AudioTest, ClipKnowsItsNameAndLength) {
    auto clip = Clip("Spray1", 0.75);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Spray1");
    EXPECT_NEAR(clip->Length(), 0.75f, 1e-3f);
    // Length is divided by pitch: 0.75 / 2 = 0.375 s, and at the lower limit 0.75 / 0.5 = 1.5 s.
    EXPECT_NEAR(clip->LengthAt(2), 0.375f, 1e-3f);
    EXPECT_NEAR(clip->LengthAt(10), 0.375f, 1e-3f);  // clamped to 2
    EXPECT_NEAR(clip->LengthAt(0.1f), 1.5f, 1e-3f);  // clamped to 0.5
}

TEST_F(AudioTest, PitchedCopiesAreResampledOncePerPitch) {
    auto clip = Clip("blip", 0.5);
    Mix_Chunk* normal = clip->ChunkAt(1);
    Mix_Chunk* fast = clip->ChunkAt(2);
    Mix_Chunk* slow = clip->ChunkAt(0.5f);
    ASSERT_TRUE(normal && fast && slow);
    // Double pitch needs half the bytes and half pitch twice as many. The margin of 8 bytes allows
    // for rounding to whole samples.
    EXPECT_NEAR(static_cast<double>(fast->alen), normal->alen / 2.0, 8);
    EXPECT_NEAR(static_cast<double>(slow->alen), normal->alen * 2.0, 8);
    EXPECT_EQ(clip->ChunkAt(2.001f), fast);  // same step of 0.01
    // Only 2 and 0.5 are counted: normal pitch adds no copy, and 2.001 found the one made for 2.
    EXPECT_EQ(clip->CachedPitchCount(), 2u);
}

TEST_F(AudioTest, MissingClipIsNoneWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(eng::Resources::Load<eng::AudioClip>("Sounds/nothing_here"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Sounds/nothing_here"), std::string::npos);

    // A source with no clip accepts Play without failing, but doesn't count as playing.
    auto* source = MakeSource(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, UnreadableClipNamesItsFile) {
    std::filesystem::create_directories(dir.Path() + "/Sounds");
    std::ofstream(dir.Path() + "/Sounds/broken.wav") << "RIFF but not really";
    LogCapture log;
    EXPECT_EQ(eng::Resources::Load<eng::AudioClip>("Sounds/broken"), nullptr);
    EXPECT_EQ(log.Count("broken.wav"), 1);
}

TEST_F(AudioTest, GeneratedGameSoundsLoad) {
    const std::string assets = TAVRIN_BUILD_ASSETS;
    ASSERT_TRUE(std::filesystem::exists(assets + "/Tavrin/Sounds/button.wav"))
        << "the sounds are built before this test";
    // Replaces the temporary root for this test alone, as SetUp sets the roots again for the next
    // one.
    eng::Resources::SetRoots({assets});
    for (const char* name : {"Tavrin/Sounds/button", "Tavrin/Sounds/Spray1", "Tavrin/Sounds/CleanGlass2"}) {
        auto clip = eng::Resources::Load<eng::AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.01f) << name;
        EXPECT_LT(clip->Length(), 10.0f) << name;
    }
}
