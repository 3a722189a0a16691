/*
 * Boots a headless engine and drives it frame by frame. The constructor picks SDL's drivers and
 * the data folder before it initialises the engine; the stepping helpers all come down to
 * Engine::Frame. Touches go to the engine's input service, and Tap and Drag step frames between
 * their events.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Services.h"
#include "engine/input/Input.h"

namespace test {

TestWorld::TestWorld(TestWorldOptions options) : options_(std::move(options)) {
    // Must be set before Init, because SDL reads these variables when its subsystems start.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (options_.dataDir.empty()) {
        // tempDir_ is made only here, so a folder named by the caller is not deleted with this
        // world and can serve the next one.
        tempDir_ = std::make_unique<TempDir>();
        dataDir_ = tempDir_->Path();
    } else {
        dataDir_ = options_.dataDir;
    }
    eng::EngineConfig config;
    config.headless = true;
    config.width = options_.width;
    config.height = options_.height;
    config.dataDir = dataDir_;
    config.seed = options_.seed;
    config.fixedFrameTime = options_.frameTime;
    config.vsync = false;
    config.portraitColumn = options_.portraitColumn;
    config.screenEvery = options_.screenEvery;
    engine_ = std::make_unique<eng::Engine>();
    if (!engine_->Init(config)) ADD_FAILURE() << "the engine did not start headless";
}

TestWorld::~TestWorld() {
    // The engine is gone before the members are destroyed, so tempDir_ removes the folder only
    // afterwards.
    engine_->Shutdown();
    engine_.reset();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame();
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds to the nearest frame, with at least one: at 60 a second, 0.1 s is 6 frames and 0.001
    // s is still 1.
    int frames = static_cast<int>(seconds / options_.frameTime + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

bool TestWorld::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    float elapsed = 0;
    while (!condition()) {
        // The condition is tested before the limit, so one that comes true in the last allowed
        // frame still counts.
        if (elapsed >= maxSeconds) return false;
        Step();
        elapsed += options_.frameTime;
    }
    return true;
}

void TestWorld::TouchDown(glm::vec2 at, int finger) {
    eng::Services::Require<eng::Input>("input")->FingerDown(finger, at);
}
void TestWorld::TouchMove(glm::vec2 to, int finger) {
    eng::Services::Require<eng::Input>("input")->FingerMove(finger, to);
}
void TestWorld::TouchUp(glm::vec2 at, int finger) {
    eng::Services::Require<eng::Input>("input")->FingerUp(finger, at);
}

void TestWorld::Tap(glm::vec2 at, int finger) {
    TouchDown(at, finger);
    Step();
    TouchUp(at, finger);
    Step();
}

void TestWorld::Drag(glm::vec2 from, glm::vec2 to, int frames, int finger) {
    TouchDown(from, finger);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // With 20 frames the first move covers a twentieth of the way, and the last, at t = 1,
        // lands exactly on the end point.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        TouchMove(from + (to - from) * t, finger);
        Step();
    }
    TouchUp(to, finger);
    Step();
}

}  // namespace test
