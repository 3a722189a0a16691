#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace plat {

// One argument of a native SDK call: the bridge only passes texts and 32-bit integers.
class SdkArg {
  public:
    SdkArg(std::string text) : value_(std::move(text)) {}
    SdkArg(const char* text) : value_(std::string(text ? text : "")) {}
    SdkArg(int32_t number) : value_(number) {}

    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
    // The text, or empty for an integer argument.
    const std::string& Text() const;
    // The integer, or 0 for a text argument.
    int32_t Int() const;
    // For log lines: texts quoted, integers in decimal.
    std::string Describe() const;

    bool operator==(const SdkArg& other) const = default;

  private:
    std::variant<std::string, int32_t> value_;
};

using SdkArgs = std::vector<SdkArg>;

// "a", 3, "b" -> "\"a\", 3, \"b\"" for log lines.
std::string DescribeArgs(const SdkArgs& args);

}  // namespace plat
