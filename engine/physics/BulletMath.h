/*
 * Copies vectors and rotations between glm and Bullet component by component, without changing
 * axes or units.
 */
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

// Conversions between glm and Bullet values.
class BulletMath {
  public:
    static btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    // A btTransform built this way carries no scale, so scale has to reach the simulation by
    // another path.
    static btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
        return btTransform(ToBullet(rotation), ToBullet(position));
    }
    static glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    // This constructor takes w first, while Bullet's takes it last.
    static glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
};

}  // namespace eng
