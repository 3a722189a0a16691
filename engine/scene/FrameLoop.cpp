/*
 * Drives one frame from start to end and keeps the ordered hooks and the per-phase component lists
 * it runs from. Components enter the lists through Join and drop out through Leave; the bits in
 * listedPhases_ mirror that membership, so both can be called repeatedly. Step sets the time, runs
 * the fixed steps, then starts, updates and draws, and hands over to the scene for destroys and
 * loading before the last hooks. Each hook pass goes over a copy of the hook list, so a hook may
 * add or remove hooks while it runs.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>

#include "engine/core/DriverTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
// Past this many fixed steps in one frame the simulation gives up catching up.
constexpr int MaxFixedStepsPerFrame = 5;

constexpr uint8_t Bit(FramePhase phase) {
    return static_cast<uint8_t>(phase);
}
}  // namespace

void FrameLoop::AddHook(FrameHook* hook, int order) {
    // Dropping an earlier entry first keeps a hook from being listed twice, so adding it again
    // just moves it. The new entry goes before the first larger order: with 0, 10, 20 listed,
    // another 10 lands after the existing 10.
    RemoveHook(hook);
    auto at = std::find_if(hooks_.begin(), hooks_.end(), [&](const HookEntry& e) { return e.order > order; });
    hooks_.insert(at, HookEntry{hook, order});
}

void FrameLoop::RemoveHook(FrameHook* hook) {
    std::erase_if(hooks_, [&](const HookEntry& e) { return e.hook == hook; });
}

void FrameLoop::NotifySceneUnloaded() {
    ForEachHook([](FrameHook* h) { h->OnSceneUnloaded(); });
}

ComponentList& FrameLoop::ListOf(FramePhase phase) {
    switch (phase) {
        case FramePhase::Start:
            return starting_;
        case FramePhase::FixedUpdate:
            return fixedUpdates_;
        case FramePhase::Update:
            return updates_;
        case FramePhase::LateUpdate:
            break;
    }
    return lateUpdates_;
}

void FrameLoop::Join(Component& component) {
    for (FramePhase phase :
         {FramePhase::Start, FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate}) {
        // Start happens once in a component's life, so enabling it again later lists it only for
        // the other phases.
        if (phase == FramePhase::Start && component.started_) continue;
        if (component.unusedPhases_ & Bit(phase)) continue;
        if (component.listedPhases_ & Bit(phase)) continue;
        component.listedPhases_ |= Bit(phase);
        ListOf(phase).Add(component);
    }
}

void FrameLoop::Leave(Component& component) {
    for (FramePhase phase :
         {FramePhase::Start, FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate})
        LeavePhase(component, phase);
}

void FrameLoop::LeavePhase(Component& component, FramePhase phase) {
    if (!(component.listedPhases_ & Bit(phase))) return;
    component.listedPhases_ &= static_cast<uint8_t>(~Bit(phase));
    ListOf(phase).Remove(component);
}

void FrameLoop::RunStarts() {
    // Start runs on a component's first active frame, before its first Update.
    starting_.ForEach<Component>([&](Component& c) {
        if (!c.awoken_ || !c.IsActiveAndEnabled()) return;
        // Leaving the list and setting started_ come before the call, so a Start that disables and
        // re-enables its own component is not listed for a second Start.
        LeavePhase(c, FramePhase::Start);
        c.started_ = true;
        c.Start();
    });
}

void FrameLoop::RunPhase(FramePhase phase) {
    ComponentList& list = ListOf(phase);
    list.ForEach<Component>([&](Component& c) {
        // A component still waiting for its Start is skipped but stays listed, so it gets its
        // updates once it has started.
        if (!c.started_ || !c.IsActiveAndEnabled()) return;
        // A component without code of its own for the phase leaves the list from the base
        // class's empty step.
        switch (phase) {
            case FramePhase::FixedUpdate:
                c.FixedUpdate();
                break;
            case FramePhase::Update:
                c.Update();
                break;
            case FramePhase::LateUpdate:
                c.LateUpdate();
                break;
            case FramePhase::Start:
                break;
        }
    });
}

void FrameLoop::Step(float realSeconds) {
    const int64_t begin = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAtBegin = DriverTime::TotalNanoseconds();
    Time::BeginFrame(realSeconds);
    ForEachHook([](FrameHook* h) { h->EarlyUpdate(); });

    // Fixed steps: physics and contacts, then FixedUpdate, 0.02 s of scaled time each.
    float& accumulator = Time::FixedTimeAccumulator();
    accumulator += Time::DeltaTime();
    int steps = 0;
    // The small tolerance keeps float rounding from putting off a step that is just due. With 0.05
    // s accumulated, two steps run and about 0.01 s carries over to the next frame.
    while (accumulator >= Time::FixedDeltaTime - 1e-6f && steps < MaxFixedStepsPerFrame) {
        accumulator -= Time::FixedDeltaTime;
        ++steps;
        ForEachHook([](FrameHook* h) { h->FixedStep(); });
        RunPhase(FramePhase::FixedUpdate);
    }
    // Drops the backlog after a long frame: 0.2 s runs five steps and the remaining 0.1 s is
    // discarded, while a remainder of up to one step is kept.
    if (steps == MaxFixedStepsPerFrame && accumulator > Time::FixedDeltaTime) accumulator = 0;

    // Components that join while Start or Update runs have their Start next frame.
    RunStarts();
    RunPhase(FramePhase::Update);
    ForEachHook([](FrameHook* h) { h->AfterUpdate(); });
    RunPhase(FramePhase::LateUpdate);
    const int64_t drawBegin = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAtDraw = DriverTime::TotalNanoseconds();
    ForEachHook([](FrameHook* h) { h->Render(); });
    const int64_t drawEnd = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAfterDraw = DriverTime::TotalNanoseconds();

    scene_.FinishFrame();
    ForEachHook([](FrameHook* h) { h->EndOfFrame(); });

    const int64_t end = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAtEnd = DriverTime::TotalNanoseconds();
    // Driver time spent inside the drawing span is taken out of draw, so the three figures add up
    // to the whole frame. With 10 ms in all, 4 ms drawing of which 1 ms is driver, and 2 ms driver
    // overall, draw is 3, driver 2 and update 5.
    lastFrameTimes_.draw = (drawEnd - drawBegin) - (driverAfterDraw - driverAtDraw);
    lastFrameTimes_.driver = driverAtEnd - driverAtBegin;
    lastFrameTimes_.update = (end - begin) - lastFrameTimes_.draw - lastFrameTimes_.driver;
}

}  // namespace eng
