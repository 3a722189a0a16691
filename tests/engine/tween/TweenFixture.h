#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace test {

constexpr float Tolerance = 1e-4f;

// A standalone scene with a tween manager, 1/60 s frames, and one object to move. Frame 0 is
// the frame the test builds its tweens in; Step(n) plays n frames after it.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(1.0f / 60.0f);
        tweens.Install(scene);
        scene.Step(0);
        object = scene.CreateObject("Mover");
        eng::Log::SetSink(&TweenTest::Sink, this);
        eng::Log::SetQuiet(true);
    }
    void TearDown() override {
        eng::Log::SetSink(nullptr, nullptr);
        eng::Log::SetQuiet(false);
        eng::Time::SetTimeScale(1);
        eng::Time::SetFixedFrameTime(0);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(0);
    }
    // Plays on until `frame` frames have passed since the test built its tweens.
    void StepTo(int frame) { Step(frame - Frame()); }
    int Frame() const { return static_cast<int>(eng::Time::FrameCount()) - 1; }

    eng::Transform& T() { return object->GetTransform(); }
    glm::vec3 P() { return object->GetTransform().Position(); }

    int Warnings() const { return static_cast<int>(warnings.size()); }

    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    eng::TweenManager tweens;
    eng::ServiceScope<eng::TweenManager> tweenService{tweens};
    eng::SceneObject* object = nullptr;
    std::vector<std::string> warnings;

  private:
    static void Sink(eng::Log::Level level, std::string_view line, void* user) {
        if (level != eng::Log::Level::Info) static_cast<TweenTest*>(user)->warnings.emplace_back(line);
    }
};

}  // namespace test
