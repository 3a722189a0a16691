/*
 * Shared ground for the scene tests: a component that logs its own hooks, and a fixture that gives
 * each test a fresh scene, an asset folder and a fixed clock. Hooks called during a Step append to
 * one journal, which the test then reads. The scene and run state are published as services for
 * the fixture's lifetime, so components can reach the scene without being handed it.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "tests/support/TempDir.h"

namespace test {

// Everything the lifecycle tests record, in order.
inline std::vector<std::string>& Journal() {
    // An inline function's static is one object across all test sources that include this header,
    // and it outlives each test, so SetUp has to empty it.
    static std::vector<std::string> journal;
    return journal;
}

// Writes down each hook it receives, and checks in Awake that its references are resolved.
class Recorder : public eng::Component {
    ENG_COMPONENT("Recorder")
  public:
    std::string label;
    eng::Ref<Recorder> partner;
    eng::Ref<eng::SceneObject> other;
    std::vector<eng::Ref<Recorder>> friends;
    float speed = 0;
    bool partnerSetAtAwake = false;
    int fixedUpdates = 0;
    int updates = 0;
    bool destroyInUpdate = false;

    // Only names listed here can be set from a template; the counters and flags are for tests to
    // read or set in code.
    static void Reflect(auto& t) {
        t.Field("label", &Recorder::label);
        t.Field("partner", &Recorder::partner);
        t.Field("other", &Recorder::other);
        t.Field("friends", &Recorder::friends);
        t.Field("speed", &Recorder::speed);
        t.Method("Poke", &Recorder::Poke);
    }
    void Poke() { Journal().push_back("Poke " + label); }
    void Awake() override {
        partnerSetAtAwake = static_cast<bool>(partner);
        Journal().push_back("Awake " + label);
    }
    void OnEnable() override { Journal().push_back("OnEnable " + label); }
    void Start() override { Journal().push_back("Start " + label); }
    // Per-frame hooks count instead of writing, so the journal's last entry stays a lifecycle
    // event.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (destroyInUpdate) eng::Services::Get<eng::Scene>()->Destroy(&GetSceneObject());
    }
    void OnDisable() override { Journal().push_back("OnDisable " + label); }
    void OnDestroy() override { Journal().push_back("OnDestroy " + label); }
};

// A standalone scene (no window) with assets written into a temporary folder.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::TypeRegistry::Instance().Register<Recorder>();
        eng::Resources::Clear();
        eng::Resources::SetRoots({dir.Path()});
        eng::Time::Reset();
        // With a fixed frame length, a number of steps is an exact time: 30 frames are half a
        // second.
        eng::Time::SetFixedFrameTime(1.0f / 60.0f);
        Journal().clear();
    }
    void TearDown() override {
        eng::Resources::Clear();
        eng::Time::SetFixedFrameTime(0);
    }
    void WriteAsset(const std::string& resourcePath, const std::string& text) {
        std::string file = dir.Path() + "/" + resourcePath;
        // Opening a file for writing doesn't create its folders. The stream below is a temporary,
        // closed at the end of its statement, so the text is on disk before a load follows.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << text;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(0);
    }

    // Members are destroyed in reverse order: each service scope ends before the object it refers
    // to, and the folder goes last.
    TempDir dir;
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
};

}  // namespace test
