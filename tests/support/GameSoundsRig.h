#pragma once
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/InstalledService.h"

namespace test {

// The mixer open on SDL's dummy driver and taking part in a scene's frames at 60 a second, with
// the game's generated sounds as the asset root. Made after the scene and gone before it.
class GameSoundsRig {
  public:
    explicit GameSoundsRig(eng::Scene& scene) : scene_(scene) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sdlStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        eng::Resources::Clear();
        eng::Resources::SetRoots({TAVRIN_BUILD_ASSETS});
        eng::Time::SetFixedFrameTime(1.0f / 60.0f);
        device_.Make();
        open_ = sdlStarted_ && device_->Open();
        device_->Install(scene_);
    }
    ~GameSoundsRig() {
        scene_.Clear();
        eng::Resources::Clear();
        device_.reset();
        eng::Time::SetFixedFrameTime(0);
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    GameSoundsRig(const GameSoundsRig&) = delete;
    GameSoundsRig& operator=(const GameSoundsRig&) = delete;

    // The mixer opened; sounds are heard, not only timed.
    bool IsOpen() const { return open_; }
    eng::AudioDevice& Device() { return *device_; }

  private:
    eng::Scene& scene_;
    InstalledService<eng::AudioDevice> device_;
    bool sdlStarted_ = false;
    bool open_ = false;
};

}  // namespace test
