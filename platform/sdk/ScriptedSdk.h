#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/SdkCall.h"

namespace plat {

// The SDK of tests: records every call in order, answers what the test set for each method
// (0 and empty text otherwise), and lets the test fire any report.
class ScriptedSdk : public NativeSdk {
  public:
    using NativeSdk::NativeSdk;

    void Call(const std::string& method, const SdkArgs& args = {}) override;
    int CallInt(const std::string& method, const SdkArgs& args = {}) override;
    std::string CallString(const std::string& method, const SdkArgs& args = {}) override;

    void SetIntResult(const std::string& method, int result) { intResults_[method] = result; }
    void SetStringResult(const std::string& method, std::string result);

    // Queues a report as the SDK would; safe from any thread. It reaches the game on the next
    // DeliverCallbacks.
    void Fire(std::string method, std::string arg = "") { PostCallback(std::move(method), std::move(arg)); }

    const std::vector<SdkCall>& Calls() const { return calls_; }
    std::vector<SdkCall> CallsTo(const std::string& method) const;
    void ClearCalls() { calls_.clear(); }

  private:
    std::vector<SdkCall> calls_;
    std::map<std::string, int> intResults_;
    std::map<std::string, std::string> stringResults_;
};

}  // namespace plat
