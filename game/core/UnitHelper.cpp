#include "game/core/UnitHelper.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/CharConv.h"
#include "game/core/utils/NumberText.h"

namespace game {

namespace {

// The shortest text that reads back as the same double, without an exponent.
std::string ShortestFixed(double value) {
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace

std::string UnitHelper::GetUnitName(int unitIndex) {
    if (unitIndex < 0) return "";
    if (unitIndex < static_cast<int>(UNIT_NAME.size())) return UNIT_NAME[static_cast<size_t>(unitIndex)];
    return GetABC(mpz_class(unitIndex - static_cast<int>(UNIT_NAME.size()) + 1));
}

std::string UnitHelper::GetABC(const mpz_class& num) {
    mpz_class m = num + 26;
    std::string letters;
    while (m > 0) {
        mpz_class d = m % 26;
        if (d == 0) {
            d = 26;
            m -= 1;
        }
        letters.insert(letters.begin(), static_cast<char>(64 + d.get_si()));
        m /= 26;
    }
    return letters;
}

std::string UnitHelper::GetExponentialNum(const mpz_class& num, bool shortStr) {
    if (num < 0) return "-" + GetExponentialNum(-num, shortStr);
    const std::string digits = num.get_str();
    const int n = static_cast<int>(digits.size());

    const std::string lead = digits.substr(0, shortStr ? 5 : 4);
    // The lead digits read with the point after the first one: 12345 is 1.2345.
    const std::string leadText = lead.substr(0, 1) + "." + lead.substr(1);
    double a = std::strtod(leadText.c_str(), nullptr);
    int e = n - 1;
    if (!shortStr) {
        a *= 1000;
        e = n - 4;
    }
    const int k = e / 3;
    const int r = e % 3;
    // r is negative only for long texts of fewer than four digits.
    double v = a * std::pow(10.0, r);
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    v = std::nearbyint(v * 100) / 100;

    std::string text = ShortestFixed(v);
    if (!shortStr) text = NumberText::InsertThousandsCommas(text);
    return text + GetUnitName(k);
}

}  // namespace game
