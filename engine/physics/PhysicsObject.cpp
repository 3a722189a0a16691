/*
 * Keeps one scene object mirrored in Bullet as a set of parts plus, when a Rigidbody is present,
 * one rigid body. Component changes take the old mirror out of the world and set a dirty flag, and
 * the next Sync builds a new one from the components. Without such a change, Sync just moves the
 * existing parts and hands pending input to a dynamic body. Around a step the order is Sync,
 * BeginStep, the simulation, then EndStep, which writes the simulated pose and velocity back.
 * Remembered versions of the transform, shapes and settings tell the two sides apart.
 */
#include "engine/physics/PhysicsObject.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
// Bullet reads a mass of 0 as immovable, so a dynamic body is held above it.
constexpr float MinMass = 1e-4f;
// Bullet's defaults put a slowly sliding body to sleep; these only stop what has come to rest.
constexpr float SleepLinear = 0.05f;
constexpr float SleepAngular = 0.05f;

// Drag as a fraction lost per step (v' = v / (1 + drag·dt)) expressed as Bullet's damping,
// which keeps (1 - damping)^dt of the velocity.
float DampingFor(float drag) {
    if (drag <= 0) return 0;
    float dt = Time::FixedDeltaTime;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Relies on the X, Y and Z flags being three consecutive bits starting at freezeX. If freezeX were
// 2, constraints of 4 would give (1, 0, 1), freezing Y alone.
btVector3 AxisFactors(int constraints, int freezeX) {
    return btVector3((constraints & freezeX) ? 0.0f : 1.0f, (constraints & (freezeX << 1)) ? 0.0f : 1.0f,
                     (constraints & (freezeX << 2)) ? 0.0f : 1.0f);
}
}  // namespace

PhysicsObject::PhysicsObject(btDiscreteDynamicsWorld& world, SceneObject& object)
    : world_(world), object_(&object), id_(object.InstanceId()) {}

PhysicsObject::~PhysicsObject() {
    Teardown();
}

void PhysicsObject::AddCollider(Collider& collider) {
    // Adding the same collider twice changes nothing and costs no rebuild.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    colliders_.emplace_back(&collider);
    MarkDirty();
}

void PhysicsObject::RemoveCollider(const Collider& collider) {
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const Ref<Collider>& c) { return c.Get() == &collider; });
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    MarkDirty();
}

void PhysicsObject::SetRigidbody(Rigidbody* body) {
    if (rigidbody_.Get() == body) return;
    rigidbody_.Reset(body);
    MarkDirty();
}

void PhysicsObject::MarkDirty() {
    // Out of the world at once, so a removed collider is never hit by the next query; rebuilt
    // at the next sync.
    Teardown();
    dirty_ = true;
}

void PhysicsObject::MarkDirtyIfBelow(const SceneObject& ancestor) {
    const SceneObject* object = object_.Get();
    // The ancestor itself is left out, because setting its body already marked it.
    if (object && object != &ancestor && object->IsChildOf(&ancestor)) MarkDirty();
}

bool PhysicsObject::IsDone() const {
    return !object_ || (colliders_.empty() && !rigidbody_);
}

bool PhysicsObject::IsDynamic() const {
    return body_ && !body_->isKinematicObject();
}

bool PhysicsObject::NeedsRebuild(Rigidbody* body) const {
    // Three things outdate the built parts: an explicit mark, a changed body setting, and a
    // collider that is gone or has a newer shape than the one recorded at build time.
    if (dirty_) return true;
    if (body && body->SettingsRevision() != settingsRevision_) return true;
    for (const auto& part : parts_) {
        const Collider* collider = part->collider.Get();
        if (!collider || collider->ShapeRevision() != part->revision) return true;
    }
    return false;
}

// Requested moves go through the transform before Sync compares versions, so they take the same
// path as a direct edit of the transform. Clearing them makes each request count once.
void PhysicsObject::ApplyMoves(Rigidbody& body) {
    Transform& t = object_->GetTransform();
    if (body.movePosition_) t.SetPosition(*body.movePosition_);
    if (body.moveRotation_) t.SetRotation(*body.moveRotation_);
    body.movePosition_.reset();
    body.moveRotation_.reset();
}

