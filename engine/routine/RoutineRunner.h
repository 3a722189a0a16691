#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineState.h"
#include "engine/scene/FrameHook.h"

namespace eng {

class Component;
class Scene;

// Runs the routines components start. A routine runs at once up to its first wait, then resumes
// in AfterUpdate, routines in the order they were started. It stops when its component's object
// is deactivated (noticed in the next AfterUpdate) and its frame is destroyed the moment its
// component is destroyed, so the code after a wait never runs on a component that is gone.
// Disabling the component alone does not stop it.
class RoutineRunner : public FrameHook, public Object {
  public:
    // Before the tweens within AfterUpdate.
    static constexpr int DefaultOrder = 90;

    RoutineRunner() = default;
    ~RoutineRunner() override;

    void Install(Scene& scene, int order = DefaultOrder);
    // Leaves the frame and destroys every routine frame.
    void Uninstall();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    void AfterUpdate() override;

  private:
    struct Entry {
        uint64_t id = 0;
        uint64_t ownerId = 0;
        Ref<Component> owner;
        Routine routine;
        RoutineState state;
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& entry);
    void End(Entry& entry);
    void Dispose(Entry& entry);
    void WatchOwner(Component& owner);
    void OwnerGone(uint64_t ownerId);
    static bool Due(RoutineState& state);
    void Sweep();

    static inline uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_set<uint64_t> watchedOwners_;
    Scene* scene_ = nullptr;
    int depth_ = 0;  // > 0 while routines run, so no entry is deleted under them
};

// The same on the installed runner. Without one a routine does not start (and a line says so).
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(const Component& owner);
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace eng
