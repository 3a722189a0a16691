#pragma once
// <charconv> with its floating-point overloads. The web build's C++ library (LLVM 14's libc++)
// declares std::to_chars and std::from_chars for integers only; there this header adds the
// float and double overloads, built on the C library's exactly rounded printf and strtod, so that
// a number reads and writes as the same text as on the desktop: the shortest digits that read
// back as the same value, in fixed or scientific form, whichever is shorter. Where the library has
// them (the desktop's), std's are left alone; eng::charconv is there for the tests to hold the two
// to the same text.
#include <charconv>
#include <version>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace eng::charconv {

// The shortest decimal digits of value (no sign, no trailing zeros) and the exponent of the first.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char text[64];
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(text, sizeof(text), "%.*e", precision - 1, static_cast<double>(value));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                                  : static_cast<T>(std::strtod(text, nullptr));
        if (back == value) break;
    }
    digits.clear();
    const char* c = text;
    if (*c == '-') ++c;
    for (; *c != 'e'; ++c) {
        if (*c != '.') digits += *c;
    }
    exponent = std::atoi(c + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// A whole number is written out exactly, every digit (as printf's %.0f does), like the desktop's.
inline std::string FixedForm(double magnitude, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        std::string whole(static_cast<size_t>(exponent) + 8, '\0');
        const int n = std::snprintf(whole.data(), whole.size(), "%.0f", magnitude);
        whole.resize(static_cast<size_t>(n));
        return whole;
    }
    if (exponent >= 0) {
        return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<size_t>(exponent + 1));
    }
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

inline std::string ScientificForm(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof(tail), "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text + tail;
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// format 0 is the overload without one: the shorter of fixed and scientific, fixed on a tie.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, int format) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) {
        const bool scientific = format == static_cast<int>(std::chars_format::scientific);
        return Put(first, last, sign + (scientific ? "0e+00" : "0"));
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    const std::string fixed = FixedForm(std::fabs(static_cast<double>(value)), digits, exponent);
    const std::string scientific = ScientificForm(digits, exponent);
    std::string text;
    if (format == static_cast<int>(std::chars_format::fixed)) {
        text = fixed;
    } else if (format == static_cast<int>(std::chars_format::scientific)) {
        text = scientific;
    } else if (format == static_cast<int>(std::chars_format::general)) {
        const int precision = static_cast<int>(digits.size());
        text = exponent < -4 || exponent >= std::max(precision, 1) ? scientific : fixed;
    } else {
        text = fixed.size() <= scientific.size() ? fixed : scientific;
    }
    return Put(first, last, sign + text);
}

// How much of [first, last) is a number in from_chars' general form: an optional minus, digits
// with an optional point, an optional exponent; or inf, infinity, nan. No plus, no spaces, no hex.
inline size_t NumberLength(const char* first, const char* last) {
    const char* c = first;
    if (c != last && *c == '-') ++c;
    auto matchesWord = [&](const char* word) {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(last - c) < n) return false;
        for (size_t i = 0; i < n; ++i) {
            if ((c[i] | 0x20) != word[i]) return false;
        }
        return true;
    };
    if (matchesWord("infinity")) return static_cast<size_t>(c + 8 - first);
    if (matchesWord("inf")) return static_cast<size_t>(c + 3 - first);
    if (matchesWord("nan")) return static_cast<size_t>(c + 3 - first);
    size_t digitCount = 0;
    while (c != last && *c >= '0' && *c <= '9') ++c, ++digitCount;
    if (c != last && *c == '.') {
        ++c;
        while (c != last && *c >= '0' && *c <= '9') ++c, ++digitCount;
    }
    if (digitCount == 0) return 0;
    if (c != last && (*c == 'e' || *c == 'E')) {
        const char* e = c + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && *e >= '0' && *e <= '9') {
            while (e != last && *e >= '0' && *e <= '9') ++e;
            c = e;
        }
    }
    return static_cast<size_t>(c - first);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const size_t length = NumberLength(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, length);
    errno = 0;
    char* end = nullptr;
    const T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                                : static_cast<T>(std::strtod(text.c_str(), &end));
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {first + length, std::errc::result_out_of_range};
    // The C library drops the sign of a "-nan".
    value = text[0] == '-' ? std::copysign(parsed, static_cast<T>(-1)) : parsed;
    return {first + length, std::errc()};
}

}  // namespace eng::charconv

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return eng::charconv::ToChars(first, last, value, 0);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return eng::charconv::ToChars(first, last, value, 0);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return eng::charconv::ToChars(first, last, value, static_cast<int>(format));
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return eng::charconv::ToChars(first, last, value, static_cast<int>(format));
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return eng::charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return eng::charconv::FromChars(first, last, value);
}
}  // namespace std
#endif
