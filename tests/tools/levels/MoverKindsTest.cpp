#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/tools/levels/LevelFixture.h"
#include "tools/levels/MoverKind.h"

namespace {

// The table under "Adding a level", from its header to the first line that is not a row.
std::string ReadmeMoversTable() {
    std::ifstream in(TAVRIN_README);
    std::string line;
    std::string table;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| kind | what it is |", 0) == 0) inTable = true;
        if (!inTable) continue;
        if (line.empty() || line[0] != '|') break;
        table += line + "\n";
    }
    return table;
}

TEST(MoverKinds, TheReadmeTableIsTheOneTheKindsMake) {
    const std::string wanted = levels::MoverKind::ReadmeTable();
    EXPECT_EQ(ReadmeMoversTable(), wanted) << "README.md's table of moving parts should read:\n" << wanted;
}

class EveryMoverKind : public LevelFixture, public ::testing::WithParamInterface<const levels::MoverKind*> {};

// A part given by its kind alone (and a sprite, for a kind that draws one) takes every member's
// default: the defaults must pass the kind's own limits and checks, and the kind must build it.
TEST_P(EveryMoverKind, BakesFromItsKindAloneWithItsDefaults) {
    const levels::MoverKind& kind = *GetParam();
    const std::string part = R"({"kind": ")" + kind.name + "\"" +
                             (kind.HasOwnArt() ? std::string() : R"(, "sprite": "wiper")") + "}";
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8})", "",
                               ", \"movers\": [" + part + "]")),
              "");
    const nlohmann::json level = ReadTemplate(7);
    const nlohmann::json* movers = nullptr;
    for (const auto& child : level["children"])
        if (child.value("name", "") == "movers") movers = &child;
    ASSERT_NE(movers, nullptr);
    bool built = false;
    for (const auto& child : (*movers)["children"])
        built = built || child.value("name", "") == kind.name + "_1";
    EXPECT_TRUE(built) << movers->dump();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryMoverKind, ::testing::ValuesIn(levels::MoverKind::All()),
                         [](const auto& param) { return param.param->name; });

}  // namespace
