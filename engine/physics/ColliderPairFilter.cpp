/*
 * Filters broadphase pairs by group and mask in both directions, then by the body that carries
 * each collider.
 */
#include "engine/physics/ColliderPairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/ColliderProxy.h"

namespace eng {
namespace {
const ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const ColliderProxy*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool ColliderPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    bool groups = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                  (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    if (!groups) return false;
    const ColliderProxy* a = ProxyOf(proxy0);
    const ColliderProxy* b = ProxyOf(proxy1);
    // An object without a proxy is judged by its groups alone.
    if (!a || !b) return true;
    // Id 0 means no body, so two zeros do not count as the same body: 7 and 7 are refused, 7 and 0
    // are kept.
    return a->bodyId == 0 || a->bodyId != b->bodyId;
}

}  // namespace eng
