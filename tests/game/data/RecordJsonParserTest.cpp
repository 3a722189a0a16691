// The parser of stored records reads what nlohmann reads, refuses what it refuses, and reads on
// past what nlohmann either refuses whole or only a deep recursion could take.
#include "game/data/json/RecordJsonParser.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using game::JsonDrops;
using game::RecordJsonParser;

// Nested(2) is "[[]]": the innermost array is empty, so `depth` counts the arrays exactly.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// What a nest cut off after `kept` arrays reads as.
std::string CutOff(size_t kept) {
    // CutOff(2) is "[[null]]": the array that would have been the third level is replaced by null,
    // while those around it stay.
    return std::string(kept, '[') + "null" + std::string(kept, ']');
}

TEST(RecordJsonParserTest, ReadsWhatNlohmannReadsToTheSameValue) {
    // Several values sit right on an edge. 18446744073709551615 is the largest unsigned 64-bit
    // integer, so the number after it has to become a floating-point one, as does the one just
    // below the signed minimum. 1e-400 is too small to hold and reads as zero without a note,
    // unlike 1e400, which is too large. The last text is the deepest nest that is still read
    // whole; one level more is a case of the last test.
    const std::vector<std::string> texts = {
        R"({"a":1,"b":-2,"c":18446744073709551615,"d":18446744073709551616,"e":-9223372036854775809,"f":-0})",
        R"([1.5,-0.0,1E5,2e-3,1e-400,-1e-400,4e-320,1.7976931348623157e308,123456789012345678901234567890])",
        R"(["\"\\\/\b\f\n\r\t","\u00e9\ud83d\ude00","a\u0000b"])",
        "[\"\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC\"]",
        "\xEF\xBB\xBF{\"a\":1}",
        " \t\r\n[ true , false,null ]\n ",
        R"({"a":{},"b":[],"c":{"d":[{}]}})",
        R"("just a string")",
        "42",
        Nested(RecordJsonParser::MaxDepth),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        JsonDrops drops;
        std::string error;
        const std::optional<nlohmann::json> ours = RecordJsonParser::Parse(text, drops, error);
        // Ends the test when nothing was read, since `ours` is dereferenced below.
        ASSERT_TRUE(ours.has_value()) << error;
        EXPECT_TRUE(drops.Empty()) << drops.Summary();
        // The written forms tell 1 from 1.0 and 0.0 from -0.0, which == does not.
        EXPECT_EQ(ours->dump(), nlohmann::json::parse(text).dump());
    }
}

TEST(RecordJsonParserTest, RefusesWhatIsNotJsonAndSaysWhere) {
    const std::vector<std::string> texts = {
        "",
        " ",
        "{",
        "[1,]",
        R"({"a":1,})",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "tru",
        "nul",
        R"("\x")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\u12")",
        "\"\x01\"",
        "\"\xff\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        R"({"a" 1})",
        "{1:2}",
        "[1 2]",
        "1 2",
        "\xEF\xBB{}",
        "[1]x",
        R"({"level":1)",
        Nested(100).substr(0, 150),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        JsonDrops drops;
        std::string error;
        EXPECT_FALSE(RecordJsonParser::Parse(text, drops, error).has_value());
        EXPECT_TRUE(error.starts_with("malformed JSON at line 1, column ")) << error;
        // Checks the sample itself: with exceptions turned off, nlohmann answers a discarded value
        // for text it refuses.
        EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << "nlohmann reads it";
    }
}

TEST(RecordJsonParserTest, ReadsOnPastWhatCannotBeHeldAndNotesEachPlace) {
    struct Case {
        std::string text;
        std::string value;
        std::vector<std::string> notes;
    };
    // The limit counts from the root. With two levels above a nest, 62 of its arrays fit (2 + 62 =
    // 64) and the next becomes null. A note's path shows its first four steps and then "...", so
    // "a" takes three indexes after it and "b.c" two. Notes come in the order the places are
    // finished: the number inside the second "b" is noted before the repeat of "b" itself. The NUL
    // case passes its length, 16, because a plain literal would end at the NUL.
    const Case cases[] = {
        {R"({"a":[1e400,2],"b":-1e309})",
         R"({"a":[null,2],"b":null})",
         {"a[0]: 1e400 is beyond the range of a number", "b: -1e309 is beyond the range of a number"}},
        {Nested(RecordJsonParser::MaxDepth + 1),
         CutOff(64),
         {"[0][0][0][0]...: nests deeper than 64 levels"}},
        // Two levels above each nest: the root object, and a list or an object.
        {R"({"a":[)" + Nested(200000) + R"(,3],"b":{"c":)" + Nested(70) + "}}",
         R"({"a":[)" + CutOff(62) + R"(,3],"b":{"c":)" + CutOff(62) + "}}",
         {"a[0][0][0]...: nests deeper than 64 levels", "b.c[0][0]...: nests deeper than 64 levels"}},
        // Where nlohmann stops as well.
        {std::string("{\"a\":1} \0{\"a\":2}", 16),
         R"({"a":1})",
         {"the text: goes on past a NUL byte after its value"}},
        {R"({"a":1,"x":{"b":[1],"b":{"c":1e999}},"a":2})",
         R"({"a":2,"x":{"b":{"c":null}}})",
         {"x.b.c: 1e999 is beyond the range of a number",
          "x.b: is given more than once (the last one is kept)",
          "a: is given more than once (the last one is kept)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        JsonDrops drops;
        std::string error;
        const std::optional<nlohmann::json> read = RecordJsonParser::Parse(c.text, drops, error);
        ASSERT_TRUE(read.has_value()) << error;
        // Both sides are written out by nlohmann, which sorts the members of an object, so neither
        // spacing nor member order in the case's text matters.
        EXPECT_EQ(read->dump(), nlohmann::json::parse(c.value).dump());
        // Whole lists are compared, so an extra note, a missing one or a changed order fails.
        EXPECT_EQ(drops.Notes(), c.notes);
    }
}

}  // namespace
