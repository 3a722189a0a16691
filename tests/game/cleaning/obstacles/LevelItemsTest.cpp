/*
 * Tests the level items that act on a call and not by steady motion: a cup that fills, a road that
 * rises, labels that show a number, and components loaded from a template. Each test builds the
 * few objects an item refers to, makes the call and reads the result, either at once or after
 * stepping the world for as long as the change takes. Calls ending in Event take their values as
 * text, so they are also given text that cannot be read; they must then log one line and leave the
 * item as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/cleaning/obstacles/TavrinBend.h"
#include "game/cleaning/obstacles/TavrinBottom.h"
#include "game/cleaning/obstacles/TavrinChestBox.h"
#include "game/cleaning/obstacles/TavrinCollect.h"
#include "game/cleaning/obstacles/TavrinCup.h"
#include "game/cleaning/obstacles/TavrinGoldRotate.h"
#include "game/cleaning/obstacles/TavrinKey.h"
#include "game/cleaning/obstacles/TavrinPlayer.h"
#include "game/cleaning/obstacles/TavrinRoad.h"
#include "game/cleaning/obstacles/TavrinText.h"
#include "game/cleaning/obstacles/TavrinWorldText.h"
#include "tests/game/cleaning/obstacles/MoversFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using game::GameStep;

class LevelItemsTest : public MoversFixture {
  protected:
    game::TavrinCup* Cup() {
        auto* cup = Add<game::TavrinCup>("Cup");
        eng::SceneObject* juice = world->Scene().CreateObject("Juice", &cup->GetSceneObject());
        // Deliberately not 1 wide, so the first test can see that the cup sets all three parts of
        // the scale when it starts.
        juice->GetTransform().SetLocalScale({0.8f, 1, 0.8f});
        cup->ndJuice.Reset(juice);
        cup->ndCup.Reset(&cup->GetSceneObject());
        // The cup empties its juice in this frame, so it has to pass before a test pours anything.
        world->Step();
        return cup;
    }
    static float JuiceHeight(const game::TavrinCup& cup) {
        return cup.ndJuice->GetTransform().LocalScale().y;
    }
};

TEST_F(LevelItemsTest, ACupStartsEmptyAndPoursToTheShareAskedForOverTheTimeAsked) {
    game::TavrinCup* cup = Cup();
    EXPECT_EQ(cup->ndJuice->GetTransform().LocalScale(), glm::vec3(1, 0, 1)) << "empty at start";
    cup->StartPour(0.8f, 1.0f);
    world->StepSeconds(0.5f);
    // The height grows evenly: 0.5 s of a 1 s pour to 0.8 gives 0.4. The tolerance equals about
    // 0.04 s of pouring.
    EXPECT_NEAR(JuiceHeight(*cup), 0.4f, 0.03f) << "half way, half full";
    world->StepSeconds(0.6f);
    // By now 1.1 s have passed, more than the pour takes, so the height must have stopped at the
    // target and not run past it.
    EXPECT_FLOAT_EQ(JuiceHeight(*cup), 0.8f);
    EXPECT_EQ(cup->ndJuice->GetTransform().LocalScale().x, 1.0f) << "only its height grows";

    // A second pour goes on from there, here down to a quarter.
    cup->StartPourEvent("0.25 0.5");
    // The text gave the share first and then the seconds, so the pour to 0.25 is over after 0.5 s.
    world->StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(JuiceHeight(*cup), 0.25f);

    LogCapture log;
    // In turn: nothing, one number only, a word for a number, one number too many, and a share
    // that is not a number. Each must be refused with one line in the log, and none may start a
    // pour.
    for (const char* bad : {"", "0.5", "half 2", "0.5 2 3", "nan 1"}) cup->StartPourEvent(bad);
    world->StepSeconds(0.3f);
    EXPECT_EQ(log.Count("StartPour needs"), 5);
    EXPECT_FLOAT_EQ(JuiceHeight(*cup), 0.25f);
}

TEST_F(LevelItemsTest, TheRoadComesUpToGroundLevelAndThePoolGivesWayToThePlane) {
    auto* collect = Add<game::TavrinCollect>("Collect");
    // ShowPlane switches this renderer off together with the pool, so it must exist beforehand.
    collect->GetSceneObject().AddComponent<eng::MeshRenderer>();
    eng::SceneObject* road = world->Scene().CreateObject("Road", level);
    // Its x and z are not 0, so a move that reset them along with the height would show at the
    // end.
    road->GetTransform().SetPosition({1, -2.4f, 0.5f});
    eng::SceneObject* pool = world->Scene().CreateObject("Pool", level);
    eng::SceneObject* plane = world->Scene().CreateObject("Plane", level);
    plane->SetActive(false);
    collect->bottomRoad.Reset(road);
    collect->pool.Reset(pool);
    collect->plane.Reset(plane);

    collect->ShowRoad();
    world->StepSeconds(0.3f);
    EXPECT_GT(road->GetTransform().Position().y, -2.4f);
    EXPECT_LT(road->GetTransform().Position().y, 0.0f);
    // Together 0.7 s, by which time the road must have arrived at exactly 0.
    world->StepSeconds(0.4f);
    EXPECT_EQ(road->GetTransform().Position(), glm::vec3(1, 0, 0.5f)) << "only its height changes";

    // Takes effect within the call, so no frame is stepped before the checks.
    collect->ShowPlane();
    EXPECT_FALSE(pool->ActiveSelf());
    EXPECT_FALSE(collect->GetSceneObject().GetComponent<eng::MeshRenderer>()->Enabled());
    EXPECT_TRUE(plane->ActiveSelf());
}

TEST_F(LevelItemsTest, AChestBoxShowsItsBallCountOnALabelInTheLevel) {
    eng::SceneObject* box = world->Scene().CreateObject("Box", level);
    auto* chest = box->AddComponent<game::TavrinChestBox>();
    eng::SceneObject* label = world->Scene().CreateObject("Count", box);
    auto* text = label->AddComponent<game::TavrinWorldText>();
    text->height = 0.5f;
    chest->lblCount.Reset(text);
    chest->ballCount = 3;
    // The label gets its first number in this frame, so the count must be set before it.
    world->Step();
    EXPECT_EQ(text->text, "3") << "at start";
    auto* sprite = label->GetComponent<eng::SpriteRenderer>();
    // The test adds no sprite renderer to the label, so one found here came with the text
    // component.
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->sprite) << "drawn in the level";
    EXPECT_NEAR(sprite->sprite->Size().y, 0.5f, 0.02f) << "a line as tall as asked";

    chest->SetBallCount(12);
    EXPECT_EQ(chest->ballCount, 12);
    EXPECT_EQ(text->text, "12");
    const int drawn = text->RenderCount();
    chest->SetBallCountEvent("+12");
    // "+12" is read as 12, which gives the text already shown, so the number of drawings must not
    // go up.
    EXPECT_EQ(text->RenderCount(), drawn) << "the same text is not drawn again";
    chest->SetBallCountEvent("-4");
    EXPECT_EQ(text->text, "-4");

    LogCapture log;
    chest->SetBallCountEvent("4 balls");
    EXPECT_TRUE(log.Contains("SetBallCount needs a whole number"));
    // A number followed by other text is refused as a whole, so the 4 is not taken and the last
    // count stays.
    EXPECT_EQ(chest->ballCount, -4);
}

TEST_F(LevelItemsTest, AScoreShowsItsSignOnlyForAGainAndPopsOnShow) {
    auto* score = Add<game::TavrinText>("Score");
    auto* label = score->GetSceneObject().AddComponent<eng::Label>();
    score->lblScore.Reset(label);
    struct Case {
        int score;
        const char* text;
    };
    // Zero is no gain and has no plus. Negative numbers bring their own sign.
    for (const Case& c : {Case{5, "+5"}, Case{1, "+1"}, Case{0, "0"}, Case{-3, "-3"}, Case{-120, "-120"}}) {
        score->UpdateScore(c.score);
        EXPECT_EQ(label->text, c.text);
    }
    score->UpdateScoreEvent("7");
    EXPECT_EQ(label->text, "+7");
    LogCapture log;
    score->UpdateScoreEvent("seven");
    EXPECT_TRUE(log.Contains("UpdateScore needs a whole number"));
    EXPECT_EQ(label->text, "+7");

    auto* anim = score->GetSceneObject().AddComponent<eng::Animator>();
    eng::AnimationClip pop;
    pop.name = "Pop";
    pop.duration = 0.5f;
    anim->clips.push_back(pop);
    // ShowAnim is expected to fire the trigger "Show", which leads to the clip named "Pop". The
    // clip needs only a name and a length for this.
    anim->triggers.clipByTrigger["Show"] = "Pop";
    score->textAnim.Reset(anim);
    world->Step();
    // A frame has passed without a trigger, so a clip seen later was started by ShowAnim and not
    // by the animator itself.
    EXPECT_FALSE(anim->IsPlaying());
    score->ShowAnim();
    // The clip is read only after another frame, which gives the animator its turn to act on the
    // trigger.
    world->Step();
    ASSERT_NE(anim->CurrentClip(), nullptr);
    EXPECT_EQ(anim->CurrentClip()->name, "Pop");
}

TEST_F(LevelItemsTest, TemplatesCarryTheDataAndTheMarkers) {
    const auto source = eng::Template::FromText(R"({
        "name": "Run",
        "components": [{"type": "TavrinGoldRotate", "distance": 2.5, "count": 12, "RotateSpeed": [0, 90, 0]},
                       {"type": "TavrinBend", "direction": "Left", "center": "pivot"},
                       {"type": "TavrinPlayer", "collisionPrefab": "Tavrin/Prefabs/LevelItems/Door"},
                       {"type": "TavrinKey"}, {"type": "TavrinRoad"}, {"type": "TavrinBottom"}],
        "children": [{"name": "pivot"}]
    })",
                                                "run.json");
    ASSERT_NE(source, nullptr);
    // Begins after the text is read, so it catches what is logged while the components are built.
    // Messages about the template are looked for by its name, "run.json".
    LogCapture log;
    eng::SceneObject* run = eng::Instantiate(*source, level);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(log.Count("run.json"), 0) << "every member and field is known";

    const auto* gold = run->GetComponent<game::TavrinGoldRotate>();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->distance, 2.5f);
    EXPECT_EQ(gold->count, 12);
    EXPECT_EQ(gold->RotateSpeed, glm::vec3(0, 90, 0));
    EXPECT_FALSE(gold->collected);
    const auto* bend = run->GetComponent<game::TavrinBend>();
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->direction, game::TavrinBend::Dir::Left);
    // The text holds only a name. It must lead to the child of this new object, so the pointers
    // are compared and not the names.
    EXPECT_EQ(bend->center.Get(), run->FindChild("pivot"));
    const auto* player = run->GetComponent<game::TavrinPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->collisionPrefab);
    EXPECT_NE(run->GetComponent<game::TavrinKey>(), nullptr);
    EXPECT_NE(run->GetComponent<game::TavrinRoad>(), nullptr);
    EXPECT_NE(run->GetComponent<game::TavrinBottom>(), nullptr);

    // Defaults, as a bare template leaves them.
    EXPECT_EQ(game::TavrinBend().direction, game::TavrinBend::Dir::Right);
    // These come from the constructor alone, so a template that leaves a field out keeps them. The
    // values loaded above all differ from them, which proves that they were really read.
    const game::TavrinGoldRotate defaults;
    EXPECT_EQ(defaults.distance, 3.0f);
    EXPECT_EQ(defaults.count, 8);
    EXPECT_EQ(defaults.RotateSpeed, glm::vec3(0, 40, 0));
}

}  // namespace
}  // namespace test
