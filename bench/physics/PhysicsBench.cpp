/*
 * Times the physics world's fixed step and its raycasts over one kind of scene. Each benchmark
 * builds its own level before the timed loop, so the set-up is not measured, and then drives that
 * one world without resetting it between iterations.
 */
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include "engine/core/Services.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

// A level's worth of physics: a pane, a frame of static parts and a heap of dirt pieces that
// fall onto a floor, as a scrape stage looks once pieces have been knocked off.
class BenchLevel {
  public:
    // Frame time is static state shared by the whole process, so it is fixed here and set back to
    // 0 in the destructor.
    BenchLevel() {
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(eng::Time::FixedDeltaTime);
        world_.Install(scene_);
        eng::SceneObject* floor = scene_.CreateObject("Floor");
        floor->GetTransform().SetPosition({0, -1, 0});
        floor->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 40});
        eng::SceneObject* pane = scene_.CreateObject("Pane");
        pane->GetTransform().SetLocalScale({20, 20, 1});
        pane->GetTransform().SetPosition({0, 10, 5});
        auto* quad = pane->AddComponent<eng::MeshCollider>();
        quad->SetQuad(true);
        quad->SetIsTrigger(true);
        // Twenty to a row: x runs from -19 to 19 and y from 1 to 19, at z 8 behind the pane at z
        // 5. Odd indices are boxes and even ones spheres, 99 of each.
        for (int i = 0; i < 198; ++i) {
            eng::SceneObject* part = scene_.CreateObject("Static");
            part->GetTransform().SetPosition(
                {static_cast<float>(i % 20) * 2 - 19, static_cast<float>(i / 20) * 2 + 1, 8});
            if (i % 2) {
                part->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
            } else {
                part->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
            }
        }
        // Ten by ten pieces 0.6 wide, spaced 1 across and 1.1 up, so they start with gaps between
        // them.
        for (int i = 0; i < 100; ++i) {
            eng::SceneObject* piece = scene_.CreateObject("Piece");
            piece->GetTransform().SetPosition(
                {static_cast<float>(i % 10) - 4.5f, 1 + static_cast<float>(i / 10) * 1.1f, 0});
            piece->AddComponent<eng::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            piece->AddComponent<eng::Rigidbody>();
        }
        // One frame runs here so that first-frame work stays out of the timings.
        Step();
    }
    ~BenchLevel() { eng::Time::SetFixedFrameTime(0); }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    void Step() { scene_.Step(0); }
    eng::PhysicsWorld& World() { return world_; }

  private:
    // Order matters: members are destroyed in reverse, so each service scope ends before the
    // object it refers to, and the world goes before the scene.
    eng::Scene scene_;
    eng::ServiceScope<eng::Scene> sceneService_{scene_};
    eng::PhysicsWorld world_;
    eng::ServiceScope<eng::PhysicsWorld> worldService_{world_};
};

void BM_FixedStep(benchmark::State& state) {
    BenchLevel level;
    // Steps the world directly, not through the scene. Each step continues from the last, so the
    // mean covers the heap as it changes.
    for (auto _ : state) level.World().FixedStep();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

void BM_Raycasts(benchmark::State& state) {
    BenchLevel level;
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            // Touch rays from the camera towards the pane, spread over the screen.
            glm::vec3 target(static_cast<float>(i % 40) * 0.5f - 10, static_cast<float>(i / 40) * 0.8f, 5);
            // The longest offset to a target is (-10, -10, 15), about 20.6 units, well within the
            // limit of 100.
            glm::vec3 origin(0, 10, -10);
            eng::RaycastHit hit;
            hits += eng::Physics::Raycast(origin, target - origin, 100.0f, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // Counts rays, not passes, so the reported rate is per raycast.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
