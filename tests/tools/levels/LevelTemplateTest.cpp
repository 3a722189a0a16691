/*
 * Bakes level descriptions and checks the templates that come out: the stages, the dirt pieces,
 * the pane mesh, and the moving parts with their components and references. Each test bakes
 * through the fixture, reads the JSON back and walks it with Child and Component, which answer a
 * pointer into the parsed tree or null. Expected positions and sizes are worked out from the
 * description and the fixture's frame sizes. Parts are found by name, made of their kind and their
 * place in the movers list counted from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "tests/tools/levels/LevelFixture.h"
#include "tools/levels/LevelTemplate.h"
#include "tools/levels/PaneShape.h"

namespace {

using nlohmann::json;

// Looks at direct children only and returns the first with that name. The pointer leads into the
// node passed in, so the parsed level has to stay alive and unchanged while it is used.
const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"]) {
        if (c.value("name", "") == name) return &c;
    }
    return nullptr;
}

// Finds the first component of a type, with the same lifetime rule as Child. The callers assert on
// null before following the pointer wherever a missing component would otherwise crash the whole
// run.
const json* Component(const json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const auto& c : node["components"]) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using LevelTemplateTest = LevelFixture;

TEST_F(LevelTemplateTest, TemplateHasTheStagesTheFrameAndEveryDeclaredPiece) {
    // Bake answers an empty string on success, so a failure here prints the baker's error.
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8, "corner": 0.3})")), "");
    const json level = ReadTemplate(7);
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(level["name"], "Level 7");

    const json* root = Component(level, "TavrinLevelComponent");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ((*root)["startStep"], 1);
    // References are paths of node names starting below the level's root.
    EXPECT_EQ((*root)["frame"], "ndStep3/glass");
    for (const char* node : {"ndStep1", "ndStep2", "ndStep3", "foreground"}) {
        EXPECT_EQ((*root)[node], node);
        EXPECT_NE(Child(level, node), nullptr) << node;
    }

    const json* step3 = Child(level, "ndStep3");
    EXPECT_NE(Component(*step3, "GlassClean"), nullptr);
    const json* glass = Child(*step3, "glass");
    ASSERT_NE(glass, nullptr);
    const json* renderer = Component(*glass, "MeshRenderer");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ((*renderer)["mesh"], "Tavrin/Meshes/pane_7");
    EXPECT_EQ((*renderer)["material"], "Tavrin/Materials/GlassStreaks");
    EXPECT_NE(Component(*glass, "MeshCollider"), nullptr);
    EXPECT_NE(Component(*Child(level, "ndStep2"), "PaintCleaner"), nullptr);

    // Groups declare exactly the pieces they hold, and every piece can be knocked off.
    const json* step1 = Child(level, "ndStep1");
    EXPECT_NE(Component(*step1, "DirtyClean"), nullptr);
    // One group for each dirt entry of the default description: the mud pieces and the leaves.
    ASSERT_EQ((*step1)["children"].size(), 2u);
    int declared = 0;
    int pieces = 0;
    // The same figures as in the description above, so that the pane's own test can judge whether
    // each piece lies on it.
    const levels::PaneShape pane{levels::PaneKind::Rect, 6, 8, 0.3f, 0};
    for (const auto& group : (*step1)["children"]) {
        declared += (*Component(group, "ObstacleGroup"))["count"].get<int>();
        for (const auto& piece : group["children"]) {
            ++pieces;
            EXPECT_NE(Component(piece, "SpriteRenderer"), nullptr);
            EXPECT_NE(Component(piece, "BoxCollider"), nullptr);
            EXPECT_NE(Component(piece, "TavrinObstacle"), nullptr);
            const json* body = Component(piece, "Rigidbody");
            ASSERT_NE(body, nullptr);
            // Kinematic bodies stay where they were placed instead of falling when the level
            // starts.
            EXPECT_EQ((*body)["isKinematic"], true);
            const auto& p = piece["transform"]["position"];
            EXPECT_TRUE(pane.Contains({p[0].get<float>(), p[1].get<float>()})) << piece.dump();
        }
    }
    // Five mud pieces and three leaves. Counting the declared and the actual pieces apart catches
    // a group whose count does not match its children.
    EXPECT_EQ(declared, 8);
    EXPECT_EQ(pieces, 8);
    // The group takes its name from the pattern "mud_*" without the wildcard ending.
    EXPECT_EQ((*step1)["children"][0]["name"], "mud");

    const json* frame = Child(*Child(level, "foreground"), "frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ((*Component(*frame, "SpriteRenderer"))["sprite"], "Tavrin/Textures/frame_7");

    const json* view = Child(level, "view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ((*Component(*view, "SpriteRenderer"))["sprite"], "Tavrin/Textures/view_7");
    for (const char* file :
         {"Tavrin/Textures/mask_7.png", "Tavrin/Textures/frame_7.png", "Tavrin/Textures/view_7.png",
          "Tavrin/Meshes/pane_7.mesh.json", "Tavrin/Textures/grime_streaks.png",
          "Tavrin/Textures/glass_shine.png", "Tavrin/Textures/stamp_soft.png"}) {
        EXPECT_TRUE(std::filesystem::exists(options.outputDir / file)) << file;
    }
}

TEST_F(LevelTemplateTest, PaneMeshBoundsAreThePaneSoTheCamerasFrameIt) {
    ASSERT_EQ(Bake(Description(R"({"shape": "ellipse", "width": 5, "height": 7})")), "");
    const json mesh = json::parse(ReadFile(options.outputDir / "Tavrin/Meshes/pane_7.mesh.json"));
    // Starts inside out, so the first vertex sets all four bounds.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : mesh["vertices"]) {
        minX = std::min(minX, v[0].get<float>());
        maxX = std::max(maxX, v[0].get<float>());
        minY = std::min(minY, v[1].get<float>());
        maxY = std::max(maxY, v[1].get<float>());
    }
    // The vertices must touch the ellipse's extremes: x runs from -2.5 to 2.5, which is a width of
    // 5 and a sum of 0.
    EXPECT_FLOAT_EQ(maxX - minX, 5);
    EXPECT_FLOAT_EQ(maxY - minY, 7);
    EXPECT_FLOAT_EQ(minX + maxX, 0);
    // The indices come in threes, one triangle each.
    EXPECT_EQ(mesh["indices"].size() % 3, 0u);
}

TEST_F(LevelTemplateTest, LayoutFollowsTheSeed) {
    const std::string pane = R"({"shape": "rect", "width": 6, "height": 8})";
    ASSERT_EQ(Bake(Description(pane)), "");
    // Object keys are dumped in sorted order, so equal text means equal content.
    const std::string first = ReadTemplate(7).dump();
    ASSERT_EQ(Bake(Description(pane)), "");
    // With no seed in the description the layout still has to repeat from bake to bake; only the
    // new seed 99 may move the pieces.
    EXPECT_EQ(ReadTemplate(7).dump(), first);
    ASSERT_EQ(Bake(Description(pane, "", R"(, "seed": 99)")), "");
    EXPECT_NE(ReadTemplate(7).dump(), first);
}

TEST_F(LevelTemplateTest, StartingWithTheSprayLeavesNoScrapeStage) {
    ASSERT_EQ(
        Bake(R"({"id": 3, "startStep": 2, "pane": {"shape": "circle", "width": 6}, "view": "view_garden"})"),
        "");
    const json level = ReadTemplate(3);
    EXPECT_EQ(Child(level, "ndStep1"), nullptr);
    // The reference has to go along with the node, or the component would name a stage that does
    // not exist.
    EXPECT_FALSE((*Component(level, "TavrinLevelComponent")).contains("ndStep1"));
    EXPECT_EQ((*Component(level, "TavrinLevelComponent"))["startStep"], 2);
}

}  // namespace

namespace {

TEST_F(LevelTemplateTest, MoversStandInFrontOfTheGlassWithTheirPartsWired) {
    const std::string movers = R"(, "movers": [
        {"kind": "flip", "sprite": "wiper", "position": [0, -3], "size": 4, "speed": 0.5, "minAngle": -60, "maxAngle": 60},
        {"kind": "pendulum", "sprite": "wiper", "position": [1, 0], "anchor": [0, 3]},
        {"kind": "slider", "sprite": "wiper", "position": [0, 2], "length": 3, "wait": 0.8}])";
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8})", "", movers)), "");
    const json level = ReadTemplate(7);
    const json* parts = Child(level, "movers");
    ASSERT_NE(parts, nullptr);
    // Smaller z is nearer the viewer, with the glass behind the movers.
    EXPECT_LT(parts->at("transform")["position"][2].get<float>(), 0.0f) << "in front of the glass";

    const json* flip = Child(*parts, "flip_1");
    ASSERT_NE(flip, nullptr);
    const json* wiper = Component(*flip, "TavrinFlipComponent");
    ASSERT_NE(wiper, nullptr);
    EXPECT_EQ((*wiper)["minAngle"], -60);
    EXPECT_EQ((*wiper)["maxAngle"], 60);
    const json* blade = Child(*flip, "blade");
    ASSERT_NE(blade, nullptr);
    // The larger side of the 1 x 0.8 frame measures the size asked for.
    EXPECT_FLOAT_EQ(blade->at("transform")["scale"][0].get<float>(), 4.0f);

    const json* pendulum = Child(*parts, "pendulum_2");
    ASSERT_NE(pendulum, nullptr);
    // The anchor is a sibling of the pendulum, not its child, so it stays put while the pendulum
    // swings; the reference therefore names it directly under "movers".
    ASSERT_NE(Child(*parts, "pendulum_2_anchor"), nullptr);
    EXPECT_EQ((*Component(*pendulum, "TavrinPendulum"))["m_anchor"], "movers/pendulum_2_anchor");
    ASSERT_NE(Child(*pendulum, "rope"), nullptr);

    const json* rig = Child(*parts, "slider_3");
    ASSERT_NE(rig, nullptr);
    const json* slider = Child(*rig, "slider");
    ASSERT_NE(slider, nullptr);
    const json* move = Component(*slider, "TavrinMoveLeftRight");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ((*move)["rightHint"], "movers/slider_3/right");
    const json* right = Child(*rig, "right");
    ASSERT_NE(right, nullptr);
    // The track of length 3 is centred on the rig, so its right end lies at 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(right->at("transform")["position"][0].get<float>(), 1.5f);
    // The description's wait ends up on the hint node at the end of the run, not on the slider.
    EXPECT_FLOAT_EQ((*Component(*right, "WaitTime"))["time"].get<float>(), 0.8f);
}

TEST_F(LevelTemplateTest, HammersDoorsAndWheelsComeFromTheirItemTemplatesInThePlaneOfBodies) {
    const std::string movers = R"(, "movers": [
        {"kind": "hammer", "position": [-2, -1], "left": true, "size": 1.65, "speed": 2, "upSpeed": 0.5},
        {"kind": "door", "position": [1.5, 0.5]},
        {"kind": "wheel", "position": [-2, 2], "length": 5, "tilt": -10, "size": 0.8}])";
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8})", "", movers)), "");
    const json level = ReadTemplate(7);
    const json* parts = Child(level, "movers");
    ASSERT_NE(parts, nullptr);

    const json* hammer = Child(*parts, "hammer_1");
    ASSERT_NE(hammer, nullptr);
    const json* swing = Component(*hammer, "TavrinHammerComponent");
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ((*swing)["isLeft"], true);
    // The description's "speed" is the speed of the fall; the way up has a key of its own.
    EXPECT_FLOAT_EQ((*swing)["fallSpeed"].get<float>(), 2.0f);
    EXPECT_FLOAT_EQ((*swing)["upSpeed"].get<float>(), 0.5f);
    // No "wait" is given above, so the hammer's default must show here.
    EXPECT_FLOAT_EQ((*swing)["waitTime"].get<float>(), 0.6f) << "a hammer's own pause";
    EXPECT_FLOAT_EQ(hammer->at("transform")["position"][2].get<float>(), levels::LevelTemplate::BodiesDepth);
    const json* mallet = Child(*hammer, "mallet");
    ASSERT_NE(mallet, nullptr);
    EXPECT_EQ((*mallet)["template"], "Tavrin/Prefabs/LevelItems/Hammer");
    EXPECT_EQ((*mallet)["layer"], 10) << "out of the finger's way";
    // Size 1.65 at scale 0.5 means the template's hammer is 3.3 units tall.
    EXPECT_FLOAT_EQ(mallet->at("transform")["scale"][0].get<float>(), 0.5f) << "half its own height";

    const json* door = Child(*parts, "door_2");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ((*door)["template"], "Tavrin/Prefabs/LevelItems/Door");
    EXPECT_FLOAT_EQ(door->at("transform")["position"][0].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(door->at("transform")["position"][2].get<float>(), levels::LevelTemplate::BodiesDepth);

    const json* rig = Child(*parts, "wheel_3");
    ASSERT_NE(rig, nullptr);
    // The rig alone carries the depth and the place in the level; the wheel, the track and the
    // stop are placed relative to it.
    EXPECT_FLOAT_EQ(rig->at("transform")["position"][2].get<float>(), levels::LevelTemplate::BodiesDepth);
    const json* wheel = Child(*rig, "wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ((*wheel)["template"], "Tavrin/Prefabs/LevelItems/Wheel");
    EXPECT_FLOAT_EQ(wheel->at("transform")["scale"][0].get<float>(), 0.8f);
    const json* track = Child(*rig, "track");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(Component(*track, "BoxCollider"), nullptr) << "the wheel rolls on it";
    EXPECT_FLOAT_EQ(track->at("transform")["rotation"][2].get<float>(), -10.0f);
    // The 1-unit frame stretched to the plank's length, and running downhill to the right of
    // the wheel, under it.
    EXPECT_FLOAT_EQ(track->at("transform")["scale"][0].get<float>(), 5.0f);
    const float x = track->at("transform")["position"][0].get<float>();
    const float y = track->at("transform")["position"][1].get<float>();
    // The plank lies to the right of the wheel and below it, so the wheel starts near the upper
    // end with most of the slope ahead.
    EXPECT_GT(x, 1.5f);
    EXPECT_LT(y, -0.5f);
    // The wheel rests on the plank's top: its centre one radius (0.48 x 0.8) above the surface.
    const float radians = -10.0f * 3.14159265f / 180.0f;
    // The plank's own upward direction. At -10 degrees it is about (0.17, 0.98), leaning towards
    // the downhill side.
    const glm::vec2 up(-std::sin(radians), std::cos(radians));
    // The wheel sits at the rig's origin, so -(x, y) leads from the plank's centre to the wheel's.
    // Its share along up is the distance from the plank's middle line, and taking off half the
    // thickness leaves the height above the surface, about 0.38.
    const float above = glm::dot(-glm::vec2(x, y), up) - levels::LevelTemplate::TrackThickness * 0.5f;
    EXPECT_NEAR(above, 0.48f * 0.8f, 0.03f);
    // A solid block stands on the plank's lower end, leaning with it: the wheel stops there.
    const json* stop = Child(*rig, "stop");
    ASSERT_NE(stop, nullptr);
    const json* block = Component(*stop, "BoxCollider");
    ASSERT_NE(block, nullptr);
    // An absent field counts as solid, since value() then answers false.
    EXPECT_FALSE(block->value("isTrigger", false));
    EXPECT_EQ((*stop)["layer"], 10);
    EXPECT_FLOAT_EQ(stop->at("transform")["rotation"][2].get<float>(), -10.0f);
    // Points along the plank to the right, which is downhill with this tilt.
    const glm::vec2 along(std::cos(radians), std::sin(radians));
    const glm::vec2 fromPlank = glm::vec2(stop->at("transform")["position"][0].get<float>(),
                                          stop->at("transform")["position"][1].get<float>()) -
                                glm::vec2(x, y);
    // The plank is 5 long, so its lower end is 2.5 from the centre, and the block stands 0.5 short
    // of that, at 2.0.
    EXPECT_NEAR(glm::dot(fromPlank, along), 2.5f - 0.5f, 0.05f) << "at the lower end, inside it";
    EXPECT_GT(glm::dot(fromPlank, up), 0.0f) << "on top";
}

TEST_F(LevelTemplateTest, SpinnersTurnOnTheSpotAndLiftsRunInTheirShafts) {
    const std::string movers = R"(, "movers": [
        {"kind": "spinner", "sprite": "wiper", "position": [1, 2], "size": 2, "speed": 3},
        {"kind": "spinner", "sprite": "wiper", "left": true},
        {"kind": "lift", "sprite": "wiper", "position": [-2, 0], "length": 5, "speed": 2}])";
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8})", "", movers)), "");
    const json level = ReadTemplate(7);
    const json* parts = Child(level, "movers");
    ASSERT_NE(parts, nullptr);

    const json* spinner = Child(*parts, "spinner_1");
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->at("transform")["position"][0].get<float>(), 1.0f);
    // Size 2 on a frame 1 unit wide gives scale 2.
    EXPECT_FLOAT_EQ(spinner->at("transform")["scale"][0].get<float>(), 2.0f);
    ASSERT_NE(Component(*spinner, "SpriteRenderer"), nullptr);
    const json* turn = Component(*spinner, "TavrinRotateVelocityComponent");
    ASSERT_NE(turn, nullptr);
    // Turning about negative z looks clockwise from the front. The second spinner says "left" and
    // gets the opposite axis.
    EXPECT_EQ((*turn)["rotateAxis"], json::array({0, 0, -1})) << "clockwise";
    EXPECT_FLOAT_EQ((*turn)["rotateSpeed"].get<float>(), 3.0f);
    EXPECT_EQ((*Component(*Child(*parts, "spinner_2"), "TavrinRotateVelocityComponent"))["rotateAxis"],
              json::array({0, 0, 1}));

    const json* rig = Child(*parts, "lift_3");
    ASSERT_NE(rig, nullptr);
    const json* shaft = Child(*rig, "shaft");
    ASSERT_NE(shaft, nullptr);
    EXPECT_FLOAT_EQ(shaft->at("transform")["rotation"][2].get<float>(), 90.0f) << "stands on end";
    // The scale applies to the plank's own length before it is turned upright, so x holds the
    // height of the shaft.
    EXPECT_FLOAT_EQ(shaft->at("transform")["scale"][0].get<float>(), 5.0f);
    const json* car = Child(*rig, "car");
    ASSERT_NE(car, nullptr);
    const json* lift = Component(*car, "TavrinMoveUpDown");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ((*lift)["container"], "movers/lift_3/shaft");
    // One speed of 2 gives two: half of it going up and twice it coming down.
    EXPECT_FLOAT_EQ((*lift)["moveUpSpeed"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ((*lift)["moveDownSpeed"].get<float>(), 4.0f);
}

// Flips, pendulums and hammers knock dirt off by default, sliders and rotors do not, and "knocks"
// overrides the default in both directions. The fourth mover switches it off for a flip and the
// last one switches it on for a spinner.
TEST_F(LevelTemplateTest, ThePartsThatSweepThePaneKnockDirtOffWithATaggedTrigger) {
    const std::string movers = R"(, "movers": [
        {"kind": "flip", "sprite": "wiper", "position": [0, -3], "size": 4, "minAngle": -60, "maxAngle": 60},
        {"kind": "pendulum", "sprite": "wiper", "position": [1, 0], "anchor": [0, 3]},
        {"kind": "slider", "sprite": "wiper", "position": [0, 2]},
        {"kind": "flip", "sprite": "wiper", "knocks": false},
        {"kind": "rotor", "sprite": "wiper", "position": [0, 1], "size": 2, "speed": 90, "maxAngle": 30, "wait": 0.4},
        {"kind": "hammer", "position": [-2, -3], "size": 1.65, "left": true, "speed": 1.5},
        {"kind": "spinner", "sprite": "wiper", "knocks": true}])";
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8})", "", movers)), "");
    const json level = ReadTemplate(7);
    const json* parts = Child(level, "movers");
    ASSERT_NE(parts, nullptr);

    // The wiper's knock box runs along its 4 x 3.2 blade, which stands on its hub near its foot,
    // and through the dirt behind the movers.
    const json* knock = Child(*Child(*parts, "flip_1"), "knock");
    ASSERT_NE(knock, nullptr);
    EXPECT_EQ((*knock)["tag"], "Scraper");
    EXPECT_EQ((*knock)["layer"], 10);
    EXPECT_NE(Component(*knock, "DirtKnocker"), nullptr);
    const json* box = Component(*knock, "BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["isTrigger"], true);
    // The blade is 3.2 high and its pivot is at 0.05 of that, so its middle lies (0.5 - 0.05) *
    // 3.2 = 1.44 above the hub.
    EXPECT_FLOAT_EQ((*box)["center"][1].get<float>(), 1.44f);
    // Half the blade's width of 4, so the corners of the picture don't knock.
    EXPECT_FLOAT_EQ((*box)["size"][0].get<float>(), 2.0f);
    // Nine tenths of the 3.2 height. Around a centre of 1.44 the box runs from 0, at the hub, up
    // to 2.88.
    EXPECT_FLOAT_EQ((*box)["size"][1].get<float>(), 2.88f);
    const float moversZ = parts->at("transform")["position"][2].get<float>();
    // The movers stand in front of the dirt, so half the box's depth has to stretch back past the
    // layer at -0.08. A thin box would pass in front of the pieces without touching them.
    EXPECT_GT(moversZ + (*box)["size"][2].get<float>() * 0.5f, -0.08f) << "reaches the dirt layer";

    // The checks below go through these nodes without asserting again, so a missing one has to
    // stop the test here.
    for (const char* name : {"pendulum_2", "slider_3", "flip_4", "rotor_5"})
        ASSERT_NE(Child(*parts, name), nullptr);
    EXPECT_NE(Child(*Child(*parts, "pendulum_2"), "knock"), nullptr);
    // The moving part sits one level down, under the rig that also holds the end hints.
    const json* sign = Child(*Child(*parts, "slider_3"), "slider");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(Child(*sign, "knock"), nullptr) << "a sign only hides";
    EXPECT_EQ(Child(*Child(*parts, "flip_4"), "knock"), nullptr) << "told not to knock";

    // The rotor's component is on its head, the part that turns, so that is where a knock box
    // would have to be.
    const json* fan = Child(*Child(*parts, "rotor_5"), "head");
    ASSERT_NE(fan, nullptr);
    const json* rotor = Component(*fan, "TavrinRotateAroundComponent");
    ASSERT_NE(rotor, nullptr);
    EXPECT_FLOAT_EQ((*rotor)["rotateSpeed"].get<float>(), 90.0f);
    EXPECT_EQ((*rotor)["maxAngle"], 30);
    EXPECT_FLOAT_EQ((*rotor)["waitTime"].get<float>(), 0.4f);
    EXPECT_EQ(Child(*fan, "knock"), nullptr);

    // The hammer knocks with its head, where its template's body is (half its own size), but
    // back in the movers' plane, from where it reaches the dirt.
    const json* hammer = Child(*parts, "hammer_6");
    ASSERT_NE(hammer, nullptr);
    const json* hammerKnock = Child(*hammer, "knock");
    ASSERT_NE(hammerKnock, nullptr);
    const json* head = Component(*hammerKnock, "BoxCollider");
    ASSERT_NE(head, nullptr);
    // The template is used at scale 0.5, so these are halves of its own measures: a head centred
    // at 2.62 and 1.54 wide.
    EXPECT_FLOAT_EQ((*head)["center"][1].get<float>(), 1.31f);
    EXPECT_FLOAT_EQ((*head)["size"][0].get<float>(), 0.77f);
    // Knocking starts at 60 degrees, so the raised hammer clears no dirt on its way. The wiper has
    // no such field and knocks through its whole sweep.
    EXPECT_FLOAT_EQ((*Component(*hammerKnock, "DirtKnocker"))["fromAngle"].get<float>(), 60.0f)
        << "only where it comes down";
    EXPECT_FALSE((*Component(*knock, "DirtKnocker")).contains("fromAngle")) << "a wiper knocks all the way";
    // The hammer stands in the plane of the bodies, so the knock box needs the opposite offset in
    // z for the two to cancel out.
    EXPECT_FLOAT_EQ(hammer->at("transform")["position"][2].get<float>() +
                        hammerKnock->at("transform")["position"][2].get<float>(),
                    0.0f)
        << "in the movers' own plane";

    const json* spinner = Child(*parts, "spinner_7");
    ASSERT_NE(spinner, nullptr);
    EXPECT_NE(Child(*spinner, "knock"), nullptr) << "told to knock";
}

TEST_F(LevelTemplateTest, ALevelWithoutMoversHasNoMoversNode) {
    ASSERT_EQ(Bake(Description(R"({"shape": "rect", "width": 6, "height": 8})")), "");
    // The node is left out altogether, not baked empty. The parsed level is a temporary here, so
    // the pointer may be compared with null but not followed afterwards.
    EXPECT_EQ(Child(ReadTemplate(7), "movers"), nullptr);
}

}  // namespace
