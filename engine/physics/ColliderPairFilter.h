#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace eng {

// Decides which pairs the broadphase keeps: the groups above, and never two colliders carried
// by the same body (a body's own trigger or a child's collider must not push the body).
class ColliderPairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace eng
