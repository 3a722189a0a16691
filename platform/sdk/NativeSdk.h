#pragma once
#include <functional>
#include <string>

#include "platform/sdk/CallbackQueue.h"
#include "platform/sdk/SdkArg.h"

namespace plat {

// Hears the SDK's reports on the main thread: the receiver's method name and its text argument.
using SdkReceiver = std::function<void(const std::string& method, const std::string& arg)>;

// The native SDK as the game sees it: static methods of a bridge class called by name with text
// and integer arguments, and reports that come back later by method name. A real SDK reports
// from its own threads, so reports are queued and handed to the game by DeliverCallbacks.
class NativeSdk {
  public:
    static constexpr const char* DefaultBridgeClass = "com.tavrin.sdk.Bridge";

    explicit NativeSdk(std::string bridgeClass = DefaultBridgeClass);
    virtual ~NativeSdk();
    NativeSdk(const NativeSdk&) = delete;
    NativeSdk& operator=(const NativeSdk&) = delete;

    virtual void Call(const std::string& method, const SdkArgs& args = {}) = 0;
    virtual int CallInt(const std::string& method, const SdkArgs& args = {}) = 0;
    virtual std::string CallString(const std::string& method, const SdkArgs& args = {}) = 0;

    // The class whose static methods the calls address.
    const std::string& BridgeClass() const { return bridgeClass_; }

    // Safe from any thread.
    void PostCallback(std::string method, std::string arg);

    // Main thread, once a frame: hands every report queued so far to the receiver, in the order
    // they were posted, and answers how many (none without a receiver). Reports posted while delivering (a
    // receiver that calls back into the SDK) wait for the next frame, so one frame never loops on itself.
    size_t DeliverCallbacks(const SdkReceiver& receiver);
    size_t PendingCallbacks() const { return queue_.Size(); }

  protected:
    // Runs on the main thread at the start of every delivery, before the queue is taken.
    virtual void BeforeDelivery() {}

  private:
    std::string bridgeClass_;
    CallbackQueue queue_;
};

}  // namespace plat
