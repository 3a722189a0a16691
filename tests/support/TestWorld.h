#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "tests/support/TempDir.h"

namespace test {

struct TestWorldOptions {
    int width = 720;
    int height = 1280;
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    // Keep the same data folder across worlds (a restart of the game); empty makes a fresh one.
    std::string dataDir;
    // Play wide windows in a portrait column, as the game does.
    bool portraitColumn = false;
    // The screen is drawn every this many frames (the engine's screenEvery).
    int screenEvery = 1;
};

// What the game-flow fixtures draw the screen at: their checks are the game's state, and their
// pictures are taken through hooks that ask for their frame. Every screen they pass through is
// still drawn, at an eighth of the cost.
inline constexpr int FlowScreenEvery = 8;

// The engine booted headless: offscreen GL, dummy audio, a fresh data folder, a seeded
// generator and a fixed frame time. Tests step frames and touch the screen through it.
class TestWorld {
  public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    eng::Engine& Engine() { return *engine_; }
    eng::Scene& Scene() { return engine_->GetScene(); }
    const std::string& DataDir() const { return dataDir_; }
    float FrameTime() const { return options_.frameTime; }

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds or the time runs out; answers whether it held.
    bool StepUntil(const std::function<bool()>& condition, float maxSeconds);

    // Screen pixels, origin bottom left. Each call queues the event for the next frame.
    void TouchDown(glm::vec2 at, int finger = 0);
    void TouchMove(glm::vec2 to, int finger = 0);
    void TouchUp(glm::vec2 at, int finger = 0);
    // Down, a frame, up, a frame.
    void Tap(glm::vec2 at, int finger = 0);
    // Down at from, moves over the given frames to to, up: a stroke a finger could make.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 20, int finger = 0);

  private:
    TestWorldOptions options_;
    std::unique_ptr<TempDir> tempDir_;
    std::string dataDir_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace test
