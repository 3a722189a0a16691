/*
 * A small colour value type whose channels map in order to x, y, z, w of a glm vector; nothing
 * here clamps them.
 */
#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace eng {

// Straight-alpha colour with float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    static Color Lerp(const Color& a, const Color& b, float t);

    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // The colour part is black, so Lerp halfway from White to this gives grey at half alpha, not
    // faded white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace eng
