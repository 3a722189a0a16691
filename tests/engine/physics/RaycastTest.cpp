/*
 * Casts rays at colliders built in a fresh scene and compares the hits with values worked out by
 * hand. The first test runs a table of shapes through one closest-hit check; the others cover
 * ordering, moved transforms, triggers and layers, removal from the world, colliders read from a
 * template, and world bounds. Most queries follow a transform or component change with no step in
 * between, so the physics world has to take up pending changes when it is asked.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace test;
using eng::RaycastHit;
using eng::SceneObject;

namespace {

// Compares each axis by itself with an absolute tolerance, so a failure shows which axis is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One collider set-up, a ray and the closest hit expected from it. The build function returns the
// object that should be hit, which may be the child of another object it made.
struct RayCase {
    const char* name;
    std::function<SceneObject*(eng::Scene&)> build;
    eng::Ray ray;
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

class RaycastTest : public PhysicsTest {};

}  // namespace

TEST_F(RaycastTest, ClosestHitReportsPointNormalDistanceAndObject) {
    const std::vector<RayCase> cases = {
        {"box from above",
         [](eng::Scene& s) {
             SceneObject* o = s.CreateObject("Target");
             // The centre is at y = 1 and half the height is 1, so the top face is at y = 2, which
             // is 8 below the ray's start at y = 10.
             o->GetTransform().SetPosition({0, 1, 0});
             o->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
             return o;
         },
         {{0.3f, 10, 0.2f}, {0, -1, 0}},
         {0.3f, 2, 0.2f},
         {0, 1, 0},
         8},
        {"box with a centre, unnormalised direction",
         [](eng::Scene& s) {
             SceneObject* o = s.CreateObject("Target");
             auto* box = o->AddComponent<eng::BoxCollider>();
             // The offset comes from the collider while the object stays at the origin. The near
             // face is at z = -0.5, so the distance from z = -10 is 9.5 in world units, even
             // though the ray's direction has length 3.
             box->SetCenter({5, 0, 0});
             box->SetSize({1, 1, 1});
             return o;
         },
         {{5, 0, -10}, {0, 0, 3}},
         {5, 0, -0.5f},
         {0, 0, -1},
         9.5f},
        {"box scaled by its parent",
         [](eng::Scene& s) {
             SceneObject* parent = s.CreateObject("Parent");
             // The scale reaches the collider through the parent only: half a unit of height times
             // 3 puts the top at y = 1.5, and 10 - 1.5 = 8.5.
             parent->GetTransform().SetLocalScale({1, 3, 1});
             SceneObject* o = s.CreateObject("Target", parent);
             o->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 1});
             return o;
         },
         {{0, 10, 0}, {0, -1, 0}},
         {0, 1.5f, 0},
         {0, 1, 0},
         8.5f},
        {"sphere",
         [](eng::Scene& s) {
             SceneObject* o = s.CreateObject("Target");
             // The near point is the centre's z minus the radius, 4 - 2 = 2, which is 8 from the
             // start at z = -6.
             o->GetTransform().SetPosition({1, 0, 4});
             o->AddComponent<eng::SphereCollider>()->SetRadius(2);
             return o;
         },
         {{1, 0, -6}, {0, 0, 1}},
         {1, 0, 2},
         {0, 0, -1},
         8},
        {"rotated quad pane",
         [](eng::Scene& s) {
             SceneObject* o = s.CreateObject("Target");
             // After the quarter turn about z, the 8-long side runs along y (4 each way) and the
             // 5-long side along x (2.5 each way). The ray at x = 2, y = 3.5 hits only because of
             // the turn: unrotated, the pane would end at y = 2.5.
             o->GetTransform().SetLocalScale({8, 5, 1});
             o->GetTransform().SetEulerAngles({0, 0, 90});
             o->AddComponent<eng::MeshCollider>()->SetQuad(true);
             return o;
         },
         {{2, 3.5f, -10}, {0, 0, 1}},
         {2, 3.5f, 0},
         {0, 0, -1},
         10},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* target = c.build(scene);
        RaycastHit hit;
        ASSERT_TRUE(eng::Physics::Raycast(c.ray, hit, 100.0f));
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_EQ(hit.sceneObject.Get(), target);
        EXPECT_EQ(hit.collider.Get(), target->GetComponent<eng::Collider>());
        // The cases share one scene, so the whole set-up has to go before the next ray is cast.
        // Where the target has a parent, destroying the target alone would leave that parent
        // behind.
        scene.DestroyImmediate(target->Parent() ? target->Parent() : target);
    }
}

TEST_F(RaycastTest, NearestOfSeveralWinsAndAllAreListedInOrder) {
    // The far box is made first, so returning hits in creation order would fail. The third box
    // covers x from 18 to 22 and is missed by a ray along x = 0.
    MakeBox("Far", {0, 0, 10}, {4, 4, 1});
    MakeBox("Near", {0, 0, 5}, {4, 4, 1});
    MakeBox("Aside", {20, 0, 7}, {4, 4, 1});
    RaycastHit hit;
    // The near box's front face is at z = 4.5, so it is 14.5 away: within 100, but beyond the 14
    // tried further down.
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.sceneObject->Name(), "Near");

    auto all = eng::Physics::RaycastAll({{0, 0, -10}, {0, 0, 1}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sceneObject->Name(), "Near");
    EXPECT_EQ(all[1].sceneObject->Name(), "Far");
    EXPECT_NEAR(all[1].distance, 19.5f, 1e-3f);

    // Out of reach, and a degenerate direction.
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, -10}, {0, 0, 1}, 14.0f, hit));
    // A zero vector cannot be normalised, so the answer has to be no hit, not a result computed
    // from it.
    EXPECT_FALSE(eng::Physics::Raycast({0, 0, -10}, {0, 0, 0}, 100.0f, hit));
}

TEST_F(RaycastTest, ColliderFollowsItsTransformPositionAndScale) {
    SceneObject* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(RayDown({0, 10, 0}, hit));

    // Moved by its transform, with no step in between: the query catches up by itself.
    box->GetTransform().SetPosition({5, 0, 0});
    EXPECT_FALSE(RayDown({0, 10, 0}, hit));
    ASSERT_TRUE(RayDown({5, 10, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    // The collider's size stays 1 and only the scale changes, so the top moves from 0.5 to 4 / 2 =
    // 2.
    box->GetTransform().SetLocalScale({1, 4, 1});
    ASSERT_TRUE(RayDown({5, 10, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);

    // A parent's move carries the child's collider too.
    SceneObject* holder = scene.CreateObject("Holder");
    // The holder is still at the origin when it takes the box, so the box stays at x = 5 in both
    // local and world terms. Moving the holder then puts the box at (5, 0, 30).
    box->SetParent(holder);
    holder->GetTransform().SetPosition({0, 0, 30});
    Step();
    EXPECT_FALSE(RayDown({5, 10, 0}, hit));
    EXPECT_TRUE(RayDown({5, 10, 30}, hit));
}

TEST_F(RaycastTest, TriggersAreHitUnlessSkippedAndLayersFilter) {
    SceneObject* pane = MakeBox("Pane", {0, 0, 0}, {4, 4, 0.1f}, true);
    pane->SetLayer(8);
    MakeBox("Back", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    const glm::vec3 from(0, 0, -10), forward(0, 0, 1);

    ASSERT_TRUE(eng::Physics::Raycast(from, forward, 100, hit));
    EXPECT_EQ(hit.sceneObject->Name(), "Pane");
    ASSERT_TRUE(
        eng::Physics::Raycast(from, forward, 100, hit, eng::Physics::AllLayers, eng::QueryTriggers::Ignore));
    EXPECT_EQ(hit.sceneObject->Name(), "Back");
    // A mask has one bit per layer. Clearing bit 8 lets the ray pass the pane and reach the box
    // behind it, bit 8 alone leaves only the pane, and bit 3 matches neither.
    ASSERT_TRUE(eng::Physics::Raycast(from, forward, 100, hit, ~(1u << 8)));
    EXPECT_EQ(hit.sceneObject->Name(), "Back");
    ASSERT_TRUE(eng::Physics::Raycast(from, forward, 100, hit, 1u << 8));
    EXPECT_EQ(hit.sceneObject->Name(), "Pane");
    EXPECT_FALSE(eng::Physics::Raycast(from, forward, 100, hit, 1u << 3));
}

TEST_F(RaycastTest, DisabledInactiveAndDestroyedCollidersLeaveTheWorld) {
    SceneObject* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
    auto* collider = box->GetComponent<eng::BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(RayDown({0, 10, 0}, hit));

    // The component's switch and the object's switch are tried separately, and each is turned back
    // on before the next check, so a later miss cannot be left over from an earlier one.
    collider->SetEnabled(false);
    EXPECT_FALSE(RayDown({0, 10, 0}, hit));
    collider->SetEnabled(true);
    EXPECT_TRUE(RayDown({0, 10, 0}, hit));

    box->SetActive(false);
    EXPECT_FALSE(RayDown({0, 10, 0}, hit));
    box->SetActive(true);
    // This also fills the hit again, as the checks after the destroy need one that pointed at a
    // live collider.
    ASSERT_TRUE(RayDown({0, 10, 0}, hit));

    // A hit kept across the destroy reads as empty afterwards.
    scene.Destroy(box);
    Step();
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.sceneObject);
    EXPECT_FALSE(RayDown({0, 10, 0}, hit));
    // Disabling, enabling and destroying must leave nothing registered in the world, not just
    // nothing that a ray can find.
    EXPECT_EQ(world.ObjectCount(), 0u);

    SceneObject* other = MakeBox("Other", {0, 0, 0}, {1, 1, 1});
    // Only the collider goes and its object lives on. The ray is cast before any step, and the
    // step after it runs the world with that object still in the scene.
    scene.DestroyImmediate(other->GetComponent<eng::BoxCollider>());
    EXPECT_FALSE(RayDown({0, 10, 0}, hit));
    Step();
}

TEST_F(RaycastTest, TemplatesSetColliderFields) {
    auto source = eng::Template::FromText(R"({
      "name": "Pane", "transform": {"position": [0, 0, 2], "scale": [6, 4, 1]},
      "components": [{"type": "MeshCollider", "quad": true, "isTrigger": true},
                     {"type": "BoxCollider", "center": [0, 0, 1], "size": [1, 1, 0.5], "enabled": false}],
      "children": [{"name": "Piece", "transform": {"position": [0, 0, -1]},
                    "components": [{"type": "SphereCollider", "radius": 0.25},
                                   {"type": "Rigidbody", "isKinematic": true, "mass": 2}]}]
    })",
                                          "test pane");
    ASSERT_NE(source, nullptr);
    SceneObject* pane = eng::Instantiate(*source);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetComponent<eng::MeshCollider>()->IsTrigger());
    EXPECT_NEAR(pane->GetComponent<eng::BoxCollider>()->Center().z, 1.0f, 1e-6f);
    auto* body = pane->FindChild("Piece")->GetComponent<eng::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);

    RaycastHit hit;
    // The pane reaches 3 in x and 2 in y, so this ray passes just inside its corner and well
    // outside the sphere. It meets the pane at z = 2, a distance of 12.
    ASSERT_TRUE(eng::Physics::Raycast({2.9f, 1.9f, -10}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.sceneObject.Get(), pane);
    EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);
    ASSERT_TRUE(eng::Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.sceneObject->Name(), "Piece");
    EXPECT_EQ(hit.rigidbody.Get(), body);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);  // radius 0.25 under the parent's largest scale, 6
}

TEST_F(RaycastTest, BoundsAreTheWorldBoxOfTheCollider) {
    SceneObject* box = MakeBox("Box", {1, 2, 3}, {2, 4, 6});
    box->GetTransform().SetLocalScale({2, 1, 1});
    box->GetTransform().SetEulerAngles({0, 0, 90});
    // The half sizes are 2, 2 and 3 around the centre (1, 2, 3), which gives x from -1 to 3, y
    // from 0 to 4 and z from 0 to 6.
    eng::Bounds b = box->GetComponent<eng::Collider>()->Bounds();
    // The 4-wide (scaled x) side now lies along y, the 4-high side along x.
    ExpectNear(b.min, {-1, 0, 0});
    ExpectNear(b.max, {3, 4, 6});

    SceneObject* ball = MakeSphere("Ball", {0, 0, 0}, 1);
    // A sphere stays round under uneven scale and takes the largest factor, 3, so its box is 3
    // each way on every axis.
    ball->GetTransform().SetLocalScale({1, 3, 2});
    eng::Bounds s = ball->GetComponent<eng::Collider>()->Bounds();
    ExpectNear(s.min, {-3, -3, -3});
    ExpectNear(s.max, {3, 3, 3});
}
