/*
 * Checks how rigid bodies move under velocity, gravity, forces, drag and constraints, and how
 * colliders follow them. A test builds its objects, sets up a body, advances the world by fixed
 * steps and compares the transform with a position worked out by hand. A step lasts 0.02 seconds,
 * so 50 steps are one second. Moves asked for through MovePosition and MoveRotation show only
 * after the next step.
 */
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Services.h"

using namespace test;
using eng::SceneObject;

namespace {
class BodyTest : public PhysicsTest {};
}  // namespace

TEST_F(BodyTest, VelocityWithoutGravityMovesByVelocityTimesTime) {
    SceneObject* ball = MakeSphere("Ball", {1, 2, 3}, 0.5f);
    // The two flags are kinematic and gravity, in that order.
    eng::Rigidbody* body = AddBody(ball, false, false);
    body->SetVelocity({0.3f, -0.2f, 2});
    Step(50);
    glm::vec3 p = ball->GetTransform().Position();
    EXPECT_NEAR(p.x, 1 + 0.3f, 1e-3f);
    EXPECT_NEAR(p.y, 2 - 0.2f, 1e-3f);
    EXPECT_NEAR(p.z, 3 + 2.0f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-5f);
}

TEST_F(BodyTest, GravityMakesADynamicBodyFall) {
    SceneObject* ball = MakeSphere("Ball", {0, 10, 0}, 0.5f);
    eng::Rigidbody* body = AddBody(ball, false, true);
    EXPECT_NEAR(eng::Physics::Gravity().y, -9.81f, 1e-6f);
    Step(50);
    // One second of free fall, stepped: 9.81 × 0.02² × (1 + 2 + ... + 50).
    EXPECT_NEAR(ball->GetTransform().Position().y, 10 - 9.81f * 0.0004f * 1275, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
}

TEST_F(BodyTest, BodyWithoutColliderStillSimulates) {
    SceneObject* empty = scene.CreateObject("Empty");
    AddBody(empty, false, false)->SetVelocity({0, 0, -6});
    Step(25);
    EXPECT_NEAR(empty->GetTransform().Position().z, -3.0f, 1e-3f);
}

TEST_F(BodyTest, KinematicPieceKnockedLooseFlies) {
    SceneObject* piece = MakeBox("Piece", {0, 0, 0}, {0.5f, 0.5f, 0.1f});
    eng::Rigidbody* body = AddBody(piece, true, true);
    Step(10);
    EXPECT_EQ(piece->GetTransform().Position(), glm::vec3(0.0f));
    body->SetIsKinematic(false);
    body->SetVelocity({0, 0, -6});
    Step(10);
    glm::vec3 p = piece->GetTransform().Position();
    // Ten steps are 0.2 seconds, and 0.2 * -6 is -1.2. Gravity, ignored while the body was
    // kinematic, now pulls it down by about 0.216.
    EXPECT_NEAR(p.z, -1.2f, 1e-3f);
    EXPECT_LT(p.y, -0.1f);
}

TEST_F(BodyTest, MovePositionAndRotationPlaceBodiesAtTheNextStep) {
    SceneObject* slider = MakeBox("Slider", {0, 0, 0}, {1, 1, 1});
    eng::Rigidbody* body = AddBody(slider, true, false);
    Step();
    body->MovePosition({2, 0, 0});
    body->MoveRotation(eng::Transform::QuatFromEuler({0, 90, 0}));
    EXPECT_EQ(slider->GetTransform().Position(), glm::vec3(0.0f));
    Step();
    EXPECT_NEAR(slider->GetTransform().Position().x, 2.0f, 1e-6f);
    EXPECT_NEAR(slider->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // The simulation saw the move as a speed, which is what lets it push things.
    EXPECT_NEAR(body->Velocity().x, 2.0f / eng::Time::FixedDeltaTime, 1e-2f);

    SceneObject* ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    eng::Rigidbody* dynamic = AddBody(ball, false, false);
    dynamic->SetVelocity({1, 0, 0});
    dynamic->MovePosition({0, 0, 10});
    // For a dynamic body the move is a jump that leaves the velocity alone: z arrives at 10 while
    // x still advances by 1 * 0.02.
    Step();
    EXPECT_NEAR(ball->GetTransform().Position().z, 10.0f, 1e-5f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.02f, 1e-5f);
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOne) {
    SceneObject* pusher = MakeBox("Pusher", {-2, 0, 0}, {1, 1, 1});
    eng::Rigidbody* body = AddBody(pusher, true, false);
    SceneObject* crate = MakeBox("Crate", {0, 0, 0}, {1, 1, 1});
    AddBody(crate, false, false);
    for (int i = 1; i <= 50; ++i) {
        // The pusher travels from -2 to 0.5 in moves of 0.05. Its front face ends at x = 1, so the
        // crate has to give way.
        body->MovePosition({-2 + 0.05f * i, 0, 0});
        Step();
    }
    EXPECT_GT(crate->GetTransform().Position().x, 0.4f);
}

TEST_F(BodyTest, ForcesImpulsesDragAndConstraints) {
    SceneObject* a = MakeSphere("A", {0, 0, 0}, 0.5f);
    eng::Rigidbody* pushed = AddBody(a, false, false);
    pushed->SetMass(2);
    pushed->AddForce({4, 0, 0});  // 2 m/s² for one step
    Step();
    EXPECT_NEAR(pushed->Velocity().x, 2.0f * eng::Time::FixedDeltaTime, 1e-5f);
    pushed->AddForce({0, 6, 0}, eng::ForceMode::Impulse);
    // An impulse changes the velocity at once, before a step: 6 / 2 is 3. The step after it must
    // not apply it again.
    EXPECT_NEAR(pushed->Velocity().y, 3.0f, 1e-5f);
    Step();
    EXPECT_NEAR(pushed->Velocity().y, 3.0f, 1e-4f);

    SceneObject* b = MakeSphere("B", {10, 0, 0}, 0.5f);
    eng::Rigidbody* damped = AddBody(b, false, false);
    damped->SetDrag(2);
    damped->SetVelocity({0, 0, 5});
    Step(50);
    // Drag 2 over one second leaves roughly 5 * e^-2, about 0.68, and the two bounds leave room
    // for how the solver steps it.
    EXPECT_LT(damped->Velocity().z, 1.0f);
    EXPECT_GT(damped->Velocity().z, 0.2f);

    SceneObject* c = MakeSphere("C", {20, 0, 0}, 0.5f);
    eng::Rigidbody* rail = AddBody(c, false, true);
    // Freezing Y holds the sphere up against gravity and freezing rotation cancels the torque,
    // while x stays free: 0.2 seconds at speed 1 lead from 20 to 20.2.
    rail->SetConstraints(eng::Rigidbody::FreezePositionY | eng::Rigidbody::FreezeRotation);
    rail->SetVelocity({1, 0, 0});
    rail->AddTorque({0, 0, 5}, eng::ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(c->GetTransform().Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(c->GetTransform().Position().x, 20.2f, 1e-3f);
    EXPECT_NEAR(c->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
}

TEST(PhysicsWorldTest, TakesInCollidersMadeBeforeIt) {
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    ASSERT_EQ(eng::Services::Get<eng::PhysicsWorld>(), nullptr);
    SceneObject* early = scene.CreateObject("Early");
    early->AddComponent<eng::BoxCollider>();
    eng::RaycastHit hit;
    // Without a physics world a raycast finds nothing, though the collider already exists.
    EXPECT_FALSE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));

    eng::PhysicsWorld world;
    eng::ServiceScope<eng::PhysicsWorld> worldService{world};
    // Install takes over colliders already in the scene, so the ray hits without a step. The top
    // of the default box lies at 0.5.
    world.Install(scene);
    ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.sceneObject.Get(), early);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(BodyTest, ChildCollidersRideWithTheirBodyWithoutPushingIt) {
    SceneObject* cart = MakeBox("Cart", {0, 0, 0}, {2, 1, 1});
    eng::Rigidbody* body = AddBody(cart, false, false);
    SceneObject* seat = scene.CreateObject("Seat", cart);
    seat->GetTransform().SetLocalPosition({0, 0.4f, 0});  // overlaps the cart's own box
    seat->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
    body->SetVelocity({1, 0, 0});
    // The overlapping colliders belong to the same body, so they must not push each other apart; a
    // push would show as drift in x or y.
    Step(25);
    EXPECT_NEAR(cart->GetTransform().Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(cart->GetTransform().Position().y, 0.0f, 1e-4f);

    eng::RaycastHit hit;
    ASSERT_TRUE(RayDown({0.5f, 10, 0}, hit));
    // The ray meets the seat before the cart: 0.4 plus half the seat's height is 0.9. The hit
    // names the child as its object but the parent's body as its rigidbody.
    EXPECT_EQ(hit.sceneObject.Get(), seat);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_NEAR(hit.point.y, 0.9f, 1e-3f);
}
