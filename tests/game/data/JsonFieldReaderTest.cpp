/*
 * Checks how game::JsonFieldReader moves members of a JSON object into C++ variables. Each test
 * builds a row, gives the reader a label for it, starts the target with a known value, and then
 * checks the returned bool, the target and the captured log together.
 */
#include "game/data/json/JsonFieldReader.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

using nlohmann::json;

// One rule for every record and table: a member that fits is read, one that does not is logged
// with the place and the member and leaves the field as it was, a missing one is skipped quietly.
TEST(JsonFieldReader, WholeNumbersThatFitAreReadAndTheRestKeepTheField) {
    // The value decides, not how the number is spelled: 2.0 reads as 2 and 2.5 is refused.
    // 2147483648.0 is one above the int32_t maximum, and a quoted "3" is not converted.
    struct Case {
        json value;
        bool read;
        int32_t expect;
    } cases[] = {
        {7, true, 7},
        {-3, true, -3},
        {2.0, true, 2},
        {2.5, false, 99},
        {"3", false, 99},
        {int64_t{1} << 40, false, 99},
        {json::array({1}), false, 99},
        {2147483647, true, 2147483647},
        {-2147483648.0, true, -2147483647 - 1},
        {2147483648.0, false, 99},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        json row = {{"id", c.value}};
        game::JsonFieldReader reader(row, "Config/T.json row 2");
        // No case expects to read 99, so finding it afterwards proves the field was left alone.
        int32_t id = 99;
        EXPECT_EQ(reader.Int("id", id), c.read) << c.value;
        EXPECT_EQ(id, c.expect) << c.value;
        EXPECT_EQ(log.Contains("Config/T.json row 2: member \"id\""), !c.read) << c.value;
    }
}

TEST(JsonFieldReader, MissingOrNullMembersAreSkippedWithoutALine) {
    test::LogCapture log;
    json row = {{"name", nullptr}};
    game::JsonFieldReader reader(row, "player");
    std::string name = "kept";
    std::vector<float> pos = {1, 2};
    EXPECT_FALSE(reader.String("name", name));
    EXPECT_FALSE(reader.FloatList("pos", pos));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(pos, (std::vector<float>{1, 2}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonFieldReader, AListWithOneBadEntryKeepsTheWholeField) {
    test::LogCapture log;
    // Entries are counted from zero, so "x" is [1]; the good 1.5 before it must not reach pos
    // either.
    json row = {{"pos", json::array({1.5, "x", 3})},
                {"fragments", json::array({json::array({1, 2}), json::array({3})})}};
    game::JsonFieldReader reader(row, "Config/SkinConfigs.json row 1");
    std::vector<float> pos = {9};
    std::vector<std::vector<float>> fragments;
    EXPECT_FALSE(reader.FloatList("pos", pos));
    EXPECT_EQ(pos, (std::vector<float>{9}));
    EXPECT_TRUE(log.Contains("Config/SkinConfigs.json row 1: member \"pos\"[1]"));
    EXPECT_TRUE(reader.FloatLists("fragments", fragments));
    EXPECT_EQ(fragments, (std::vector<std::vector<float>>{{1, 2}, {3}}));
}

}  // namespace
