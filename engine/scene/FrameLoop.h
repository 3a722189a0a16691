#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/FrameTimes.h"
#include "engine/scene/ComponentList.h"

namespace eng {

class Component;
class FrameHook;
class Scene;

// The parts of a frame a component can take part in. A component is listed for each part it
// might use while it is enabled; the first time the engine finds it has no code of its own for
// a part, it leaves that part's list for good.
enum class FramePhase : uint8_t { Start = 1, FixedUpdate = 2, Update = 4, LateUpdate = 8 };

// Runs the scene's frames: the engine's hooks at their places and the components' Start,
// FixedUpdate, Update and LateUpdate from lists kept in tree order, then the end of the frame
// (destroys, loads, scene switches), and records where the time went.
class FrameLoop {
  public:
    explicit FrameLoop(Scene& scene) : scene_(scene) {}
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void AddHook(FrameHook* hook, int order);
    void RemoveHook(FrameHook* hook);
    void Step(float realSeconds);
    const FrameTimes& LastFrameTimes() const { return lastFrameTimes_; }
    // Tells every hook that the scene's non-persistent objects have just gone.
    void NotifySceneUnloaded();

    // An enabled component joins the phases it may use; a disabled one leaves them.
    void Join(Component& component);
    void Leave(Component& component);
    void LeavePhase(Component& component, FramePhase phase);
    // How many components are listed for a phase now (the frame's cost grows with it).
    size_t ListedFor(FramePhase phase) const { return const_cast<FrameLoop*>(this)->ListOf(phase).Size(); }

  private:
    struct HookEntry {
        FrameHook* hook;
        int order;
    };
    template <class Fn>
    void ForEachHook(Fn&& fn) {
        auto snapshot = hooks_;
        for (auto& h : snapshot) fn(h.hook);
    }
    ComponentList& ListOf(FramePhase phase);
    void RunStarts();
    void RunPhase(FramePhase phase);

    Scene& scene_;
    std::vector<HookEntry> hooks_;
    ComponentList starting_;
    ComponentList fixedUpdates_;
    ComponentList updates_;
    ComponentList lateUpdates_;
    FrameTimes lastFrameTimes_;
};

}  // namespace eng
