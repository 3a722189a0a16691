#pragma once
#include <gmpxx.h>

#include <string>

namespace game {

// Counts for labels, of any size: the one place of the toolbox that needs big integers, so only
// the files that print such counts pull GMP in.
class NumberText {
  public:
    // Thousands commas below 10,000 (short) or 1,000,000, then a shortened number with a suffix.
    static std::string GetCommaNum(const mpz_class& num, bool shortStr);
    // Puts a comma before every group of three digits counted from the right.
    static std::string InsertThousandsCommas(const std::string& digits);
};

}  // namespace game