bool PhysicsObject::Sync() {
    SceneObject* object = object_.Get();
    if (!object) {
        Teardown();
        // Answering true lets SyncTransforms go on to ask IsDone, which then drops this object.
        return true;
    }
    // Queries sync every object each time, so the common case (nothing changed) stays cheap:
    // component changes mark the object dirty themselves and only the transform is polled.
    Rigidbody* body = rigidbody_.Get();
    const Transform& t = object->GetTransform();
    // A changed body setting is not looked for here; it gets past this exit because the change
    // marked the object dirty through the world.
    if (!dirty_ && t.Version() == transformVersion_ && (!body || !body->HasPendingInput())) return false;

    size_t before = colliders_.size();
    // Build dereferences each collider without a check, so references to destroyed ones have to go
    // first.
    std::erase_if(colliders_, [](const Ref<Collider>& c) { return !c; });
    if (colliders_.size() != before) dirty_ = true;
    if (body) ApplyMoves(*body);

    bool moved = t.Version() != transformVersion_;
    // Shapes are built for one particular scale, so a new scale needs new shapes, while a plain
    // move can keep them.
    if (moved && t.LossyScale() != scale_) dirty_ = true;
    if (NeedsRebuild(body)) {
        Teardown();
        Build();
    } else if (moved) {
        PlaceParts(t.Position(), t.Rotation(), true);
        transformVersion_ = t.Version();
    }
    // After a rebuild of a dynamic body this finds nothing left to apply, since BuildBody has
    // already consumed the input.
    if (body && IsDynamic()) ApplyInput(*body);
    return true;
}

// withBody is true when the transform leads and false after a step, when the body's pose came from
// the simulation and the other parts merely follow it.
void PhysicsObject::PlaceParts(const glm::vec3& position, const glm::quat& rotation, bool withBody) {
    for (const auto& part : parts_) {
        btCollisionObject* target = part->object.get();
        if (!target) {
            if (!withBody || !body_) continue;
            target = body_.get();
        }
        // The shape's offset turns with the object: position (5, 0, 0), offset (0, 1, 0) and a
        // quarter turn about Z put the shape at (4, 0, 0). EndStep undoes exactly this.
        btTransform pose = BulletMath::ToBullet(position + rotation * part->shape.offset, rotation);
        target->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation transform here. Bullet gets its velocity
        // from the difference between that and the new pose during the next step.
        if (target == body_.get()) {
            // A dynamic body moved by its transform is placed, not swept: no speed from the jump.
            if (IsDynamic()) {
                body_->setInterpolationWorldTransform(pose);
                body_->activate(true);
            }
            continue;
        }
        // The world does not refresh the boxes of inactive objects by itself, so a moved static
        // part would otherwise still be found at its old place.
        world_.updateSingleAabb(target);
    }
    // Without a solid collider no part stands for the body, so it sits at the object's own pose
    // with no offset.
    if (withBody && body_ && bodyPart_ < 0) {
        body_->setWorldTransform(BulletMath::ToBullet(position, rotation));
        if (IsDynamic()) body_->setInterpolationWorldTransform(body_->getWorldTransform());
    }
}

