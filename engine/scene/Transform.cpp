/*
 * Keeps an object's local position, rotation and scale and derives world values through the parent
 * chain. Local setters store a value and mark the subtree dirty; the matrix is rebuilt on the next
 * LocalToWorld, which brings the ancestors up to date first. World setters convert into the
 * parent's space and then use the local setters, so those changes reach MarkDirty too. Rotation
 * and LossyScale walk the chain themselves, without the cached matrix.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/SceneObject.h"

namespace eng {

Transform* Transform::Parent() const {
    SceneObject* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    // Counted before the early return, so a change made while already dirty still moves this
    // version.
    ++version_;
    // A clean child always means a clean parent (a child's matrix is computed from its parent's),
    // so a dirty transform already has a dirty subtree whose versions moved since last read.
    if (dirty_) return;
    dirty_ = true;
    for (const auto& child : owner_.Children()) child->GetTransform().MarkDirty();
}

uint64_t Transform::Version() const {
    return version_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Applied right to left: with scale 2, a quarter turn about y and position (5, 0, 0), the
        // point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (5, 0, -2).
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        const Transform* parent = Parent();
        world_ = parent ? parent->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(world, 1)) : world);
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    // Solves parent * local = world for local.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // A per-axis product that ignores turns between levels, so it is approximate for a rotated
    // child of an unevenly scaled parent.
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - Position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH points +z at the target, which is our forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& qIn) {
    // Inverse of QuatFromEuler (y * x * z); answers angles in [0, 360).
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes columns first: m[2] is the turned forward axis, and its y is -sin(x). The clamp
    // below keeps rounding past 1 from making asin answer NaN.
    float sx = -m[2][1];
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 the y and z turns share one axis, so z becomes 0 and y carries both:
        // (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        // A tiny negative such as -0.0001 has just wrapped to 359.9999; it reads as 0 instead.
        if (deg[i] >= 359.9995f) deg[i] = 0;
    }
    return deg;
}

}  // namespace eng
