#include "platform/sdk/NativeSdk.h"

#include <utility>

namespace plat {

NativeSdk::NativeSdk(std::string bridgeClass) : bridgeClass_(std::move(bridgeClass)) {}

NativeSdk::~NativeSdk() = default;

void NativeSdk::PostCallback(std::string method, std::string arg) {
    queue_.Post(std::move(method), std::move(arg));
}

size_t NativeSdk::DeliverCallbacks(const SdkReceiver& receiver) {
    // Without a receiver the reports stay queued rather than being lost.
    if (!receiver) return 0;
    BeforeDelivery();
    std::vector<SdkCallback> callbacks = queue_.TakeAll();
    for (const SdkCallback& callback : callbacks) receiver(callback.method, callback.arg);
    return callbacks.size();
}

}  // namespace plat
