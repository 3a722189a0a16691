/*
 * Drops tagged spheres and a real wheel onto the door prefab and checks what the break changes:
 * the whole door hides, the pieces show, a sound plays, the phone vibrates and a line is logged.
 * The fixture's world moves the bodies, and physics contact sets the door's `entered`, which the
 * tests poll instead of calling the door themselves. Vibration goes through the static SDK slot of
 * AndroidUtils, so the scripted SDK is put there before the door is made and taken out before the
 * world is torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/obstacles/TavrinDoor.h"
#include "game/cleaning/obstacles/TavrinWheel.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/game/cleaning/obstacles/MoversFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using game::GameStep;
using game::TavrinDoor;
using plat::SdkCall;

// The door and wheel of the level items, the wheel dropped onto the door's trigger from above.
class DoorTest : public MoversFixture {
  protected:
    void SetUp() override {
        MoversFixture::SetUp();
        game::AndroidUtils::SetSdk(sdk);
        eng::SceneObject* object = eng::Instantiate("Tavrin/Prefabs/LevelItems/Door", level);
        ASSERT_NE(object, nullptr);
        door = object->GetComponent<TavrinDoor>();
        ASSERT_NE(door, nullptr);
        ASSERT_TRUE(door->ndDoor);
        ASSERT_TRUE(door->ndDoorSegment);
    }
    void TearDown() override {
        game::AndroidUtils::SetSdk(nullptr);
        MoversFixture::TearDown();
    }

    // A falling body above the door, tagged as given.
    eng::SceneObject* Drop(const std::string& tag) {
        // The sphere is a child of the level like the door, and its tag is the one thing that
        // differs between the bodies dropped here. At x = 0 and z = 0 it falls straight down
        // through the door's place.
        eng::SceneObject* body = world->Scene().CreateObject("Falling " + tag, level);
        body->SetTag(tag);
        body->GetTransform().SetPosition({0, 3.5f, 0});
        body->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
        body->AddComponent<eng::Rigidbody>();
        return body;
    }
    // Steps until the body has fallen past the door.
    void FallThrough(const eng::SceneObject* body) {
        // The predicate needs y below -1 and the wait gives up after 3 s without failing, so a
        // test that depends on the contact has to check `entered` as well.
        world->StepUntil([&] { return body->GetTransform().Position().y < -1.0f; }, 3.0f);
    }
    int BreakSounds() const {
        int count = 0;
        for (const auto& effect : game::AudioPlayer::Instance()->Effects()) {
            // An entry in the effects list may be null, hence the test before its name is read.
            // The bool adds 0 or 1.
            count += effect && effect->GetSceneObject().Name() == "Sounds/wood_broken";
        }
        return count;
    }

    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    TavrinDoor* door = nullptr;
};

TEST_F(DoorTest, OnlyAWheelBreaksTheDoorAndOnlyOnce) {
    LogCapture log;
    // One body at a time: each has fallen past before the next is dropped, so no two of them
    // collide above the door.
    for (const char* tag : {"Untagged", "Scraper", "Player"}) FallThrough(Drop(tag));
    EXPECT_FALSE(door->entered) << "nothing but a wheel";
    EXPECT_TRUE(door->ndDoor->ActiveSelf());
    EXPECT_FALSE(door->ndDoorSegment->ActiveSelf());
    EXPECT_TRUE(sdk->CallsTo("vibrate").empty());

    eng::SceneObject* wheel = Drop("Wheel");
    // Stops at the very step the door is entered, so the sound is counted while it is still in the
    // list and not after the rest of the fall.
    ASSERT_TRUE(world->StepUntil([&] { return door->entered; }, 3.0f));
    EXPECT_EQ(BreakSounds(), 1);
    FallThrough(wheel);
    EXPECT_FALSE(door->ndDoor->ActiveSelf());
    EXPECT_TRUE(door->ndDoorSegment->ActiveSelf());
    EXPECT_TRUE(log.Contains("TavrinDoor Door broken by Falling Wheel"));
    // Comparing the whole list pins both the number of calls, one, and the single argument
    // "light".
    EXPECT_EQ(sdk->CallsTo("vibrate"), (std::vector<SdkCall>{{"vibrate", {"light"}}}));

    // A second wheel passes a broken door without a sound.
    world->StepSeconds(2.0f);  // the first sound has ended
    FallThrough(Drop("Wheel"));
    EXPECT_EQ(sdk->CallsTo("vibrate").size(), 1u);
    EXPECT_EQ(BreakSounds(), 0);
    EXPECT_EQ(log.Count("TavrinDoor Door broken"), 1);
}

TEST_F(DoorTest, ThePiecesAreClearedAwayThreeSecondsAfterTheBreak) {
    const size_t pieces = door->ndDoorSegment->ChildCount();
    // The count is taken before the break. Without pieces to begin with, the final count of 0
    // would prove nothing.
    ASSERT_GT(pieces, 2u);
    FallThrough(Drop("Wheel"));
    ASSERT_TRUE(door->entered);
    // The clock started at the break, a little before FallThrough returned. The rest of that fall
    // plus 2.5 s must stay under 3 s here, and the further 1.0 s then takes it past 3 s.
    world->StepSeconds(2.5f);
    EXPECT_EQ(door->ndDoorSegment->ChildCount(), pieces) << "still lying about";
    world->StepSeconds(1.0f);
    EXPECT_EQ(door->ndDoorSegment->ChildCount(), 0u);
    EXPECT_TRUE(door->ndDoorSegment) << "the node itself stays";
}

TEST_F(DoorTest, AWheelRollsDownItsPlankIntoTheDoorOnlyWhileTheLevelRuns) {
    // A plank tilted down to the right with the wheel at its top and the door at its foot.
    eng::SceneObject* plank = world->Scene().CreateObject("Plank", level);
    plank->GetTransform().SetLocalEulerAngles({0, 0, -12});
    plank->AddComponent<eng::BoxCollider>()->SetSize({8, 0.28f, 1});
    // The plank is turned about the origin, so its middle line is at -2.5 * tan(12°), about -0.53,
    // where the door stands, and at about 0.64 under the wheel at x = -3, which therefore starts
    // above it.
    door->GetTransform().SetPosition({2.5f, -0.5f, 0});
    view->gameStep = GameStep::TapToStart;
    eng::SceneObject* wheel = eng::Instantiate("Tavrin/Prefabs/LevelItems/Wheel", level);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Tag(), "Wheel");
    wheel->GetTransform().SetPosition({-3.0f, 1.2f, 0});
    world->StepSeconds(1.0f);
    EXPECT_NEAR(wheel->GetTransform().Position().x, -3.0f, 1e-3f) << "holds before the level runs";

    view->gameStep = GameStep::Start;
    ASSERT_TRUE(world->StepUntil([&] { return door->entered; }, 6.0f)) << "rolls into the door";
    EXPECT_GT(wheel->GetTransform().Position().x, 1.5f);

    // Held mid-roll, it goes on with the speed it had.
    world->StepSeconds(0.2f);
    auto* rolling = wheel->GetComponent<game::TavrinWheel>();
    ASSERT_NE(rolling, nullptr);
    const glm::vec3 before = wheel->GetTransform().Position();
    view->gameStep = GameStep::Pause;
    world->StepSeconds(0.5f);
    EXPECT_TRUE(rolling->held);
    // The wheel may still shift a little before the hold takes effect, so 0.1 is allowed here.
    // Once held it must not move at all, which is why the second half second is compared exactly.
    EXPECT_NEAR(glm::distance(wheel->GetTransform().Position(), before), 0.0f, 0.1f);
    const glm::vec3 held = wheel->GetTransform().Position();
    world->StepSeconds(0.5f);
    EXPECT_EQ(wheel->GetTransform().Position(), held);
    view->gameStep = GameStep::Start;
    world->Step(3);
    EXPECT_GT(wheel->GetTransform().Position().x, held.x) << "rolls on";
}

}  // namespace
}  // namespace test