// Expects a finished Teardown: parts_ must be empty and bodyPart_ must be -1, or the choice of the
// body's part goes wrong. The recorded scale and versions are what later syncs compare against.
void PhysicsObject::Build() {
    dirty_ = false;
    SceneObject& object = *object_;
    const Transform& t = object.GetTransform();
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    scale_ = t.LossyScale();
    transformVersion_ = t.Version();
    Rigidbody* body = rigidbody_.Get();
    settingsRevision_ = body ? body->SettingsRevision() : 0;
    bool dynamic = body && !body->IsKinematic();

    for (const Ref<Collider>& ref : colliders_) {
        Collider* collider = ref.Get();
        // Parts live on the heap because Bullet holds the address of their proxy, which must not
        // move when the vector grows.
        auto part = std::make_unique<Part>();
        part->collider = ref;
        part->revision = collider->ShapeRevision();
        Rigidbody* carrier = body ? body : collider->AttachedRigidbody();
        part->proxy = {ref, Ref<Rigidbody>(carrier), collider->InstanceId(),
                       carrier ? carrier->InstanceId() : 0};
        // The first solid collider with a usable shape lends it to the body. For a trigger, a
        // solid A and a solid B, A becomes the body's part at index 1, while the trigger and B get
        // collision objects of their own.
        bool isBody = body && bodyPart_ < 0 && !collider->IsTrigger();
        part->shape = ShapeBuilder::Build(collider->Shape(), scale_, isBody && dynamic);
        // A part without a shape is still kept, so NeedsRebuild sees when its collider's shape
        // revision changes.
        if (!part->shape.shape) {
            parts_.push_back(std::move(part));
            continue;
        }
        if (isBody) {
            bodyPart_ = static_cast<int>(parts_.size());
            parts_.push_back(std::move(part));
            continue;
        }
        auto co = std::make_unique<btCollisionObject>();
        co->setCollisionShape(part->shape.shape.get());
        co->setUserPointer(&part->proxy);
        int flags = co->getCollisionFlags();
        if (collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (carrier) {
            // Carried along by a body: moved every step like a kinematic body, never asleep.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            co->setActivationState(DISABLE_DEACTIVATION);
        }
        co->setCollisionFlags(flags);
        // The pose is set before the object is added, because Bullet computes its first bounding
        // box on adding.
        co->setWorldTransform(BulletMath::ToBullet(position + rotation * part->shape.offset, rotation));
        world_.addCollisionObject(co.get(), ColliderProxy::GroupOf(carrier != nullptr),
                                  ColliderProxy::MaskOf(carrier != nullptr));
        // The world keeps a bare pointer and the part owns the object, so Teardown must remove it
        // from the world before freeing it.
        part->object = std::move(co);
        parts_.push_back(std::move(part));
    }
    // The body comes last, since only after the loop is it settled which part lends its shape.
    if (body) BuildBody(*body, position, rotation);
}

void PhysicsObject::BuildBody(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation) {
    bool dynamic = !body.IsKinematic();
    btCollisionShape* shape = nullptr;
    glm::vec3 offset(0.0f);
    ColliderProxy* proxy = &bodyProxy_;
    if (bodyPart_ >= 0) {
        Part& part = *parts_[static_cast<size_t>(bodyPart_)];
        shape = part.shape.shape.get();
        offset = part.shape.offset;
        proxy = &part.proxy;
    } else {
        // Bullet wants a shape for each body, so one without a solid collider gets an empty one.
        // Its proxy names no collider, which makes ray queries skip it.
        emptyShape_ = std::make_unique<btEmptyShape>();
        shape = emptyShape_.get();
        bodyProxy_ = {Ref<Collider>(), Ref<Rigidbody>(&body), 0, body.InstanceId()};
    }
    float mass = dynamic ? std::max(body.Mass(), MinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    // With an empty shape the inertia stays zero. Bullet turns that into a zero inverse inertia,
    // so torques do not spin such a body.
    if (dynamic && bodyPart_ >= 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BulletMath::ToBullet(position + rotation * offset, rotation);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(proxy);
    body_->setSleepingThresholds(SleepLinear, SleepAngular);
    if (!dynamic) {
        int flags = body_->getCollisionFlags();
        body_->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Settings must be in place before the body is added: adding copies the world's gravity to it
    // unless the flag set here forbids that.
    ApplySettings(body);
    world_.addRigidBody(body_.get(), ColliderProxy::BodyGroup, ColliderProxy::MaskOf(true));
    if (!dynamic) {
        body_->setActivationState(DISABLE_DEACTIVATION);
        return;
    }
    if (!body.UseGravity()) body_->setGravity(btVector3(0, 0, 0));
    // A new Bullet body starts at rest. Raising both flags makes ApplyInput hand over the
    // velocities kept in the component, so a body moving at (3, 0, 0) still does so after a
    // rebuild.
    body.velocitySet_ = true;
    body.angularVelocitySet_ = true;
    ApplyInput(body);
}

void PhysicsObject::ApplySettings(Rigidbody& body) {
    if (body.UseGravity()) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    body_->setDamping(DampingFor(body.Drag()), DampingFor(body.AngularDrag()));
    body_->setLinearFactor(AxisFactors(body.Constraints(), Rigidbody::FreezePositionX));
    body_->setAngularFactor(AxisFactors(body.Constraints(), Rigidbody::FreezeRotationX));
}

// Takes over what the component collected and clears it, so no input is applied twice. Velocities
// go first; a torque impulse changes the angular velocity at once and would be overwritten if it
// came before them.
void PhysicsObject::ApplyInput(Rigidbody& body) {
    bool woke = false;
    // Frozen axes hold against velocities set by hand too, not only against forces.
    if (body.velocitySet_) {
        // With Y frozen, a set velocity of (3, 4, 0) arrives as (3, 0, 0).
        body_->setLinearVelocity(BulletMath::ToBullet(body.velocity_) * body_->getLinearFactor());
        body.velocitySet_ = false;
        woke = true;
    }
    if (body.angularVelocitySet_) {
        body_->setAngularVelocity(BulletMath::ToBullet(body.angularVelocity_) * body_->getAngularFactor());
        body.angularVelocitySet_ = false;
        woke = true;
    }
    if (body.force_ != glm::vec3(0.0f)) {
        body_->applyCentralForce(BulletMath::ToBullet(body.force_));
        body.force_ = glm::vec3(0.0f);
        woke = true;
    }
    if (body.torque_ != glm::vec3(0.0f)) {
        body_->applyTorque(BulletMath::ToBullet(body.torque_));
        body.torque_ = glm::vec3(0.0f);
        woke = true;
    }
    if (body.torqueImpulse_ != glm::vec3(0.0f)) {
        body_->applyTorqueImpulse(BulletMath::ToBullet(body.torqueImpulse_));
        body.torqueImpulse_ = glm::vec3(0.0f);
        woke = true;
    }
    // Setting a velocity does not wake a sleeping Bullet body, so without this the input would
    // have no visible effect.
    if (woke) body_->activate(true);
}

void PhysicsObject::BeginStep() {
    Rigidbody* body = rigidbody_.Get();
    // Taken before contacts change the velocity. A kinematic body gets its value in EndStep,
    // because its speed is known only once the step has run.
    if (body && IsDynamic()) body->stepVelocity_ = BulletMath::ToGlm(body_->getLinearVelocity());
}

void PhysicsObject::EndStep() {
    Rigidbody* body = rigidbody_.Get();
    SceneObject* object = object_.Get();
    if (!body || !body_ || !object) return;
    if (!IsDynamic()) {
        // The simulation derived the kinematic body's speed from the move it just made.
        body->stepVelocity_ = BulletMath::ToGlm(body_->getLinearVelocity());
        if (!body->velocitySet_) body->velocity_ = body->stepVelocity_;
        return;
    }
    // A sleeping body has not moved, and leaving its transform alone keeps the next Sync on its
    // early exit.
    if (!body_->isActive()) return;
    const btTransform& pose = body_->getWorldTransform();
    glm::quat rotation = BulletMath::ToGlm(pose.getRotation());
    glm::vec3 offset =
        bodyPart_ >= 0 ? parts_[static_cast<size_t>(bodyPart_)]->shape.offset : glm::vec3(0.0f);
    glm::vec3 position = BulletMath::ToGlm(pose.getOrigin()) - rotation * offset;
    Transform& t = object->GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Remembers our own write. Otherwise the next Sync would take it for an outside move, place
    // the body again and wake it, and it could never fall asleep.
    transformVersion_ = t.Version();
    PlaceParts(position, rotation, false);
    // A velocity still waiting to be applied is not replaced by the simulated one.
    if (!body->velocitySet_) body->velocity_ = BulletMath::ToGlm(body_->getLinearVelocity());
    if (!body->angularVelocitySet_) body->angularVelocity_ = BulletMath::ToGlm(body_->getAngularVelocity());
}

// Everything leaves the world before it is freed, and the body goes before the parts because it
// points at a part's shape and proxy. Calling this again on an empty object does nothing.
void PhysicsObject::Teardown() {
    if (body_) world_.removeRigidBody(body_.get());
    body_.reset();
    emptyShape_.reset();
    for (auto& part : parts_) {
        if (part->object) world_.removeCollisionObject(part->object.get());
    }
    parts_.clear();
    bodyPart_ = -1;
}

}  // namespace eng
