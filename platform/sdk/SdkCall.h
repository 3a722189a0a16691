#pragma once
#include <string>

#include "platform/sdk/SdkArg.h"

namespace plat {

// One call the game made into the SDK, as the scripted SDK records it.
struct SdkCall {
    std::string method;
    SdkArgs args;

    bool operator==(const SdkCall& other) const = default;
};

}  // namespace plat
