#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>

#include "engine/physics/QueryTriggers.h"

namespace eng {

// A Bullet ray callback that skips colliders on layers outside the mask, triggers when asked,
// and anything whose collider is gone.
template <class Base>
class RayQuery : public Base {
  public:
    RayQuery(const btVector3& from, const btVector3& to, uint32_t layerMask, QueryTriggers triggers)
        : Base(from, to), layerMask_(layerMask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(proxy, layerMask_, triggers_);
    }

  private:
    static bool Accepts(const btBroadphaseProxy* proxy, uint32_t layerMask, QueryTriggers triggers);

    uint32_t layerMask_;
    QueryTriggers triggers_;
};

}  // namespace eng
