/*
 * Checks which contact notices colliders get, how often, and what they carry. ContactProbe records
 * the triggers and collisions its object hears about; a test moves objects, runs fixed steps and
 * compares those records. A pair is reported when it starts to touch and again only after it has
 * separated, and colliders without a body on either side get nothing. The last test destroys
 * objects inside a handler, so the fixture copes with a trigger that disappears during a slide.
 */
#include "tests/engine/physics/PhysicsFixture.h"

using namespace test;
using eng::SceneObject;

namespace {

class ContactTest : public PhysicsTest {
  protected:
    // A kinematic trigger on the left and a resting dynamic box at the origin.
    void SetUpTriggerAndBox() {
        trigger = MakeBox("Trigger", {-5, 0, 0}, {1, 1, 1}, true);
        triggerBody = AddBody(trigger, true, false);
        triggerProbe = trigger->AddComponent<ContactProbe>();
        box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
        AddBody(box, false, false);
        boxProbe = box->AddComponent<ContactProbe>();
    }
    // Slides the trigger to x over the given number of fixed steps (while it lives).
    void SlideTriggerTo(float x, int steps) {
        // Read once before the loop, so the trigger has to be alive when a slide begins. The
        // targets are worked out from this point and not from the last position, which keeps
        // rounding from adding up; the final one, at i == steps, is x with y and z at 0.
        glm::vec3 start = trigger->GetTransform().Position();
        for (int i = 1; i <= steps; ++i) {
            // A handler run by Step may have destroyed the trigger along with its body; the
            // reference then tests false and the slide ends.
            if (!triggerBody) return;
            triggerBody->MovePosition(start + (glm::vec3(x, 0, 0) - start) * (static_cast<float>(i) / steps));
            Step();
        }
    }

    SceneObject* trigger = nullptr;
    // A Ref and not a plain pointer, because SlideTriggerTo tests it after the body may be gone.
    eng::Ref<eng::Rigidbody> triggerBody;
    ContactProbe* triggerProbe = nullptr;
    SceneObject* box = nullptr;
    ContactProbe* boxProbe = nullptr;
};

}  // namespace

TEST_F(ContactTest, TriggerEntersOncePerTouchAndAgainAfterSeparating) {
    SetUpTriggerAndBox();
    // Boxes of width 1 touch when their centres are 1 apart, so at x = -2 a gap of 1 is left and
    // nothing may be reported.
    SlideTriggerTo(-2, 6);
    EXPECT_TRUE(triggerProbe->triggers.empty());
    EXPECT_NEAR(trigger->GetTransform().Position().x, -2.0f, 1e-5f);

    SlideTriggerTo(0, 4);  // onto the box, and it stays there
    Step(10);
    EXPECT_EQ(triggerProbe->triggers, std::vector<std::string>{"Box"});
    EXPECT_EQ(boxProbe->triggers, std::vector<std::string>{"Trigger"});
    EXPECT_TRUE(boxProbe->collisions.empty());
    // A trigger does not push.
    EXPECT_NEAR(box->GetTransform().Position().x, 0.0f, 1e-4f);

    // Leaving the box adds no notice; coming back counts as a new touch.
    SlideTriggerTo(3, 6);
    Step(3);
    EXPECT_EQ(triggerProbe->triggers.size(), 1u);
    SlideTriggerTo(0, 6);
    EXPECT_EQ(triggerProbe->triggers.size(), 2u);
    EXPECT_EQ(boxProbe->triggers.size(), 2u);
}

TEST_F(ContactTest, TriggerMovedByItsTransformMeetsAKinematicBody) {
    // A scraper moved by hand (no body) over a kinematic dirt piece.
    SceneObject* scraper = MakeBox("Scraper", {0, 5, 0}, {1, 1, 1}, true);
    SceneObject* piece = MakeBox("Piece", {0, 0, 0}, {0.5f, 0.5f, 0.1f});
    AddBody(piece, true, true);
    auto* probe = piece->AddComponent<ContactProbe>();
    Step(3);
    EXPECT_TRUE(probe->triggers.empty());
    // The jump ends with the scraper spanning y from -0.3 to 0.7, which overlaps the piece between
    // -0.25 and 0.25.
    scraper->GetTransform().SetPosition({0, 0.2f, 0});
    Step(3);
    EXPECT_EQ(probe->triggers, std::vector<std::string>{"Scraper"});
    // Gravity does not move a kinematic body.
    EXPECT_NEAR(piece->GetTransform().Position().y, 0.0f, 1e-6f);
}

TEST_F(ContactTest, CollidersWithoutBodiesNeverReport) {
    SceneObject* a = MakeBox("A", {0, 0, 0}, {1, 1, 1}, true);
    auto* probe = a->AddComponent<ContactProbe>();
    // The boxes overlap and one is a trigger, but neither has a body.
    MakeBox("B", {0.2f, 0, 0}, {1, 1, 1});
    Step(3);
    EXPECT_TRUE(probe->triggers.empty());
    EXPECT_TRUE(probe->collisions.empty());
}

