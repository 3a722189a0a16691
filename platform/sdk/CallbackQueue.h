#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkCallback.h"

namespace plat {

// The SDK answers from its own threads; the game hears it on the main thread. Posting is safe
// from any thread, taking is done by the main thread once a frame.
class CallbackQueue {
  public:
    void Post(std::string method, std::string arg);
    // Everything posted so far, oldest first; the queue is left empty.
    std::vector<SdkCallback> TakeAll();
    size_t Size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<SdkCallback> pending_;
};

}  // namespace plat
