/*
 * Feeds faulty level descriptions to the baker and checks that the refusal names the file and the
 * member at fault. A table of faulty texts runs through one parameterised test by way of the
 * fixture's Bake. Two further tests fill options.descriptions themselves, as they need several
 * files in one run, and check which file the error blames. Two of the tests also look in the
 * output folder for anything the refused bake left behind.
 */
#include <gtest/gtest.h>

#include "tests/tools/levels/LevelFixture.h"
#include "tools/levels/LevelDescription.h"

namespace {

// One row of the table. GoogleTest takes name into the test's own name, so it must be unique and
// hold only letters, digits and underscores. member is matched as a prefix of what follows the
// file name, so a row expecting pane would also accept pane.width.
struct BadCase {
    const char* name;
    std::string text;
    std::string member;  // the message names the file, then this
};

// Joins the scratch folder to the table: GoogleTest makes a fresh fixture for each row, so no
// output of one case can satisfy or spoil the check of another.
class BadDescriptions : public LevelFixture, public ::testing::WithParamInterface<BadCase> {};

const std::string Rect = R"({"shape": "rect", "width": 6, "height": 8})";

TEST_P(BadDescriptions, AreRefusedNamingTheFileAndTheMember) {
    const BadCase& c = GetParam();
    const std::string error = Bake(c.text, "broken_level.json");
    // Bake answers an empty string on success, so this catches a fault that was let through before
    // the message is searched.
    ASSERT_FALSE(error.empty());
    EXPECT_NE(error.find("broken_level.json: " + c.member), std::string::npos) << error;
    // The rows that give an id use 7, so this is the path a template would have taken.
    EXPECT_FALSE(std::filesystem::exists(options.outputDir / "Tavrin/Prefabs/Levels/Level 7.json"));
}

// Indices in the expected members count from zero: in SpriteMatchesNothing mud_1 is found, so the
// blame falls on gum_* as dirt[1]. UnknownView starts at step 3 and so needs no dirt, which leaves
// the view as its fault, while ScraperWithoutDirt keeps the default start at step 1 and is refused
// for its empty list. FlipWithoutASwing has both angles at 30, so equal angles are refused as well
// as reversed ones would be by the same blame on maxAngle.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptions,
    ::testing::Values(
        BadCase{"NotJson", "{\"id\": 7,", "not a JSON object"},
        BadCase{"MissingId", R"({"pane": {"shape": "rect", "width": 6, "height": 8}, "view": "view_garden"})",
                "id"},
        BadCase{"UnknownShape", LevelFixture::Description(R"({"shape": "hexagon", "width": 6, "height": 8})"),
                "pane.shape"},
        BadCase{"CornerOnACircle",
                LevelFixture::Description(R"({"shape": "circle", "width": 6, "corner": 1})"), "pane.corner"},
        BadCase{"NegativeWidth", LevelFixture::Description(R"({"shape": "rect", "width": -2, "height": 8})"),
                "pane.width"},
        BadCase{"TooBigForTheScreen",
                LevelFixture::Description(R"({"shape": "rect", "width": 12, "height": 8})"), "pane"},
        BadCase{"ZeroCount", LevelFixture::Description(Rect, R"({"sprite": "mud_*", "count": 0})"),
                "dirt[0].count"},
        BadCase{"UnknownArea",
                LevelFixture::Description(Rect, R"({"sprite": "mud_*", "count": 2, "area": "sky"})"),
                "dirt[0].area"},
        BadCase{
            "SpriteMatchesNothing",
            LevelFixture::Description(Rect,
                                      R"({"sprite": "mud_1", "count": 1}, {"sprite": "gum_*", "count": 2})"),
            "dirt[1].sprite"},
        BadCase{"SizesReversed",
                LevelFixture::Description(Rect, R"({"sprite": "mud_*", "count": 2, "size": [1.2, 0.5]})"),
                "dirt[0].size"},
        BadCase{"NoRoomForBigPieces",
                LevelFixture::Description(R"({"shape": "rect", "width": 1, "height": 1})",
                                          R"({"sprite": "mud_*", "count": 2, "size": [3, 3]})"),
                "dirt[0].area"},
        BadCase{
            "ScraperWithoutDirt",
            R"({"id": 7, "pane": {"shape": "rect", "width": 6, "height": 8}, "view": "view_garden", "dirt": []})",
            "dirt"},
        BadCase{"MisspeltMember", LevelFixture::Description(Rect, "", R"(, "fram": "frame_wood")"), "fram"},
        BadCase{
            "UnknownView",
            R"({"id": 7, "startStep": 3, "pane": {"shape": "rect", "width": 6, "height": 8}, "view": "view_moon"})",
            "view"},
        BadCase{"UnknownFrameStyle", LevelFixture::Description(Rect, "", R"(, "frame": "frame_silver")"),
                "frame"},
        BadCase{"UnknownFrameOutline", LevelFixture::Description(Rect, "", R"(, "frameOutline": "square")"),
                "frameOutline"},
        BadCase{"ViewFocusOutsideThePicture",
                LevelFixture::Description(Rect, "", R"(, "viewFocus": [0.5, 2])"), "viewFocus"},
        BadCase{"ViewFocusNotAPair", LevelFixture::Description(Rect, "", R"(, "viewFocus": 0.5)"),
                "viewFocus"},
        BadCase{
            "UnknownMoverKind",
            LevelFixture::Description(Rect, "", R"(, "movers": [{"kind": "propeller", "sprite": "wiper"}])"),
            "movers[0].kind"},
        BadCase{"MoverArtMissing",
                LevelFixture::Description(Rect, "", R"(, "movers": [{"kind": "flip", "sprite": "fan"}])"),
                "movers[0].sprite"},
        BadCase{
            "PendulumAboveItsAnchor",
            LevelFixture::Description(
                Rect, "",
                R"(, "movers": [{"kind": "pendulum", "sprite": "wiper", "position": [0, 2], "anchor": [0, 1]}])"),
            "movers[0].anchor"},
        BadCase{"FlipWithoutASwing",
                LevelFixture::Description(
                    Rect, "",
                    R"(, "movers": [{"kind": "flip", "sprite": "wiper", "minAngle": 30, "maxAngle": 30}])"),
                "movers[0].maxAngle"},
        BadCase{
            "AMemberOfAnotherKindOfMover",
            LevelFixture::Description(Rect, "",
                                      R"(, "movers": [{"kind": "flip", "sprite": "wiper", "length": 3}])"),
            "movers[0].length"},
        BadCase{"AFanTurnedPastTheSide",
                LevelFixture::Description(
                    Rect, "", R"(, "movers": [{"kind": "rotor", "sprite": "wiper", "maxAngle": 90}])"),
                "movers[0].maxAngle"},
        BadCase{
            "KnocksNotAYesOrNo",
            LevelFixture::Description(Rect, "",
                                      R"(, "movers": [{"kind": "flip", "sprite": "wiper", "knocks": 1}])"),
            "movers[0].knocks"},
        BadCase{"ADoorThatWouldKnockDirt",
                LevelFixture::Description(Rect, "", R"(, "movers": [{"kind": "door", "knocks": true}])"),
                "movers[0].knocks"},
        BadCase{"ItemWithASpriteOfItsOwn",
                LevelFixture::Description(Rect, "", R"(, "movers": [{"kind": "hammer", "sprite": "wiper"}])"),
                "movers[0].sprite"},
        BadCase{"HammerSideNotTrueOrFalse",
                LevelFixture::Description(Rect, "", R"(, "movers": [{"kind": "hammer", "left": "yes"}])"),
                "movers[0].left"},
        BadCase{
            "LiftLongerThanItsShaft",
            LevelFixture::Description(
                Rect, "", R"(, "movers": [{"kind": "lift", "sprite": "wiper", "size": 2, "length": 1.5}])"),
            "movers[0].length"},
        BadCase{"WheelOnAFlatPlank",
                LevelFixture::Description(Rect, "", R"(, "movers": [{"kind": "wheel", "tilt": 1}])"),
                "movers[0].tilt"}),
    [](const auto& param) { return std::string(param.param.name); });

