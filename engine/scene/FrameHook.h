#pragma once

namespace eng {

// An engine service that takes part in the frame (input, physics, tweens, routines, rendering,
// network polling). The scene calls each hook at its place in the frame:
// EarlyUpdate → fixed steps (FixedStep, then components' FixedUpdate) → Start → Update →
// AfterUpdate → LateUpdate → Render → end-of-frame destroys and scene switch → EndOfFrame.
class FrameHook {
  public:
    virtual ~FrameHook() = default;
    virtual void EarlyUpdate() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // The scene's non-persistent objects have just been destroyed for a scene switch.
    virtual void OnSceneUnloaded() {}
};

}  // namespace eng
