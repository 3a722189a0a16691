#pragma once
#include <gmpxx.h>
#include <array>
#include <string>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// Shortens large counts for labels: 12.34K, 1,234M, and past "T" the letter pairs AA, AB, ...
class UnitHelper : public SceneSingleton<UnitHelper> {
    ENG_COMPONENT("UnitHelper")
  public:
    static void Reflect(auto& /*t*/) {}

    // Suffixes of 10^0, 10^3, 10^6, 10^9 and 10^12.
    static constexpr std::array<const char*, 5> UNIT_NAME = {"", "K", "M", "B", "T"};

    // The suffix of 1000^unitIndex; "" for a negative index.
    static std::string GetUnitName(int unitIndex);
    // The letter suffix of the num-th unit after "T": 1 gives AA, 26 AZ, 27 BA.
    static std::string GetABC(const mpz_class& num);
    // Short: five significant digits, two decimals ("12.34K"). Long: four significant digits
    // scaled by a thousand, with thousands commas ("12,340K").
    static std::string GetExponentialNum(const mpz_class& num, bool shortStr);
};

}  // namespace game
