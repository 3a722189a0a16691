/*
 * Checks the two static helpers behind formatted texts: Substitute, which puts arguments into
 * numbered placeholders, and Placeholders, which lists the numbers a text uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Localization.h"

namespace {

using eng::Localization;

struct SubstituteCase {
    const char* text;
    std::vector<std::string> args;
    const char* expected;
};

class SubstituteTest : public testing::TestWithParam<SubstituteCase> {};

// Runs once for each case listed below; a new case needs only a new entry there.
TEST_P(SubstituteTest, FillsNumberedPlaceholders) {
    const SubstituteCase& c = GetParam();
    EXPECT_EQ(Localization::Substitute(c.text, c.args), c.expected);
}

// Eleven arguments give {10} a value, "k". That {10}{1} yields "kb" shows both digits are read as
// one number.
const std::vector<std::string> Eleven{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};

// Whatever is not a number in braces with a matching argument stays as written. Braces have no
// escape form: in {{0}} the inner part is replaced and the outer pair remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteTest,
    testing::Values(
        SubstituteCase{"Level {0}", {"12"}, "Level 12"}, SubstituteCase{"第{0}关", {"7"}, "第7关"},
        SubstituteCase{"{1} before {0}", {"x", "y"}, "y before x"}, SubstituteCase{"{0}{0}", {"ab"}, "abab"},
        SubstituteCase{"{0} and {1}", {"x"}, "x and {1}"}, SubstituteCase{"{0}", {}, "{0}"},
        SubstituteCase{"{10}{1}", Eleven, "kb"},
        SubstituteCase{"{} {a} {0 } { {0", {"x"}, "{} {a} {0 } { {0"},
        SubstituteCase{"trailing {", {"x"}, "trailing {"}, SubstituteCase{"{1234567}", Eleven, "{1234567}"},
        // An argument is inserted as it is, never read for placeholders again.
        SubstituteCase{"{0}-{1}", {"{1}", "z"}, "{1}-z"}, SubstituteCase{"{{0}}", {"x"}, "{x}"}));

TEST(PlaceholdersTest, ListsEachNumberOnce) {
    EXPECT_EQ(Localization::Placeholders("{1} {0} {1} {x} {}"), (std::set<int>{0, 1}));
    EXPECT_TRUE(Localization::Placeholders("plain text").empty());
    EXPECT_EQ(Localization::Placeholders("第{0}关"), std::set<int>{0});
}

}  // namespace
