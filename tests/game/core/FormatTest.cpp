/*
 * Pins down the texts for times, large numbers and number units. Times go through Utils; numbers
 * are GMP integers, so they can outgrow 64 bits, and are shortened with suffixes in steps of a
 * thousand.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/UnitHelper.h"
#include "game/core/Utils.h"
#include "game/core/utils/NumberText.h"

namespace {

using game::NumberText;
using game::UnitHelper;
using game::Utils;

TEST(FormatTime, ClockTexts) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Hours appear from 3600 s on and may grow past two digits: 360000 s is 100 hours. Negative
    // times read as zero.
    const Case cases[] = {
        {0, "00:00"},  {59, "00:59"},      {245, "04:05"},     {3599, "59:59"},
        {-5, "00:00"}, {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::GetFormatTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(Utils::GetTwoDigit(7), "07");
    EXPECT_EQ(Utils::GetTwoDigit(12), "12");
    EXPECT_EQ(Utils::GetTwoDigit(0), "00");
}

TEST(CommaNum, CommasBelowTheLimitSuffixesFromIt) {
    struct Case {
        const char* number;
        bool shortStr;
        const char* text;
    };
    // The limit is 10,000 for short texts and 1,000,000 for long ones. Short texts keep up to two
    // decimals, long ones take a smaller unit instead: 2^70 is 1.18AC short but 1,180AB long.
    // Digits are dropped in 1234567 (1.23M), yet 99999 reads as 100K.
    const Case cases[] = {
        {"0", true, "0"},
        {"999", false, "999"},
        {"1000", false, "1,000"},
        {"9999", true, "9,999"},
        {"10000", true, "10K"},
        {"123456", false, "123,456"},
        {"999999", false, "999,999"},
        {"1000000", false, "1,000K"},
        {"12345", true, "12.34K"},
        {"1234567", true, "1.23M"},
        {"1234567", false, "1,234K"},
        {"12345678", false, "12,340K"},
        {"1234567890", false, "1,234M"},
        {"100000000", false, "100,000K"},
        {"99999", true, "100K"},
        {"1000000000000", true, "1T"},
        // Beyond 64 bits: 10^21 is unit 7 (AC); 2^70 is 1.18 x 10^21.
        {"1000000000000000", true, "1AA"},
        {"1180591620717411303424", true, "1.18AC"},
        {"1180591620717411303424", false, "1,180AB"},
        {"123456789012345678901234567890", true, "123.45AE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::GetCommaNum(mpz_class(c.number), c.shortStr), c.text)
            << c.number << (c.shortStr ? " short" : " long");
    }
}

TEST(UnitName, NamedUnitsThenLetterPairs) {
    EXPECT_EQ(UnitHelper::GetUnitName(0), "");
    EXPECT_EQ(UnitHelper::GetUnitName(1), "K");
    EXPECT_EQ(UnitHelper::GetUnitName(4), "T");
    EXPECT_EQ(UnitHelper::GetUnitName(5), "AA");
    EXPECT_EQ(UnitHelper::GetUnitName(6), "AB");
    // The index is the power of a thousand. Pairs begin at 5, so 5 + 25 = 30 ends the A row and 31
    // opens the B row. Zero and negative indexes have no name.
    EXPECT_EQ(UnitHelper::GetUnitName(30), "AZ");
    EXPECT_EQ(UnitHelper::GetUnitName(31), "BA");
    EXPECT_EQ(UnitHelper::GetUnitName(-1), "");
    // GetABC counts from one: the 26 * 26 = 676 pairs end with ZZ, and 677 needs a third letter.
    EXPECT_EQ(UnitHelper::GetABC(mpz_class(26 * 26)), "ZZ");
    EXPECT_EQ(UnitHelper::GetABC(mpz_class(26 * 26 + 1)), "AAA");
}

TEST(ExponentialNum, ShortTextsBelowAThousandStayWhole) {
    // The flag differs between the two calls, yet neither number gets a decimal point or a suffix.
    EXPECT_EQ(UnitHelper::GetExponentialNum(mpz_class(123), true), "123");
    EXPECT_EQ(UnitHelper::GetExponentialNum(mpz_class(12), false), "12");
}

}  // namespace
