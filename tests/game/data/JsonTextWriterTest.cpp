// The record writer writes what nlohmann's dump() writes for the same tree, byte for byte.
#include "game/data/json/JsonTextWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Each call on the writer has a matching change to an ordered_json tree, so a difference in member
// order, escaping or number spelling shows up as one string mismatch. The tree has to be
// ordered_json because plain json would sort its keys.
TEST(JsonTextWriterTest, WritesWhatDumpWritesForTheSameTree) {
    using Ordered = nlohmann::ordered_json;
    game::JsonTextWriter out;
    Ordered tree = Ordered::object();
    const char* const names[] = {"plain",           "quote\"d",          "back\\slash", "tab\t",
                                 "stray \xff byte", "\xC3\xA9t\xC3\xA9", "del\x7F"};
    out.BeginObject();
    for (const char* name : names) {
        out.Key(name);
        out.String(name);
        tree[name] = name;
    }
    out.Key("numbers");
    out.BeginArray();
    Ordered numbers = Ordered::array();
    for (const int64_t v : {std::numeric_limits<int64_t>::min(), int64_t{-1}, int64_t{0},
                            std::numeric_limits<int64_t>::max()}) {
        out.Int(v);
        numbers.push_back(v);
    }
    // Negative zero keeps its sign, 5e-324 is the smallest subnormal double, and 16777216.0 must
    // still be written with its ".0".
    for (const double v : {0.0, -0.0, 0.9, 1e20, 5e-324, 16777216.0}) {
        out.Double(v);
        numbers.push_back(v);
    }
    out.Bool(true);
    out.Bool(false);
    numbers.push_back(true);
    numbers.push_back(false);
    out.EndArray();
    tree["numbers"] = numbers;
    out.Key("empty");
    out.BeginObject();
    out.Key("object");
    out.BeginObject();
    out.EndObject();
    out.Key("list");
    out.BeginArray();
    out.EndArray();
    out.EndObject();
    tree["empty"] = {{"object", Ordered::object()}, {"list", Ordered::array()}};
    out.EndObject();
    // An indent of -1 gives compact text. The replace handler is needed because the default one
    // throws on the stray 0xFF byte, which is not valid UTF-8.
    EXPECT_EQ(out.Text(), tree.dump(-1, ' ', false, Ordered::error_handler_t::replace));
}

}  // namespace
