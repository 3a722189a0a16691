/*
 * Builds a small object tree with an Animator from template text and steps it at a fixed frame
 * time, so that tests can count frames instead of seconds. SetUp registers the component types
 * before Build parses a template that names them. Build fills root, which the accessors
 * dereference, so a test calls it first. The listener sits on the same object as the animator and
 * keeps what it receives for the test to read.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace test {

// Receives animation events and colours, and writes down each with the clip time it came at.
class AnimListener : public eng::Component, public eng::AnimColorTarget {
    ENG_COMPONENT("AnimListener")
  public:
    std::vector<std::string> calls;
    std::vector<float> callTimes;
    eng::Color color = eng::Color::White();
    bool destroyOnKill = false;

    static void Reflect(auto& t) {
        t.Method("Ping", &AnimListener::Ping);
        t.Method("Say", &AnimListener::Say);
        t.Method("Kill", &AnimListener::Kill);
    }
    void Ping() { Record("Ping"); }
    void Say(const std::string& text) { Record("Say " + text); }
    void Kill() {
        Record("Kill");
        // Record runs first because it reads this object's animator and writes to this component,
        // and both go with the object.
        eng::Services::Get<eng::Scene>()->DestroyImmediate(&GetSceneObject());
    }
    void SetAnimColor(const eng::Color& c) override { color = c; }

  private:
    void Record(const std::string& call) {
        calls.push_back(call);
        auto* animator = GetSceneObject().GetComponent<eng::Animator>();
        // The -1 stands in when the object has no animator, which keeps callTimes as long as
        // calls: the same index in both is the same call.
        callTimes.push_back(animator ? animator->ClipTime() : -1);
    }
};

// A standalone scene at 60 frames a second; animators are built from templates.
class AnimatorTest : public ::testing::Test {
  protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    void SetUp() override {
        eng::RegisterAnimComponents();
        eng::TypeRegistry::Instance().Register<AnimListener>();
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(FrameTime);
    }
    void TearDown() override {
        // Cleared here, while the Scene service is still installed, since components such as
        // AnimListener look it up.
        scene.Clear();
        eng::Time::SetFixedFrameTime(0);
    }

    // An object with an AnimListener and an Animator of the given members, and children
    // "Child" and "Other".
    eng::SceneObject* Build(const std::string& animatorMembers) {
        // The members are pasted after a comma inside the Animator's JSON object, so pass at least
        // one member, without outer braces or a trailing comma.
        std::string text =
            R"({"name": "Root", "components": [{"type": "AnimListener"}, {"type": "Animator", )" +
            animatorMembers + R"(}], "children": [{"name": "Child"}, {"name": "Other"}]})";
        auto prefab = eng::Template::FromText(text, "Anim.json");
        EXPECT_NE(prefab, nullptr);
        root = prefab ? eng::Instantiate(prefab) : nullptr;
        return root;
    }
    eng::Animator& Anim() { return *root->GetComponent<eng::Animator>(); }
    AnimListener& Listener() { return *root->GetComponent<AnimListener>(); }
    eng::SceneObject& Child() { return *root->FindChild("Child"); }
    void Step(int frames = 1) {
        // Each step lasts the fixed frame time from SetUp, so 15 steps are 0.25 s.
        for (int i = 0; i < frames; ++i) scene.Step(0);
    }

    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    eng::SceneObject* root = nullptr;
};

}  // namespace test
