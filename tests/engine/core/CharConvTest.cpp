/*
 * Compares the engine's own number conversion with the standard library's, in both directions. The
 * same values go through both, and the texts, values, end positions and error codes have to agree.
 * A fixed list of awkward numbers plus thousands of pseudo-random ones feeds the comparison.
 */
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// With plain set, the overload without a format is called and the format argument is ignored; Ours
// says the same by passing 0. The text's length comes from the returned end pointer, as to_chars
// writes no terminating zero.
template <class T>
std::string Standard(T value, std::chars_format format, bool plain) {
    char buffer[512];
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof(buffer), value)
                              : std::to_chars(buffer, buffer + sizeof(buffer), value, format);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string Ours(T value, std::chars_format format, bool plain) {
    char buffer[512];
    const auto result =
        eng::charconv::ToChars(buffer, buffer + sizeof(buffer), value, plain ? 0 : static_cast<int>(format));
    return std::string(buffer, result.ptr);
}

// The hand-picked values include both zeros, the smallest subnormal (1e-45 rounds to it), the
// largest finite float and 16777216, which is 2 to the 24th, where floats stop holding every
// integer. The generator's seed is fixed, so a failure can be repeated.
std::vector<float> Floats() {
    std::vector<float> values = {0.0f,          -0.0f, 1.0f,    100.0f,       1e10f,      1e-10f,     0.1f,
                                 0.3f,          1.5f,  2.5e-5f, 123456789.0f, 1e6f,       1e7f,       1e-45f,
                                 3.4028235e38f, 12.5f, -7.25f,  0.001f,       1234567.0f, 16777216.0f};
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random values spread the samples over all exponents and both
        // signs; infinities and NaNs, which also turn up, are dropped.
        const uint32_t bits = random();
        float f = 0;
        std::memcpy(&f, &bits, sizeof(f));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (int i = 0; i < 5000; ++i)
        values.push_back(std::uniform_real_distribution<float>(0.0f, 2000.0f)(random));
    return values;
}

}  // namespace

// The web build writes numbers through this stand-in; the record's text must come out as the
// desktop's own to_chars writes it, for floats (the record's), doubles, shortest and fixed.
TEST(CharConvTest, WritesTheSameTextAsTheStandardLibrary) {
    for (const float f : Floats()) {
        ASSERT_EQ(Ours(f, {}, true), Standard(f, {}, true)) << "float";
        // A widened float usually needs many more digits: 0.1f prints as 0.1, but the same value
        // as a double prints as 0.10000000149011612.
        const double d = f;
        ASSERT_EQ(Ours(d, {}, true), Standard(d, {}, true)) << "double";
        ASSERT_EQ(Ours(d, std::chars_format::fixed, false), Standard(d, std::chars_format::fixed, false));
        ASSERT_EQ(Ours(d, std::chars_format::scientific, false),
                  Standard(d, std::chars_format::scientific, false));
    }
}

TEST(CharConvTest, ReadsWhatTheStandardLibraryReads) {
    struct Case {
        const char* text;
        size_t used;  // 0: rejected
    };
    // The count is how much text is consumed, even when the value doesn't fit: "1e400" is out of
    // range yet uses all 5 characters. "1e" stops after the 1 because its exponent has no digits,
    // and a leading plus or space is refused.
    const Case cases[] = {{"1.5", 3}, {"-2", 2},   {"+3", 0},     {"1e5", 3},  {"1e", 1},   {"abc", 0},
                          {".5", 2},  {"5.", 2},   {"inf", 3},    {" 1", 0},   {"0x10", 1}, {"2.5e-3x", 6},
                          {"nan", 3}, {"-0.0", 4}, {"1e-400", 6}, {"1e400", 5}};
    for (const Case& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        double ours = -1, standard = -1;
        const auto a = eng::charconv::FromChars(c.text, end, ours);
        const auto b = std::from_chars(c.text, end, standard);
        EXPECT_EQ(a.ptr - c.text, b.ptr - c.text) << c.text;
        EXPECT_EQ(a.ec, b.ec) << c.text;
        EXPECT_EQ(static_cast<size_t>(a.ptr - c.text), a.ec == std::errc::invalid_argument ? 0 : c.used)
            << c.text;
        // A NaN never equals itself, so for "nan" only the end position and the error code are
        // compared.
        if (a.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(ours, standard) << c.text;
        }
    }
    for (const float f : Floats()) {
        // The float's short text is read as a double, giving the double nearest to that text
        // rather than the widened float.
        const std::string text = Standard(f, {}, true);
        double ours = 0, standard = 0;
        eng::charconv::FromChars(text.data(), text.data() + text.size(), ours);
        std::from_chars(text.data(), text.data() + text.size(), standard);
        ASSERT_EQ(ours, standard) << text;
    }
}

// The text "123456.5" needs 8 characters and the buffer has 4. As with to_chars, the end pointer
// must then be the buffer's end.
TEST(CharConvTest, SaysWhenTheBufferIsTooSmall) {
    char buffer[4];
    const auto result = eng::charconv::ToChars(buffer, buffer + sizeof(buffer), 123456.5f, 0);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof(buffer));
}
