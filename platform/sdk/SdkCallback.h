#pragma once
#include <string>

namespace plat {

// A report of the SDK: the receiver's method name and its one text argument.
struct SdkCallback {
    std::string method;
    std::string arg;

    bool operator==(const SdkCallback& other) const = default;
};

}  // namespace plat
