/*
 * Forwards the static physics calls to the PhysicsWorld registered in Services. The world is
 * looked up anew on each call and no pointer is kept, so replacing it takes effect at the next
 * call. Both Raycast overloads end in the one taking a Ray.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {
PhysicsWorld* World() {
    PhysicsWorld* world = Services::Get<PhysicsWorld>();
    if (!world && RunState::FirstTime("physics query with no physics world"))
        Log::Warning("physics query with no physics world: nothing is hit");
    return world;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, QueryTriggers triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    PhysicsWorld* world = World();
    // With no world the call stops here and hit keeps whatever the caller had in it, so read it
    // only after true.
    return world && world->Raycast(ray, maxDistance, hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* world = Services::Get<PhysicsWorld>();
    return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Without a world the value is dropped, and Gravity() goes on answering its default.
    if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

}  // namespace eng
