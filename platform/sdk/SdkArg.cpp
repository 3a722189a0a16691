/*
 * Reads the variant behind an argument through std::get_if, which yields null for the other type,
 * so asking for the wrong kind gives a neutral value instead of throwing.
 */
#include "platform/sdk/SdkArg.h"

namespace plat {

const std::string& SdkArg::Text() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string Empty;
    const std::string* text = std::get_if<std::string>(&value_);
    return text ? *text : Empty;
}

int32_t SdkArg::Int() const {
    const int32_t* number = std::get_if<int32_t>(&value_);
    return number ? *number : 0;
}

std::string SdkArg::Describe() const {
    if (IsInt()) return std::to_string(Int());
    return "\"" + Text() + "\"";
}

std::string DescribeArgs(const SdkArgs& args) {
    std::string out;
    for (const SdkArg& arg : args) {
        // Even an empty text is described as two quote marks, so out is empty only before the
        // first argument.
        if (!out.empty()) out += ", ";
        out += arg.Describe();
    }
    return out;
}

}  // namespace plat
