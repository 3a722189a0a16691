/*
 * Checks when routines start, resume and end, by having them write to a journal that stamps each
 * line with the frame number. The routines are coroutines of a test component; the fixture steps a
 * scene by hand at a fixed 1/60 second a frame, and each test compares the journal, or its last
 * line, with the frames it expects. Changes made between two steps are therefore seen by waiting
 * routines in the following frame, which is why many expected numbers are one above the last
 * StepTo.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Wiring.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

using eng::NextFrame;
using eng::Routine;
using eng::Until;
using eng::Wait;

namespace {

// Shared by all tests here and longer-lived than the fixture, so a routine's locals can still
// write to it while the fixture is being destroyed. SetUp empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// One less than the engine's count, because SetUp already takes a step: a test body begins at
// frame 0.
int Frame() {
    return static_cast<int>(eng::Time::FrameCount()) - 1;
}

void Note(const std::string& what) {
    Journal().push_back(what + "@" + std::to_string(Frame()));
}

// Notes its own end, so a test sees a routine's locals go.
struct Sentinel {
    std::string name;
    ~Sentinel() { Note(name + " gone"); }
};

// Stands in for an HTTP request or a scene load.
struct Job {
    bool done = false;
    bool IsDone() const { return done; }
};

class Worker : public eng::Component {
    ENG_COMPONENT("Worker")
  public:
    bool startInUpdate = false;
    bool ranBeforeFirstWait = false;
    eng::RoutineHandle handle;

    void Update() override {
        if (!startInUpdate) return;
        // Cleared first, so later updates do not start the routine again.
        startInUpdate = false;
        handle = eng::StartRoutine(*this, Delayed(0.5f));
        // Looked at right after StartRoutine returns: the line can be there only if the body ran
        // inside that call.
        ranBeforeFirstWait =
            !Journal().empty() && Journal().back() == "delayed begins@" + std::to_string(Frame());
    }

    Routine Delayed(float seconds) {
        Note("delayed begins");
        co_await Wait(seconds);
        Note("delayed ends");
    }

    // The flag stays with the caller and must outlive the routine, which reads it through the
    // pointer whenever the condition is checked.
    Routine Steps(bool* go) {
        Note("begin");
        co_await Wait(0.5f);
        Note("waited");
        co_await NextFrame();
        Note("next frame");
        co_await Until([go] { return *go; });
        Note("until");
        co_await Until([] { return true; });  // already true: no frame passes
        Note("at once");
    }

    Routine Guarded(const char* name, float seconds) {
        // Lives in the coroutine's frame, so it is destroyed both when the body finishes and when
        // the routine is stopped during the wait. Only the first case also writes the "after wait"
        // line.
        Sentinel s{name};
        Note(std::string(name) + " waits");
        co_await Wait(seconds);
        Note(std::string(name) + " after wait");
    }

    Routine Inner(int depth) {
        Sentinel s{"inner" + std::to_string(depth)};
        // The deeper routine finishes before this one begins its own wait, so the waits add up:
        // depth 2 takes 15 + 15 = 30 frames.
        if (depth > 1) co_await Inner(depth - 1);
        co_await Wait(0.25f);
        Note("inner" + std::to_string(depth) + " done");
    }

    Routine Outer() {
        Note("outer begins");
        co_await Inner(2);
        Note("outer resumes");
        co_await NextFrame();
        Note("outer done");
    }

    Routine EndsItself(eng::Scene& scene) {
        Sentinel s{"self"};
        co_await NextFrame();
        // Destroys the component whose member function is running. From here on the body must not
        // touch the component; Note is a free function, so it may still be called.
        scene.DestroyImmediate(this);
        Note("still in the same stretch");
        co_await NextFrame();
        Note("never");
    }

    // The name is taken by value so that the coroutine's frame keeps its own copy across waits.
    // The loop has no end, so the routine lasts until it is stopped or its frame is destroyed.
    Routine Ticker(std::string name) {
        for (;;) {
            co_await NextFrame();
            Note(name);
        }
    }

    // The raw job is not owned and must outlive the wait; the shared one is held by the
    // coroutine's own copy of the pointer.
    Routine AwaitJobs(Job* raw, std::shared_ptr<Job> shared) {
        co_await eng::Await(raw);
        Note("raw done");
        co_await shared;
        Note("shared done");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetFixedFrameTime(1.0f / 60.0f);
        runner.Install(scene);
        // This step is frame 0. The worker is added after it, so its first Update comes in frame
        // 1.
        scene.Step(0);
        worker = scene.CreateObject("Worker")->AddComponent<Worker>();
        Journal().clear();
    }
    void TearDown() override {
        // The clock's settings are global and would otherwise carry over into later tests.
        eng::Time::SetTimeScale(1);
        eng::Time::SetFixedFrameTime(0);
    }
    // Returns with the given frame finished, and does nothing if that frame is already past.
    void StepTo(int frame) {
        while (Frame() < frame) scene.Step(0);
    }

    // Members are destroyed in reverse order, so the runner and its service registration go before
    // the scene they work with.
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    eng::RoutineRunner runner;
    eng::ServiceScope<eng::RoutineRunner> runnerService{runner};
    Worker* worker = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(RoutineTest, WaitsResumeOnTheirFrame) {
    bool go = false;
    eng::StartRoutine(*worker, worker->Steps(&go));
    EXPECT_EQ(Journal(), Lines{"begin@0"}) << "runs at once up to its first wait";
    StepTo(29);
    EXPECT_EQ(Journal().size(), 1u);
    StepTo(40);
    // Set after frame 40 has run, so the condition is first found true in frame 41. The
    // half-second wait before it took 0.5 × 60 = 30 frames.
    go = true;
    StepTo(45);
    EXPECT_EQ(Journal(), (Lines{"begin@0", "waited@30", "next frame@31", "until@41", "at once@41"}));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    auto both = [](Worker&) -> Routine {
        co_await eng::WaitRealtime(0.25f);
        Note("real");
    };
    eng::StartRoutine(*worker, worker->Delayed(0.25f));
    eng::StartRoutine(*worker, both(*worker));
    // Set after both routines started, yet it still stretches the scaled wait: 0.25 s at half
    // speed takes 30 frames, the realtime one 15.
    eng::Time::SetTimeScale(0.5f);
    StepTo(60);
    EXPECT_EQ(Journal(), (Lines{"delayed begins@0", "real@15", "delayed ends@30"}));
    Journal().clear();
    eng::Time::SetTimeScale(0);
    eng::StartRoutine(*worker, worker->Delayed(0.1f));
    StepTo(200);
    EXPECT_EQ(Journal(), Lines{"delayed begins@60"});
}

TEST_F(RoutineTest, StartedInUpdateRunsAtOnceAndCountsFromTheNextFrame) {
    worker->startInUpdate = true;
    // The worker starts its routine during frame 1. That frame does not count towards the half
    // second, so the wait ends at 1 + 30 = 31.
    StepTo(1);
    EXPECT_TRUE(worker->ranBeforeFirstWait);
    EXPECT_TRUE(eng::IsRoutineRunning(worker->handle));
    StepTo(40);
    EXPECT_EQ(Journal(), (Lines{"delayed begins@1", "delayed ends@31"}));
    EXPECT_FALSE(eng::IsRoutineRunning(worker->handle));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    eng::StartRoutine(*worker, worker->Ticker("a"));
    // Another owner between two routines of the first worker: grouping by owner would give a, c,
    // b.
    eng::StartRoutine(*scene.CreateObject("Other")->AddComponent<Worker>(), worker->Ticker("b"));
    eng::StartRoutine(*worker, worker->Ticker("c"));
    StepTo(2);
    EXPECT_EQ(Journal(), (Lines{"a@1", "b@1", "c@1", "a@2", "b@2", "c@2"}));
}

TEST_F(RoutineTest, DestroyedOwnerEndsTheRoutineAtOnce) {
    eng::StartRoutine(*worker, worker->Guarded("g", 1.0f));
    Worker* queued = scene.CreateObject("Queued")->AddComponent<Worker>();
    eng::StartRoutine(*queued, queued->Guarded("q", 1.0f));
    StepTo(10);
    scene.DestroyImmediate(worker);
    EXPECT_EQ(Journal().back(), "g gone@10") << "the frame goes with the component, not a frame later";
    // Unlike DestroyImmediate, this takes effect during the next step, hence frame 11 for "q".
    scene.Destroy(&queued->GetSceneObject());
    StepTo(100);
    EXPECT_EQ(Journal(), (Lines{"g waits@0", "q waits@0", "g gone@10", "q gone@11"}));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, DeactivatedObjectStopsItsRoutinesButADisabledComponentDoesNot) {
    Worker* disabled = scene.CreateObject("Disabled")->AddComponent<Worker>();
    eng::StartRoutine(*worker, worker->Guarded("a", 0.5f));
    eng::StartRoutine(*disabled, disabled->Guarded("d", 0.5f));
    StepTo(10);
    worker->GetSceneObject().SetActive(false);
    disabled->SetEnabled(false);
    StepTo(11);
    EXPECT_EQ(Journal().back(), "a gone@11");
    // Switching the object back on does not revive the stopped routine: "a" never reaches its line
    // after the wait.
    worker->GetSceneObject().SetActive(true);
    StepTo(60);
    EXPECT_EQ(Journal(), (Lines{"a waits@0", "d waits@0", "a gone@11", "d after wait@30", "d gone@30"}));

    // Nor can one start on an inactive object.
    worker->GetSceneObject().SetActive(false);
    eng::Log::SetQuiet(true);
    EXPECT_FALSE(eng::StartRoutine(*worker, worker->Guarded("never", 0.1f)));
    eng::Log::SetQuiet(false);
    // The refused routine left no line at all, so its body never began.
    EXPECT_EQ(Journal().back(), "d gone@30");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    eng::StartRoutine(*worker, worker->Outer());
    StepTo(40);
    EXPECT_EQ(Journal(), (Lines{"outer begins@0", "inner1 done@15", "inner1 gone@15", "inner2 done@30",
                                "inner2 gone@30", "outer resumes@30", "outer done@31"}));

    // Ended while the innermost waits: every frame in the chain goes.
    Journal().clear();
    eng::StartRoutine(*worker, worker->Outer());
    StepTo(45);
    // At frame 45 the inner wait begun at 40 still has ten frames to go. The frames unwind from
    // the innermost outwards.
    scene.DestroyImmediate(worker);
    StepTo(100);
    EXPECT_EQ(Journal(), (Lines{"outer begins@40", "inner1 gone@45", "inner2 gone@45"}));
}

TEST_F(RoutineTest, StopByHandleOrOwnerAndARoutineThatDestroysItsOwner) {
    eng::RoutineHandle a = eng::StartRoutine(*worker, worker->Guarded("a", 1.0f));
    eng::StartRoutine(*worker, worker->Guarded("b", 1.0f));
    Worker* other = scene.CreateObject("Other")->AddComponent<Worker>();
    eng::StartRoutine(*other, other->Guarded("c", 1.0f));
    StepTo(5);
    eng::StopRoutine(a);
    EXPECT_EQ(Journal().back(), "a gone@5");
    eng::StopAllRoutines(*worker);
    EXPECT_EQ(Journal().back(), "b gone@5");
    EXPECT_EQ(runner.Count(), 1);

    Journal().clear();
    eng::StartRoutine(*other, other->EndsItself(scene));
    StepTo(20);
    // Destroying the owner ends its waiting routine "c" at once, while the running one carries on
    // to its next wait and is dropped there.
    EXPECT_EQ(Journal(), (Lines{"c gone@6", "still in the same stretch@6", "self gone@6"}));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, AwaitsAnythingThatIsDone) {
    Job raw;
    auto shared = std::make_shared<Job>();
    eng::StartRoutine(*worker, worker->AwaitJobs(&raw, shared));
    StepTo(5);
    raw.done = true;
    StepTo(10);
    shared->done = true;
    StepTo(20);
    EXPECT_EQ(Journal(), (Lines{"raw done@6", "shared done@11"}));
}

TEST_F(RoutineTest, WithoutARunnerNothingStarts) {
    runner.Uninstall();
    eng::Services::Remove(runner);
    eng::Log::SetQuiet(true);
    // Catches the report that the refused start makes, so that the test can count it.
    eng::Wiring::Expect wiringError;
    EXPECT_FALSE(eng::StartRoutine(*worker, worker->Delayed(0.1f)));
    EXPECT_EQ(wiringError.Count(), 1);
    eng::Log::SetQuiet(false);
    EXPECT_TRUE(Journal().empty());
    // Puts the runner back, so the fixture is torn down in the state it was set up in.
    runner.Install(scene);
    eng::Services::Install(runner);
}
