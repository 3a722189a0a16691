/*
 * Stands in for a real SDK by logging calls into one list and looking up prepared answers by
 * method name; the arguments are recorded but play no part in choosing the answer.
 */
#include "platform/sdk/ScriptedSdk.h"

#include <utility>

namespace plat {

void ScriptedSdk::Call(const std::string& method, const SdkArgs& args) {
    calls_.push_back({method, args});
}

// Records before looking up, so a call with no prepared answer still shows in the list. An answer
// is not used up: it serves later calls until replaced.
int ScriptedSdk::CallInt(const std::string& method, const SdkArgs& args) {
    calls_.push_back({method, args});
    auto found = intResults_.find(method);
    return found == intResults_.end() ? 0 : found->second;
}

std::string ScriptedSdk::CallString(const std::string& method, const SdkArgs& args) {
    calls_.push_back({method, args});
    auto found = stringResults_.find(method);
    return found == stringResults_.end() ? std::string() : found->second;
}

void ScriptedSdk::SetStringResult(const std::string& method, std::string result) {
    stringResults_[method] = std::move(result);
}

// Returns copies in call order, so the result stays valid after ClearCalls.
std::vector<SdkCall> ScriptedSdk::CallsTo(const std::string& method) const {
    std::vector<SdkCall> matching;
    for (const SdkCall& call : calls_) {
        if (call.method == method) matching.push_back(call);
    }
    return matching;
}

}  // namespace plat
