/*
 * Keeps shared pointers to render targets in a map by name and shapes what GetOrCreate asks for:
 * the size is first brought under the limit, then a fitting target is resized or a new one is
 * created and registered in its place.
 */
#include "engine/gfx/RenderTargetRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

bool RenderTargetRegistry::Register(const std::string& name, std::shared_ptr<RenderTarget> target) {
    if (name.empty() || !target) {
        Log::Warning("RenderTargetRegistry: refused to register " +
                     (name.empty() ? std::string("a target without a name") : "no target as '" + name + "'"));
        return false;
    }
    // Whoever still holds the replaced target keeps it alive; the map only lets go of its own
    // share.
    targets_[name] = std::move(target);
    return true;
}

std::shared_ptr<RenderTarget> RenderTargetRegistry::Get(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second;
}

std::shared_ptr<RenderTarget> RenderTargetRegistry::GetOrCreate(const std::string& name, int width,
                                                                int height, bool depth) {
    const int longest = std::max(width, height);
    if (maxSize_ > 0 && longest > maxSize_) {
        // With a limit of 512, 2048x1024 becomes 512x256. The floor of 1 keeps a very thin target
        // valid: 4000x1 would otherwise get a height of 0.
        width = std::max(1, width * maxSize_ / longest);
        height = std::max(1, height * maxSize_ / longest);
    }
    std::shared_ptr<RenderTarget> target = Get(name);
    // A target that has depth also serves a request without it; only missing depth forces a new
    // one.
    if (target && (target->HasDepth() || !depth)) {
        if (!target->Resize(width, height)) return nullptr;
        return target;
    }
    target = RenderTarget::Create(width, height, depth, name);
    if (!target || !Register(name, target)) return nullptr;
    return target;
}

bool RenderTargetRegistry::Remove(const std::string& name) {
    return targets_.erase(name) > 0;
}

void RenderTargetRegistry::Clear() {
    targets_.clear();
    maxSize_ = 0;
}

std::vector<std::string> RenderTargetRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(targets_.size());
    for (const auto& entry : targets_) names.push_back(entry.first);
    return names;
}

}  // namespace eng
