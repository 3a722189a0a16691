/*
 * Checks the tree searches, the random helpers and the clean-up of game::Utils against the real
 * engine classes. The searches share one small tree, built afresh for each test, whose nested tags
 * tell apart a search that goes on below a match from one that stops there. The random helpers run
 * from fixed seeds, so their results repeat. The clean-up test sets up its own services, since it
 * needs a run state and a tween manager besides a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/Utils.h"

namespace {

using game::Utils;

// root
//   a (tag "x")
//     a1 (tag "x")
//   b
//     b1 (tag "x")
//       b11
//   c (tag "")
class SceneSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scene.CreateObject("root");
        a = scene.CreateObject("a", root);
        a->SetTag("x");
        a1 = scene.CreateObject("a1", a);
        a1->SetTag("x");
        b = scene.CreateObject("b", root);
        b1 = scene.CreateObject("b1", b);
        b1->SetTag("x");
        b11 = scene.CreateObject("b11", b1);
        c = scene.CreateObject("c", root);
    }

    eng::Scene scene;
    // Declared after the scene it refers to, so it is torn down first and never outlives it.
    eng::ServiceScope<eng::Scene> sceneService{scene};
    eng::SceneObject* root = nullptr;
    eng::SceneObject* a = nullptr;
    eng::SceneObject* a1 = nullptr;
    eng::SceneObject* b = nullptr;
    eng::SceneObject* b1 = nullptr;
    eng::SceneObject* b11 = nullptr;
    eng::SceneObject* c = nullptr;
};

TEST_F(SceneSearchTest, WalkVisitsDescendantsParentFirstInChildOrder) {
    std::vector<std::string> names;
    Utils::WalkNode(*root, [&](eng::SceneObject& node) { names.push_back(node.Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b", "b1", "b11", "c"}));
}

TEST_F(SceneSearchTest, FindChildAnswersTheFirstTaggedNodeOfTheSubtree) {
    EXPECT_EQ(Utils::FindChild(*root, "x"), a);
    EXPECT_EQ(Utils::FindChild(*b, "x"), b1);
    // The starting node counts as part of its own subtree here, while WalkNode above leaves its
    // root out.
    EXPECT_EQ(Utils::FindChild(*a1, "x"), a1);
    EXPECT_EQ(Utils::FindChild(*root, "y"), nullptr);
    // c carries the empty tag, yet the empty tag finds nothing.
    EXPECT_EQ(Utils::FindChild(*c, ""), nullptr);
}

TEST_F(SceneSearchTest, FindChildsStopsAtEachTaggedNode) {
    auto found = Utils::FindChilds(*root, "x");
    ASSERT_TRUE(found.has_value());
    // a1 is missing because it lies under the tagged a; b has no tag, so the search goes on
    // through it to b1.
    EXPECT_EQ(*found, (std::vector<eng::SceneObject*>{a, b1}));
    auto none = Utils::FindChilds(*root, "y");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    // No value means the question was refused, unlike the empty list for a tag that no node
    // carries.
    EXPECT_FALSE(Utils::FindChilds(*root, "").has_value());
}

TEST(Shuffle, PermutesInPlaceAndLeavesTinyListsAlone) {
    eng::Random::Seed(7);
    std::vector<int> one{42};
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    std::vector<int> empty;
    Utils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());

    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    Utils::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // Twenty distinct values make an unchanged order all but impossible by chance, and the seed
    // makes the outcome the same on each run.
    EXPECT_NE(list, expected);
}

TEST(CompareRandom, AnswersBothSignsOnly) {
    eng::Random::Seed(3);
    int below = 0;
    int above = 0;
    for (int i = 0; i < 200; ++i) {
        const int r = Utils::CompareRandom(1, 2);
        ASSERT_TRUE(r == -1 || r == 1);
        (r < 0 ? below : above)++;
    }
    // A fair pick gives about 100 of each in 200 calls; asking for more than 50 fails a lopsided
    // one, although 1 and 2 are passed in the same order each time.
    EXPECT_GT(below, 50);
    EXPECT_GT(above, 50);
}

TEST(DoGC, EndsTweensOnlyWhenAskedAndDropsUnheldAssets) {
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    eng::TweenManager tweens;
    eng::ServiceScope<eng::TweenManager> tweenService{tweens};
    tweens.Install(scene);
    eng::SceneObject* mover = scene.CreateObject("mover");
    eng::Tweens::MoveX(mover->GetTransform(), 5.0f, 10.0f);
    // This pointer is a second owner beside the cache, which is what keeps the entry; the loose
    // asset has the cache as its only owner.
    auto held = std::make_shared<int>(1);
    eng::Resources::Add<int>("Tests/held", held);
    eng::Resources::Add<int>("Tests/loose", std::make_shared<int>(2));

    Utils::DoGC(false);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_TRUE(eng::Resources::IsCached<int>("Tests/held"));
    EXPECT_FALSE(eng::Resources::IsCached<int>("Tests/loose"));

    Utils::DoGC(true);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    eng::Resources::Clear();
}

}  // namespace
