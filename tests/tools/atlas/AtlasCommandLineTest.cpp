/*
 * Checks how the atlas tool's arguments become AtlasOptions. One test reads a full command line
 * and compares each field; the other runs a table of faulty ones and looks for the telling part of
 * the error message.
 */
#include <gtest/gtest.h>

#include "tools/atlas/AtlasCommandLine.h"

namespace {

using atlas::AtlasCommandLine;
using atlas::AtlasOptions;

TEST(AtlasCommandLineTest, ReadsEveryOption) {
    AtlasOptions options;
    std::string error;
    // The sources stand before and after the options on purpose: both must be collected, in the
    // order given.
    ASSERT_TRUE(AtlasCommandLine::Parse(
        {"a.svg", "--name", "UI", "--out", "dir", "--scale", "1.5", "--max-size", "1024", "b.svg"}, options,
        error))
        << error;
    EXPECT_EQ(options.name, "UI");
    EXPECT_EQ(options.outputDir, "dir");
    EXPECT_DOUBLE_EQ(options.scale, 1.5);
    EXPECT_EQ(options.maxSize, 1024);
    ASSERT_EQ(options.sources.size(), 2u);
    EXPECT_EQ(options.sources[0], "a.svg");
    EXPECT_EQ(options.sources[1], "b.svg");
}

TEST(AtlasCommandLineTest, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* messagePart;
    };
    // "2x" begins with a valid number, so the whole text has to be checked, not just its start. In
    // the last case --out is present but has no value after it.
    const Case cases[] = {
        {{"--name", "UI", "a.svg"}, "--out"},
        {{"--name", "UI", "--out", "d"}, "no SVG"},
        {{"--name", "UI", "--out", "d", "--scale", "0", "a.svg"}, "--scale"},
        {{"--name", "UI", "--out", "d", "--scale", "2x", "a.svg"}, "--scale"},
        {{"--name", "UI", "--out", "d", "--max-size", "-4", "a.svg"}, "--max-size"},
        {{"--name", "UI", "--out", "d", "--pages", "2", "a.svg"}, "--pages"},
        {{"--name", "UI", "--out"}, "--out"},
    };
    for (const Case& c : cases) {
        AtlasOptions options;
        std::string error;
        EXPECT_FALSE(AtlasCommandLine::Parse(c.args, options, error));
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

}  // namespace
