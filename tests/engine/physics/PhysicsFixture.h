/*
 * Gives each test its own scene with a physics world installed in it, plus helpers to fill,
 * advance and query that scene. SetUp resets the clock, sets the frame time to the fixed step and
 * installs the world, so objects should be made only after it has run. A test then builds objects
 * with the Make helpers, moves time on with Step and casts rays with RayDown. ContactProbe is a
 * component to add to an object whose contacts a test wants to read back afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace test {

// Writes down the contacts its object hears.
class ContactProbe : public eng::Component {
    ENG_COMPONENT("ContactProbe")
  public:
    static void Reflect(auto&) {}

    std::vector<std::string> triggers;  // names of the other objects, in order
    std::vector<eng::Collision> collisions;
    std::function<void(eng::Collider&)> onTrigger;

    void OnTriggerEnter(eng::Collider& other) override {
        // The name is copied and stored before the callback runs, so a callback already sees this
        // contact in triggers, and the entry stays readable if the other object is destroyed
        // later.
        triggers.push_back(other.GetSceneObject().Name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const eng::Collision& collision) override { collisions.push_back(collision); }
};

// A standalone scene with a physics world, one fixed step per frame.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(eng::Time::FixedDeltaTime);
        world.Install(scene);
    }
    // The frame time is static state of eng::Time and outlives the fixture, so without this it
    // would carry over into later tests in the same process.
    void TearDown() override { eng::Time::SetFixedFrameTime(0); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Step(0);
    }

    eng::SceneObject* MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                              bool trigger = false) {
        eng::SceneObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }
    eng::SceneObject* MakeSphere(const std::string& name, const glm::vec3& position, float radius) {
        eng::SceneObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<eng::SphereCollider>()->SetRadius(radius);
        return object;
    }
    static eng::Rigidbody* AddBody(eng::SceneObject* object, bool kinematic, bool gravity) {
        auto* body = object->AddComponent<eng::Rigidbody>();
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }
    static bool RayDown(const glm::vec3& from, eng::RaycastHit& hit) {
        return eng::Physics::Raycast(from, {0, -1, 0}, 100.0f, hit);
    }

    eng::Scene scene;
    // Members are destroyed in reverse order, so each service scope ends before the object it was
    // given.
    eng::ServiceScope<eng::Scene> sceneService{scene};
    eng::PhysicsWorld world;  // after the scene: it leaves the scene's frame before the scene goes
    eng::ServiceScope<eng::PhysicsWorld> worldService{world};
};

}  // namespace test
