#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RenderTarget.h"

namespace eng {

// Render targets by name ("GlassMask", "CleanerMask"), so that the camera drawing into a
// target and the materials sampling it meet without knowing each other. The registry holds
// the targets. Each engine run owns one and installs it in eng::Services, so the targets and
// the size limit of one run never reach the next; the run drops it before the GL context goes.
class RenderTargetRegistry {
  public:
    // Replaces any target of the same name. A null target or an empty name is refused.
    bool Register(const std::string& name, std::shared_ptr<RenderTarget> target);
    std::shared_ptr<RenderTarget> Get(const std::string& name) const;
    // The named target, created when missing. An existing target of another size is resized
    // (its colour texture stays the same object); a missing depth buffer makes a new target.
    // Sizes above the limit are scaled down to it (see SetMaxSize).
    std::shared_ptr<RenderTarget> GetOrCreate(const std::string& name, int width, int height, bool depth);
    // The longest side a target made by GetOrCreate may have, its shape kept; 0 for no limit.
    // A phone with little memory draws its masks smaller. Clear lifts the limit.
    void SetMaxSize(int pixels) { maxSize_ = pixels > 0 ? pixels : 0; }
    int MaxSize() const { return maxSize_; }
    bool Remove(const std::string& name);
    void Clear();

    std::vector<std::string> Names() const;

  private:
    std::map<std::string, std::shared_ptr<RenderTarget>> targets_;
    int maxSize_ = 0;
};

}  // namespace eng
