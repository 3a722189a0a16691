/*
 * Prints counts below the limit in full with commas and leaves larger ones to UnitHelper.
 */
#include "game/core/utils/NumberText.h"

#include <regex>

#include "game/core/UnitHelper.h"

namespace game {

std::string NumberText::GetCommaNum(const mpz_class& num, bool shortStr) {
    const mpz_class limit = shortStr ? 10000 : 1000000;
    if (num < limit) return InsertThousandsCommas(num.get_str());
    return UnitHelper::GetExponentialNum(num, shortStr);
}

std::string NumberText::InsertThousandsCommas(const std::string& digits) {
    // Matches where a multiple of three digits remains: 1234567 becomes 1,234,567, while \B bars a
    // leading comma in 123456.
    static const std::regex groupStart(R"(\B(?=(\d{3})+(?!\d)))");
    return std::regex_replace(digits, groupStart, ",");
}

}  // namespace game
