/*
 * Decides, before Bullet tests a shape, whether a ray may hit it, by following the broadphase
 * entry to its collision object, proxy and collider.
 */
#include "engine/physics/RayQuery.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/scene/SceneObject.h"

namespace eng {

template <class Base>
bool RayQuery<Base>::Accepts(const btBroadphaseProxy* proxy, uint32_t layerMask, QueryTriggers triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = object ? static_cast<const ColliderProxy*>(object->getUserPointer()) : nullptr;
    const Collider* collider = owner ? owner->collider.Get() : nullptr;
    if (!collider) return false;
    if (triggers == QueryTriggers::Ignore && collider->IsTrigger()) return false;
    int layer = collider->GetSceneObject().Layer();
    // Shifting a 32-bit mask by a number outside 0 to 31 is undefined. Within it, mask 5 accepts
    // layers 0 and 2 and refuses layer 1.
    if (layer < 0 || layer > 31) return false;
    return (layerMask >> layer) & 1u;
}

// Accepts is defined only here, so each callback type that PhysicsWorld uses needs its
// instantiation.
template class RayQuery<btCollisionWorld::ClosestRayResultCallback>;
template class RayQuery<btCollisionWorld::AllHitsRayResultCallback>;

}  // namespace eng
