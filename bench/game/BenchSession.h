#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "app/GameApp.h"
#include "engine/gfx/GfxStats.h"

namespace game {
class AutoPlayer;
class TavrinGameView;
}  // namespace game

// One headless run of the game for measuring: the real start-up (GameApp), a screen size, a
// fresh data folder that is removed afterwards, fixed frame time so every run plays the same
// game time, and the player bot when asked for.
class BenchSession {
  public:
    struct Options {
        int width = 720;
        int height = 1280;
        int32_t level = 1;
        float frameSeconds = 1.0f / 60.0f;
        bool autoplay = false;
    };

    BenchSession() = default;
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    bool Start(const Options& options);
    void Frame();
    // Runs frames until done() holds (true) or maxFrames ran (false).
    bool FramesUntil(const std::function<bool()>& done, int64_t maxFrames);

    eng::Engine& Engine() { return app_.Engine(); }
    // What the last frame cost and drew.
    const eng::FrameTimes& LastTimes() { return Engine().LastFrameTimes(); }
    eng::GfxStats LastGfx();

    // The level on screen, once its view has started.
    static game::TavrinGameView* View();
    // The level takes touches: its view runs a stage.
    static bool InPlay();
    game::AutoPlayer* Bot();

    // A finger of the bench's own, in screen pixels.
    static constexpr int FingerId = 23;
    void FingerDown(glm::vec2 pixel);
    void FingerMove(glm::vec2 pixel);
    void FingerUp(glm::vec2 pixel);

  private:
    GameApp app_;
    std::string dataDir_;
};
