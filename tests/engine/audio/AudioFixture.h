/*
 * Gives audio tests a small world of their own: a scene, a run state, an audio device and a
 * temporary asset folder, without starting the engine. Tests write a tone, load it as a clip,
 * attach it to a source and step frames, so sound lengths are counted in fixed frames while the
 * mixer plays in real time. SetUp and TearDown also reset the process-wide resources and time.
 */
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/InstalledService.h"
#include "tests/support/TempDir.h"
#include "tools/sounds/synth/Sound.h"
#include "tools/sounds/wav/WavFile.h"

namespace test {

// A standalone scene at 60 frames a second with the mixer open on SDL's dummy driver, and WAV
// files written on demand into a temporary asset root.
class AudioTest : public ::testing::Test {
  protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    void SetUp() override {
        // SDL reads this variable when the audio subsystem starts, so it has to be set before the
        // init below.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        eng::RegisterAudioComponents();
        eng::Resources::Clear();
        eng::Resources::SetRoots({dir.Path()});
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(FrameTime);
        device.Make();
        if (openDevice) {
            ASSERT_TRUE(device->Open());
        }
        device->Install(scene);
    }
    void TearDown() override {
        // Sources go first, then the cached clips, while the device is still there to release the
        // channels they hold; SDL's audio is shut down last.
        scene.Clear();
        eng::Resources::Clear();
        device.reset();
        eng::Time::SetFixedFrameTime(0);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A tone of the given length at "Sounds/<name>.wav".
    std::string WriteSound(const std::string& name, double seconds) {
        snd::Sound sound(seconds);
        for (size_t i = 0; i < sound.Length(); ++i) {
            sound[i] = 0.3f * static_cast<float>(std::sin(2 * 3.14159265 * 440 * snd::Sound::TimeOf(i)));
        }
        std::filesystem::create_directories(dir.Path() + "/Sounds");
        EXPECT_TRUE(snd::WavFile::Save(dir.Path() + "/Sounds/" + name + ".wav", sound));
        return "Sounds/" + name;
    }
    std::shared_ptr<eng::AudioClip> Clip(const std::string& name, double seconds) {
        // The resource cache owns the clip as well, so dropping the returned pointer does not free
        // it until Resources::Clear.
        return eng::Resources::Load<eng::AudioClip>(WriteSound(name, seconds));
    }
    eng::AudioSource* MakeSource(std::shared_ptr<eng::AudioClip> clip, bool loop = false, float pitch = 1) {
        auto* source = scene.CreateObject("Sound")->AddComponent<eng::AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->pitch = pitch;
        return source;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(0);
    }
    // Frames stepped until the source stops playing (-1 if it still plays after maxFrames).
    int FramesUntilSilent(const eng::AudioSource& source, int maxFrames) {
        // Counts from 1: a 0.25 s clip at pitch 2 lasts 0.125 s, which is 7.5 frames, so it falls
        // silent at about frame 8.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (!source.IsPlaying()) return frame;
        }
        return -1;
    }

    // SetUp reads this, so a derived fixture sets it before calling AudioTest::SetUp. When false
    // the device is still made and installed, but not opened.
    bool openDevice = true;
    TempDir dir;
    eng::RunState run;
    // Each scope is declared after the object it publishes, so it is destroyed before that object.
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    InstalledService<eng::AudioDevice> device;
};

}  // namespace test
