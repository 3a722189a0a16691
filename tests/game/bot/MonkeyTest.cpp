/*
 * Runs the monkey component in a test world and checks its injected input from two sides: the
 * monkey's own counts, and a witness on the same object that reads the engine's touches and pause
 * calls. RunMonkey copies both into a plain struct, since the world ends with the function. One
 * test compares runs by seed, the other lets the time run out.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/bot/Monkey.h"
#include "game/bot/ScreenOpeners.h"
#include "tests/support/TestWorld.h"

namespace {

// Notes what reaches the game: touches by finger and the app's trips to the background.
class InputWitness : public eng::Component {
    ENG_COMPONENT("InputWitness")
  public:
    static void Reflect(auto& /*t*/) {}
    void Update() override {
        int down = 0;
        for (const eng::Touch& touch : eng::Services::Require<eng::Input>("input")->AllTouches()) {
            fingers.insert(touch.fingerId);
            ++down;
        }
        mostAtOnce = std::max(mostAtOnce, down);
    }
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }

    // Holds distinct ids over the whole run, so a finger held for many frames counts once.
    std::set<int> fingers;
    int mostAtOnce = 0;
    int pauses = 0;
    int resumes = 0;
};

struct MonkeyRun {
    std::map<std::string, int64_t> counts;
    std::set<int> fingers;
    int mostAtOnce = 0;
    int pauses = 0;
    int resumes = 0;
    int opened = 0;
};

MonkeyRun RunMonkey(uint64_t seed, int frames) {
    test::TestWorld world({.screenEvery = test::FlowScreenEvery});
    MonkeyRun run;
    game::ScreenOpeners openers;
    openers.Register("Counted", [&run] { ++run.opened; });
    eng::SceneObject* object = world.Scene().CreateObject("Witness");
    auto* witness = object->AddComponent<InputWitness>();
    auto* monkey = object->AddComponent<game::Monkey>();
    monkey->SetOpeners(std::move(openers));
    // 3600 is far above the 0.2 that lets the other test reach its quit, so the stepped frames run
    // out first.
    monkey->Configure(3600, seed);
    world.Step(frames);
    run.counts = object->GetComponent<game::Monkey>()->Counts();
    run.fingers = witness->fingers;
    run.mostAtOnce = witness->mostAtOnce;
    run.pauses = witness->pauses;
    run.resumes = witness->resumes;
    return run;
}

TEST(MonkeyTest, InjectsTouchesBurstsPausesAndOpenersTheSameWayForTheSameSeed) {
    const MonkeyRun first = RunMonkey(7, 1500);
    // at() throws for a missing key, so a kind of action that was never counted fails the test
    // too.
    EXPECT_GT(first.counts.at("tap"), 0);
    EXPECT_GT(first.counts.at("drag"), 0);
    EXPECT_GT(first.counts.at("burst"), 0);
    EXPECT_GT(first.counts.at("back"), 0);
    EXPECT_GT(first.counts.at("pause"), 0);
    EXPECT_GT(first.opened, 0);
    EXPECT_EQ(first.opened, first.counts.at("open"));
    // The touches came through the engine's event path, several fingers at once in the bursts.
    EXPECT_GE(first.fingers.size(), 10u);
    EXPECT_GE(first.mostAtOnce, 2);
    EXPECT_GT(first.pauses, 0);
    // The run can end during a pause, whose resume then never arrives: 4 pauses with 3 resumes
    // still pass.
    EXPECT_GE(first.resumes, first.pauses - 1);

    const MonkeyRun again = RunMonkey(7, 1500);
    EXPECT_EQ(again.counts, first.counts);
    EXPECT_NE(RunMonkey(8, 1500).counts, first.counts);
}

TEST(MonkeyTest, WhenTheTimeIsUpItLiftsEveryFingerAndQuits) {
    test::TestWorld world;
    eng::SceneObject* object = world.Scene().CreateObject("Monkey");
    object->AddComponent<game::Monkey>()->Configure(0.2, 3);
    // The cap of 2000 steps ends the loop even if no quit is ever requested.
    for (int i = 0; i < 2000 && !world.Engine().QuitRequested(); ++i) world.Step();
    EXPECT_TRUE(world.Engine().QuitRequested());
    world.Step(2);
    EXPECT_TRUE(eng::Services::Require<eng::Input>("input")->AllTouches().empty());
}

}  // namespace