TEST_F(ContactTest, SolidBodiesReportOneCollisionEachWithTheOtherSide) {
    SceneObject* left = MakeSphere("Left", {-2, 0, 0}, 0.5f);
    SceneObject* right = MakeSphere("Right", {2, 0, 0}, 0.5f);
    AddBody(left, false, false)->SetVelocity({3, 0, 0});
    AddBody(right, false, false)->SetVelocity({-3, 0, 0});
    auto* leftProbe = left->AddComponent<ContactProbe>();
    auto* rightProbe = right->AddComponent<ContactProbe>();
    // The surfaces start 3 apart and close at 6 per second, so they meet after about 0.5 seconds,
    // half way through the 50 steps.
    Step(50);

    ASSERT_EQ(leftProbe->collisions.size(), 1u);
    ASSERT_EQ(rightProbe->collisions.size(), 1u);
    const eng::Collision& l = leftProbe->collisions[0];
    EXPECT_EQ(l.sceneObject.Get(), right);
    EXPECT_EQ(l.collider.Get(), right->GetComponent<eng::Collider>());
    EXPECT_EQ(l.rigidbody.Get(), right->GetComponent<eng::Rigidbody>());
    EXPECT_NEAR(l.normal.x, -1.0f, 1e-3f);  // from the right sphere towards the left one
    // This is the other side's velocity minus one's own, from before the bounce: -3 - 3 is -6. The
    // right sphere sees the same with the sign turned.
    EXPECT_NEAR(l.relativeVelocity.x, -6.0f, 1e-3f);
    EXPECT_NEAR(std::abs(l.point.x), 0.0f, 0.1f);
    EXPECT_EQ(rightProbe->collisions[0].sceneObject.Get(), left);
    EXPECT_NEAR(rightProbe->collisions[0].normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(rightProbe->collisions[0].relativeVelocity.x, 6.0f, 1e-3f);
    EXPECT_TRUE(leftProbe->triggers.empty());
    // They bounced apart.
    EXPECT_LT(left->GetComponent<eng::Rigidbody>()->Velocity().x, 0.0f);
}

TEST_F(ContactTest, FallingBodyLandsOnAStaticFloorOnce) {
    SceneObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* crate = MakeBox("Crate", {0, 2, 0}, {1, 1, 1});
    AddBody(crate, false, true);
    auto* probe = crate->AddComponent<ContactProbe>();
    auto* floorProbe = floor->AddComponent<ContactProbe>();
    // The crate's underside falls 1.5 units in about 0.55 seconds. For the rest of the three
    // seconds it lies on the floor without a second notice. The floor has no body but still hears
    // of the contact, since the crate has one.
    Step(150);
    EXPECT_EQ(probe->collisions.size(), 1u);
    EXPECT_EQ(floorProbe->collisions.size(), 1u);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
    ASSERT_FALSE(probe->collisions.empty());
    EXPECT_NEAR(probe->collisions[0].normal.y, 1.0f, 1e-3f);
    // Seen from the falling crate, the floor comes up to meet it.
    EXPECT_GT(probe->collisions[0].relativeVelocity.y, 3.0f);
}

TEST_F(ContactTest, HandlerThatDestroysTheOtherObjectStopsItsNotices) {
    SetUpTriggerAndBox();
    ContactProbe* second = box->AddComponent<ContactProbe>();
    triggerProbe->onTrigger = [this](eng::Collider& other) {
        scene.DestroyImmediate(&other.GetSceneObject());
    };
    // The box dies inside the trigger's notice, while its own notices for the same touch are still
    // due, so those have to be dropped.
    SlideTriggerTo(0, 10);
    EXPECT_EQ(triggerProbe->triggers, std::vector<std::string>{"Box"});
    EXPECT_EQ(scene.Find("Box"), nullptr);
    (void)second;  // destroyed with the box before it could hear anything
    Step(3);
    EXPECT_EQ(triggerProbe->triggers.size(), 1u);

    // And the other way round: the box's handler destroys the trigger, whose notice comes first.
    scene.DestroyImmediate(trigger);
    SetUpTriggerAndBox();
    boxProbe->onTrigger = [this](eng::Collider& other) { scene.DestroyImmediate(&other.GetSceneObject()); };
    SlideTriggerTo(0, 10);
    EXPECT_EQ(scene.Find("Trigger"), nullptr);
    EXPECT_EQ(boxProbe->triggers.size(), 1u);
    Step();
    // Both triggers and the first box are gone, so only the second box may still count.
    EXPECT_EQ(world.ObjectCount(), 1u);
}
