/*
 * Holds work by owner in a list kept with the engine run, and empties it in Run, in the order of
 * adding.
 */
#include "engine/gfx/PresentQueue.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/DriverTime.h"
#include "engine/core/RunState.h"

namespace eng {
namespace {

struct Queued {
    struct Entry {
        // Only compared in Cancel, never dereferenced.
        const void* owner;
        std::function<void()> work;
    };
    std::vector<Entry> entries;
};

}  // namespace

void PresentQueue::Add(const void* owner, std::function<void()> work) {
    if (Queued* queue = RunState::Require<Queued>("PresentQueue: no engine run to present the work"))
        queue->entries.push_back({owner, std::move(work)});
}

void PresentQueue::Cancel(const void* owner) {
    if (Queued* queue = RunState::Of<Queued>())
        std::erase_if(queue->entries, [owner](const Queued::Entry& e) { return e.owner == owner; });
}

void PresentQueue::Run() {
    Queued* queue = RunState::Of<Queued>();
    if (!queue || queue->entries.empty()) return;
    DriverTime::Scope driver;
    // The frame's drawing first, so that it is what wakes the renderer.
    glFlush();
    std::vector<Queued::Entry> due;
    // Swapped out before the loop: work may call Add, and a push_back into the vector being walked
    // could move its entries. Such work lands in the emptied queue and waits for the next Run.
    due.swap(queue->entries);
    for (Queued::Entry& e : due) e.work();
}

void PresentQueue::Clear() {
    if (Queued* queue = RunState::Of<Queued>()) queue->entries.clear();
}

size_t PresentQueue::Count() {
    const Queued* queue = RunState::Of<Queued>();
    return queue ? queue->entries.size() : 0;
}

}  // namespace eng