// Levels bake side by side; the fault reported is the first in the order the files were given.
TEST_F(LevelFixture, TheFirstFaultyDescriptionIsReported) {
    const std::string tooBig = R"({"shape": "rect", "width": 9, "height": 8})";
    // A sound file comes first, then two with the same fault, so only their place in the list can
    // decide which is reported. The ids 7, 8 and 9 differ, which keeps the duplicate rule out of
    // it.
    options.descriptions = {Write("good.json", Description(Rect)),
                            Write("second.json", R"({"id": 8, "pane": )" + tooBig +
                                                     R"(, "view": "view_garden", "startStep": 3})"),
                            Write("third.json", R"({"id": 9, "pane": )" + tooBig +
                                                    R"(, "view": "view_garden", "startStep": 3})")};
    std::string error;
    EXPECT_FALSE(levels::LevelBaker::BakeAll(options, error));
    EXPECT_NE(error.find("second.json: pane"), std::string::npos) << error;
    // The later fault is dropped rather than added to the message.
    EXPECT_EQ(error.find("third.json"), std::string::npos) << error;
}

TEST_F(LevelFixture, TwoDescriptionsWithOneIdAreRefusedBeforeAnythingIsWritten) {
    // Both texts carry id 7 from Description, so they would write the same Level 7.json.
    options.descriptions = {Write("a.json", Description(Rect)), Write("b.json", Description(Rect))};
    std::string error;
    EXPECT_FALSE(levels::LevelBaker::BakeAll(options, error));
    // The blame goes to the later file in the list, the one that repeats the id.
    EXPECT_NE(error.find("b.json: id"), std::string::npos) << error;
    // SetUp names the output folder but does not create it, so finding it here would mean the
    // baker had begun to write.
    EXPECT_FALSE(std::filesystem::exists(options.outputDir));
}

}  // namespace
