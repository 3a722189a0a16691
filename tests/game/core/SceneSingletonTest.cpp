/*
 * Checks how a component based on SceneSingleton is created on demand, adopted from a scene,
 * protected from copies and replaced after destruction. A probe component counts its
 * initialisations, so each test can tell a reused instance from a fresh one. Instance may create,
 * while Existing only looks. Both rely on the scene that the fixture registers as a service, and
 * the last test runs without one.
 */
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "engine/core/Wiring.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/singleton/SceneSingleton.h"
#include "tests/support/LogCapture.h"

namespace {

class ProbeMan : public game::SceneSingleton<ProbeMan> {
    ENG_COMPONENT("ProbeMan")
  public:
    static void Reflect(auto& /*t*/) {}
    void SingletonInit() override {
        ++initCount;
        ++totalInits;
    }
    int initCount = 0;
    // Shared by all instances, so it shows a second initialisation that the counter of a new
    // instance alone would hide.
    static inline int totalInits = 0;
};

class SceneSingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(1.0f / 60.0f);
        // The static count outlives each test's scene and would otherwise carry over into the next
        // test.
        ProbeMan::totalInits = 0;
    }
    // The fixed frame time is global state, so it is put back to zero for tests that run later.
    void TearDown() override { eng::Time::SetFixedFrameTime(0); }

    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
};

TEST_F(SceneSingletonTest, FirstUseCreatesOneHiddenPersistentInstanceAndInitsItOnce) {
    ProbeMan* first = ProbeMan::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ProbeMan::Instance(), first);
    scene.Step(0);
    EXPECT_EQ(ProbeMan::Instance(), first);

    EXPECT_EQ(ProbeMan::totalInits, 1);
    EXPECT_EQ(scene.FindObjectsOfType<ProbeMan>(true).size(), 1u);
    const eng::SceneObject& holder = first->GetSceneObject();
    EXPECT_TRUE(holder.HiddenInHierarchy());
    EXPECT_TRUE(holder.IsPersistent());
    // The instance exists in the scene, yet the hierarchy text leaves it out because its holder is
    // hidden.
    EXPECT_EQ(scene.DumpHierarchy().find("ProbeMan"), std::string::npos);
}

TEST_F(SceneSingletonTest, LaterCopyDestroysItsObjectAndTheFirstStays) {
    ProbeMan* first = ProbeMan::Instance();
    eng::SceneObject* root = scene.CreateObject("Level");
    eng::SceneObject* copyHolder = scene.CreateObject("Managers", root);
    // The component is about to be destroyed, so it is held through a Ref, which turns false
    // afterwards, where a raw pointer would dangle.
    eng::Ref<ProbeMan> copy(copyHolder->AddComponent<ProbeMan>());
    EXPECT_EQ(ProbeMan::Instance(), first);
    EXPECT_TRUE(copyHolder->IsBeingDestroyed());
    // The copy's way out must not make the scene object it sat in outlive the scene.
    EXPECT_FALSE(root->IsPersistent());

    // The holder is only marked for destruction so far; the step carries it out before the
    // reference is checked.
    scene.Step(0);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ProbeMan::Instance(), first);
    EXPECT_EQ(ProbeMan::totalInits, 1);
    EXPECT_EQ(scene.FindObjectsOfType<ProbeMan>(true).size(), 1u);
}

TEST_F(SceneSingletonTest, ExistingAnswersOnlyALiveInstanceAndNeverMakesOne) {
    EXPECT_EQ(ProbeMan::Existing(), nullptr);
    EXPECT_TRUE(scene.FindObjectsOfType<ProbeMan>(true).empty());
    ProbeMan* live = ProbeMan::Instance();
    EXPECT_EQ(ProbeMan::Existing(), live);
    scene.Destroy(&live->GetSceneObject());
    scene.Step(0);
    EXPECT_EQ(ProbeMan::Existing(), nullptr);
    // Still one: asking Existing after the destruction did not bring up a replacement.
    EXPECT_EQ(ProbeMan::totalInits, 1);
}

TEST_F(SceneSingletonTest, InstancePlacedInASceneBeforeFirstUseIsTheOne) {
    eng::SceneObject* holder = scene.CreateObject("Managers");
    ProbeMan* placed = holder->AddComponent<ProbeMan>();
    EXPECT_EQ(ProbeMan::Instance(), placed);
    EXPECT_TRUE(holder->IsPersistent());
    // An adopted holder becomes persistent but stays visible, unlike the holder that Instance
    // creates for itself.
    EXPECT_FALSE(holder->HiddenInHierarchy());
    EXPECT_EQ(ProbeMan::totalInits, 1);
}

TEST_F(SceneSingletonTest, DestroyedInstanceCountsAsAbsent) {
    ProbeMan* first = ProbeMan::Instance();
    eng::Ref<ProbeMan> firstRef(first);
    scene.Destroy(&first->GetSceneObject());
    scene.Step(0);
    ASSERT_FALSE(firstRef);

    ProbeMan* second = ProbeMan::Instance();
    ASSERT_NE(second, nullptr);
    // The replacement was initialised once itself; together with the destroyed instance that makes
    // two in total.
    EXPECT_EQ(second->initCount, 1);
    EXPECT_EQ(ProbeMan::totalInits, 2);
}

TEST(SceneSingletonWithoutScene, AnswersNoneAndSaysWhy) {
    // Precondition: a scene left registered by another test would let Instance succeed and make
    // the checks below meaningless.
    ASSERT_EQ(eng::Services::Get<eng::Scene>(), nullptr);
    test::LogCapture log;
    eng::Wiring::Expect wiringError;
    EXPECT_EQ(ProbeMan::Instance(), nullptr);
    EXPECT_EQ(wiringError.Count(), 1);
    EXPECT_TRUE(log.Contains("SceneSingleton: no scene to hold ProbeMan"));
}

}  // namespace
