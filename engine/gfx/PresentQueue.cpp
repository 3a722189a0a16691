#include "engine/gfx/PresentQueue.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>

#include "engine/core/DriverTime.h"

namespace eng {

void PresentQueue::Add(const void* owner, std::function<void()> work) {
    queued_.push_back({owner, std::move(work)});
}

void PresentQueue::Cancel(const void* owner) {
    std::erase_if(queued_, [owner](const Entry& e) { return e.owner == owner; });
}

void PresentQueue::Run() {
    if (queued_.empty()) return;
    DriverTime::Scope driver;
    // The frame's drawing first, so that it is what wakes the renderer.
    glFlush();
    std::vector<Entry> due;
    due.swap(queued_);
    for (Entry& e : due) e.work();
}

void PresentQueue::Clear() {
    queued_.clear();
}

}  // namespace eng
