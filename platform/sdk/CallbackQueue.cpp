/*
 * Hands callbacks from posting threads to the one that drains them, under one mutex held just for
 * a push, a swap or a size read.
 */
#include "platform/sdk/CallbackQueue.h"

#include <utility>

namespace plat {

void CallbackQueue::Post(std::string method, std::string arg) {
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(method), std::move(arg)});
}

std::vector<SdkCallback> CallbackQueue::TakeAll() {
    std::vector<SdkCallback> taken;
    std::lock_guard lock(mutex_);
    taken.swap(pending_);
    return taken;
}

size_t CallbackQueue::Size() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace plat
