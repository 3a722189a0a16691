#pragma once
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/ColliderProxy.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

// Turns the touching pairs of each step into enter events: a pair is reported in the step it
// starts touching and again only after it has come apart.
class ContactTracker {
  public:
    // Reads the pairs that touch after a step and answers those that did not touch before.
    void Gather(btDispatcher& dispatcher);
    // Calls OnTriggerEnter or OnCollisionEnter on the components of both objects of each new pair.
    void Dispatch();
    void Clear();
    size_t TouchingCount() const { return touching_.size(); }

  private:
    struct Contact {
        ColliderProxy a;
        ColliderProxy b;
        glm::vec3 point{0.0f};
        glm::vec3 normalOnB{0.0f};  // from b towards a
    };

    static glm::vec3 StepVelocity(const Ref<Rigidbody>& body);
    static void NotifyTrigger(SceneObject& object, const Ref<Collider>& other);
    static void NotifyCollision(SceneObject& object, const ColliderProxy& self, const ColliderProxy& other,
                                const glm::vec3& point, const glm::vec3& normal);

    std::set<std::pair<uint64_t, uint64_t>> touching_;
    std::set<std::pair<uint64_t, uint64_t>> scratch_;
    std::vector<Contact> fresh_;
};

}  // namespace eng
