/*
 * Keeps started coroutines in entries and moves them on from AfterUpdate. Start binds a routine's
 * promise to its entry's state and runs it to its first wait; AfterUpdate later tests that wait
 * and resumes the frame the state points at. Ending takes two steps: End marks an entry and
 * destroys its frame, or leaves that to Resume while the routine runs, and Sweep deletes marked
 * entries once depth_ is back to 0.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
// Sums of frame steps land a hair either side of the exact total.
constexpr double TimeSlack = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() {
    MarkDead();
    Uninstall();
}

void RoutineRunner::Install(Scene& scene, int order) {
    if (scene_ && scene_ != &scene) scene_->RemoveHook(this);
    scene_ = &scene;
    scene.AddHook(this, order);
}

void RoutineRunner::Uninstall() {
    if (scene_) scene_->RemoveHook(this);
    scene_ = nullptr;
    for (size_t i = 0; i < entries_.size(); ++i) End(*entries_[i]);
    Sweep();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine || routine.Done() || routine.GetHandle().promise().state) {
        Log::Warning("routine: only a routine that has not run yet can be started");
        return {};
    }
    if (!owner.IsAlive()) {
        Log::Warning("routine: cannot start a routine on a destroyed component");
        return {};
    }
    SceneObject& object = owner.GetSceneObject();
    if (!object.ActiveInHierarchy()) {
        Log::Warning("routine: cannot start a routine on \"" + object.Name() + "\", it is inactive");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.id = nextId_++;
    e.ownerId = owner.InstanceId();
    e.owner = Ref<Component>(&owner);
    e.routine = std::move(routine);
    e.state.resumePoint = e.routine.GetHandle();
    // The promise keeps a pointer into the entry, which stays put when entries_ grows because each
    // entry has its own allocation.
    e.routine.GetHandle().promise().state = &e.state;
    // Listed and watched before the first run, so that the routine can be stopped, or lose its
    // component, before it reaches its first wait.
    entries_.push_back(std::move(entry));
    WatchOwner(owner);
    // Copied out first: a routine that ends without waiting may be deleted by the Sweep below, and
    // e with it.
    RoutineHandle handle{e.id};
    Resume(e);
    Sweep();
    return handle;
}

void RoutineRunner::WatchOwner(Component& owner) {
    // One teardown per component, however many routines it starts over its life.
    if (!watchedOwners_.insert(owner.InstanceId()).second) return;
    owner.AddTeardown([runner = Ref<RoutineRunner>(this), ownerId = owner.InstanceId()] {
        if (RoutineRunner* r = runner.Get()) r->OwnerGone(ownerId);
    });
}

void RoutineRunner::OwnerGone(uint64_t ownerId) {
    watchedOwners_.erase(ownerId);
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->ownerId == ownerId) End(*entries_[i]);
    }
    --depth_;
    Sweep();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->id == handle.id) End(*entries_[i]);
    }
    --depth_;
    Sweep();
}

void RoutineRunner::StopAll(const Component& owner) {
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->ownerId == owner.InstanceId()) End(*entries_[i]);
    }
    --depth_;
    Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

int RoutineRunner::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::End(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    // A routine that ends itself (or loses its component) while it runs is destroyed as soon
    // as it pauses; its frame cannot go while it is on the stack.
    if (!entry.running) Dispose(entry);
}

// Destructors in the frame may call Stop or StopAll; the raised depth_ holds off their Sweep,
// which would shift entries_ under a loop that is calling End.
void RoutineRunner::Dispose(Entry& entry) {
    ++depth_;
    Routine frame = std::move(entry.routine);
    // Destroys the frame here; left to the closing brace, it would go after depth_ had dropped.
    frame = Routine();
    --depth_;
}

// Each call takes one frame's step off a timed wait, so it must run at most once per entry and
// frame. With steps of 0.05, Wait(0.15f) is due on the third call, where the few billionths left
// over fall within TimeSlack.
bool RoutineRunner::Due(RoutineState& state) {
    switch (state.wait) {
        case RoutineState::Wait::None:
        case RoutineState::Wait::NextFrame:
            return true;
        case RoutineState::Wait::Seconds:
            state.remaining -= Time::DeltaTime();
            return state.remaining <= TimeSlack;
        case RoutineState::Wait::RealSeconds:
            state.remaining -= Time::UnscaledDeltaTime();
            return state.remaining <= TimeSlack;
        case RoutineState::Wait::Condition:
            return !state.condition || state.condition();
    }
    return true;
}

void RoutineRunner::Resume(Entry& entry) {
    ++depth_;
    entry.running = true;
    entry.state.wait = RoutineState::Wait::None;
    // Resumes the innermost paused routine. If it finishes, its final awaiter passes control to
    // the routine awaiting it within this same call.
    entry.state.resumePoint.resume();
    entry.running = false;
    if (entry.routine.Done() && !entry.stopped) entry.stopped = true;
    if (entry.stopped) Dispose(entry);
    --depth_;
}

void RoutineRunner::AfterUpdate() {
    const int64_t frame = Time::FrameCount();
    ++depth_;
    // By index: a routine may start others, which wait for the next frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        // Checked only here, so an object switched off and on again between two calls keeps its
        // routines.
        if (!owner || !owner->GetSceneObject().ActiveInHierarchy()) {
            End(e);
            continue;
        }
        // A wait begun in frame 10 is first tested in frame 11; the short circuit keeps frame 10's
        // step from being taken off it.
        if (e.state.suspendedFrame >= frame || !Due(e.state)) continue;
        // The wait's condition may have ended it.
        if (!e.stopped) Resume(e);
    }
    --depth_;
    Sweep();
}

void RoutineRunner::Sweep() {
    if (depth_ > 0) return;
    // remove_if keeps the remaining entries in the order they were started, which AfterUpdate
    // follows.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->stopped && !e->running; }),
                   entries_.end());
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    RoutineRunner* runner =
        Services::Require<RoutineRunner>("routine: no routine runner is installed; the routine does not run");
    if (!runner) return {};
    return runner->Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
    if (RoutineRunner* runner = Services::Get<RoutineRunner>()) runner->Stop(handle);
}

void StopAllRoutines(const Component& owner) {
    if (RoutineRunner* runner = Services::Get<RoutineRunner>()) runner->StopAll(owner);
}

bool IsRoutineRunning(RoutineHandle handle) {
    RoutineRunner* runner = Services::Get<RoutineRunner>();
    return runner && runner->IsRunning(handle);
}

}  // namespace eng
