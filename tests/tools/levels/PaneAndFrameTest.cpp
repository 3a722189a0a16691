/*
 * Checks a pane's geometry and what is built from it: the glass mesh, the painted frame, the
 * cropped view behind it and the dirt on it. World points are centred on the pane with y up, while
 * image rows count down from the top, so the frame checks go through one helper that converts
 * between the two. The outline cases compare against areas worked out by hand, not against other
 * output of the tools. The view and dirt tests take their atlases from the shared level fixture
 * and hand an error string to each call, which is printed when the call yields nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/tools/levels/LevelFixture.h"
#include "tools/levels/DirtLayout.h"
#include "tools/levels/FramePainter.h"
#include "tools/levels/LevelTemplate.h"
#include "tools/levels/PaneShape.h"
#include "tools/levels/ViewPicture.h"

namespace {

using levels::FrameOutline;
using levels::FramePainter;
using levels::FrameStyle;
using levels::PaneKind;
using levels::PaneShape;

constexpr double Pi = std::numbers::pi;

struct OutlineCase {
    const char* name;
    PaneShape pane;
    double area;
    glm::vec2 box;  // the pane's box
};

class PaneOutlines : public ::testing::TestWithParam<OutlineCase> {};

// The glass mesh is the outline's fan: it lies on the outline, covers the shape's area and has
// the pane's box as its bounds, which is what the cameras frame.
TEST_P(PaneOutlines, MeshIsTheOutlineWithTheBoxAsItsBounds) {
    const OutlineCase& c = GetParam();
    // For the flared trapezoid the box is as wide as the longer of its two parallel sides, 7 and
    // not 5.
    EXPECT_FLOAT_EQ(c.pane.HalfExtents().x * 2, c.box.x);
    EXPECT_FLOAT_EQ(c.pane.HalfExtents().y * 2, c.box.y);
    EXPECT_FLOAT_EQ(c.pane.FrameSide(), std::max(c.box.x, c.box.y));
    for (glm::vec2 p : c.pane.Outline())
        EXPECT_NEAR(c.pane.SignedDistance(p), 0.0f, 2e-3f) << p.x << "," << p.y;

    const auto mesh = levels::LevelTemplate::PaneMesh(c.pane);
    const auto& v = mesh["vertices"];
    const auto& indices = mesh["indices"];
    ASSERT_EQ(indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both of them.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const auto& p : v) {
        low = glm::min(low, glm::vec2(p[0].get<float>(), p[1].get<float>()));
        high = glm::max(high, glm::vec2(p[0].get<float>(), p[1].get<float>()));
    }
    EXPECT_NEAR(high.x - low.x, c.box.x, 1e-3);
    EXPECT_NEAR(high.y - low.y, c.box.y, 1e-3);
    // Equal and opposite x bounds mean the mesh is centred on x = 0; the width check above would
    // also pass for a shifted mesh.
    EXPECT_NEAR(low.x + high.x, 0, 1e-3);
    double area = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        auto at = [&](size_t k) {
            const auto& p = v[indices[i + k].get<size_t>()];
            return glm::dvec2(p[0].get<double>(), p[1].get<double>());
        };
        const glm::dvec2 a = at(0), b = at(1), d = at(2);
        // The cross product of two edges is twice the signed area, positive for a
        // counter-clockwise turn with y up: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1. Checking
        // the sign per triangle matters because a flipped one would otherwise just subtract from
        // the sum.
        const double twice = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        EXPECT_GT(twice, 0) << "every triangle turns counter-clockwise";
        area += twice / 2;
    }
    // Straight segments cut slightly inside a curve, so the round shapes come out a little small;
    // one percent allows about 0.28 on the circle's 28.27.
    EXPECT_NEAR(area, c.area, c.area * 0.01) << c.name;
}

// The areas follow from the sizes. Rounding four corners of radius 1 removes a 2 by 2 square less
// a unit circle, 4 - Pi. The arch is a half circle of radius 3 on a 6 by 5 rectangle. A trapezoid
// is the mean of its parallel sides times its height: (5 + 7) / 2 * 4 = 24.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PaneOutlines,
    ::testing::Values(OutlineCase{"rect", {PaneKind::Rect, 6, 8, 0, 0}, 48, {6, 8}},
                      OutlineCase{"rounded", {PaneKind::Rect, 6, 8, 1, 0}, 48 - (4 - Pi), {6, 8}},
                      OutlineCase{"circle", {PaneKind::Circle, 6, 6, 0, 0}, Pi * 9, {6, 6}},
                      OutlineCase{"ellipse", {PaneKind::Ellipse, 7, 4, 0, 0}, Pi * 7, {7, 4}},
                      OutlineCase{"arch", {PaneKind::Arch, 6, 8, 0, 0}, 6 * 5 + Pi * 9 / 2, {6, 8}},
                      OutlineCase{"trapezoid", {PaneKind::Trapezoid, 6, 4, 0, 4}, 20, {6, 4}},
                      OutlineCase{"wider at the top", {PaneKind::Trapezoid, 5, 4, 0, 7}, 24, {7, 4}}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "wider
        // at the top" becomes "wider_at_the_top". The cast is needed because isalnum is undefined
        // for negative char values.
        std::string name = param.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Reads the frame's opacity, 0 to 1, at a world point. Half the frame's size moves the origin to
// the image's top-left corner, and y is subtracted because rows run downwards: in a frame 6 units
// high, y = 2.25 lies 0.75 units below the top row. The point must lie inside the painted image.
float AlphaAt(const FramePainter::Result& frame, glm::vec2 world) {
    const int x = static_cast<int>((world.x + frame.worldSize.x * 0.5f) * FramePainter::PixelsPerUnit);
    const int y = static_cast<int>((frame.worldSize.y * 0.5f - world.y) * FramePainter::PixelsPerUnit);
    return frame.image.Pixel(x, y)[3] / 255.0f;
}

// A ring follows the opening, so the corners of a round pane's box stay wall; a board fills them.
TEST(FrameOutlines, ARingFollowsTheOpeningAndABoardFillsTheBox) {
    const PaneShape porthole{PaneKind::Circle, 4, 4, 0, 0};
    const float width = 0.5f;
    const FrameStyle* brass = FrameStyle::Find("frame_brass");
    const FrameStyle* wood = FrameStyle::Find("frame_wood");
    ASSERT_TRUE(brass && wood);
    EXPECT_EQ(brass->outline, FrameOutline::Ring);
    EXPECT_EQ(wood->outline, FrameOutline::Board);
    const auto ring = FramePainter::Paint(porthole, *brass, brass->outline, width, 1);
    const auto board = FramePainter::Paint(porthole, *wood, wood->outline, width, 1);
    // Equal sizes let the same world point be compared in both images.
    EXPECT_FLOAT_EQ(ring.worldSize.x, board.worldSize.x);

    // The corner point is about 3.25 from the centre, beyond the ring's outer radius of 2.5, yet
    // each coordinate is under the board's half side of 2.5. The other point is midway across the
    // band, which runs from 2 to 2.5.
    const glm::vec2 boxCorner(2.3f, 2.3f);  // inside the board, well outside the ring
    const glm::vec2 onTheBand(0.0f, 2.25f);
    EXPECT_LT(AlphaAt(ring, boxCorner), 0.5f);
    EXPECT_EQ(AlphaAt(board, boxCorner), 1.0f);
    EXPECT_EQ(AlphaAt(ring, onTheBand), 1.0f);
    EXPECT_EQ(AlphaAt(board, onTheBand), 1.0f);
    // The glass shows through both: at most the frame's shadow lies on it.
    EXPECT_LT(AlphaAt(ring, {0, 0}), 0.5f);
    EXPECT_LT(AlphaAt(board, {0, 0}), 0.5f);

    // A pane wider at its top: the ring follows the slanted sides down to the narrow bottom.
    const PaneShape flared{PaneKind::Trapezoid, 5, 4, 0, 7};
    const auto flaredRing = FramePainter::Paint(flared, *brass, brass->outline, width, 1);
    // At y = -1.8 the glass is 2.55 wide on each side: 2.5 at the bottom plus a twentieth of the 1
    // unit it gains by the top. So x = 2.9 falls on the half-unit band, whereas a frame following
    // the box would have its opening there, out to 3.5.
    EXPECT_EQ(AlphaAt(flaredRing, {2.9f, -1.8f}), 1.0f);
    EXPECT_EQ(AlphaAt(flaredRing, {-2.9f, -1.8f}), 1.0f);
    EXPECT_LT(AlphaAt(flaredRing, {0, -1.8f}), 0.5f);
}

TEST(FrameOutlines, BoltsSitEvenlyOnTheMiddleOfTheBandStartingAtTheTop) {
    const PaneShape porthole{PaneKind::Circle, 4, 4, 0, 0};
    const float width = 0.6f;
    const auto bolts = FramePainter::RivetCentres(porthole, width);
    ASSERT_GE(bolts.size(), 8u);
    EXPECT_NEAR(bolts[0].x, 0.0f, 1e-3f);
    // x near 0 also fits a bolt at the very bottom; the sign of y rules that out.
    EXPECT_GT(bolts[0].y, 0.0f);
    const float spacing = glm::distance(bolts[0], bolts[1]);
    for (size_t i = 0; i < bolts.size(); ++i) {
        EXPECT_NEAR(glm::length(bolts[i]), 2.0f + width * 0.5f, 1e-3f);
        // The modulo pairs the last bolt with the first, so a gap or a crowded pair where the ring
        // closes is caught too. On a circle equal chords mean equal angles.
        EXPECT_NEAR(glm::distance(bolts[i], bolts[(i + 1) % bolts.size()]), spacing, spacing * 0.02f) << i;
    }
}

using ViewPictureTest = LevelFixture;

// The picture is red over its top half and blue under it.
TEST_F(ViewPictureTest, KeepsThePanesProportionsWhereTheFocusPutsIt) {
    const auto& views = options.atlases.at("Tavrin/Views");
    const PaneShape wide{PaneKind::Rect, 8, 4, 0, 0};
    std::string error;
    // Focus 1 takes the crop from the top of the picture and 0 from the bottom. Checking the first
    // and last rows shows that the whole crop lies within one colour.
    for (float focusY : {1.0f, 0.0f}) {
        auto crop = levels::ViewPicture::Crop(views, "view_garden", wide, 1.0f, {0.5f, focusY}, error);
        ASSERT_TRUE(crop) << error;
        // The crop keeps the pane's ratio: 8 by 4 gives 40 by 20, and further down 2 by 10 gives
        // 20 by 100.
        EXPECT_EQ(crop->Width(), 40);
        EXPECT_EQ(crop->Height(), 20);
        for (int y : {0, 19}) {
            EXPECT_EQ(crop->Pixel(20, y)[0], focusY > 0.5f ? 255 : 0) << "focus " << focusY << " row " << y;
            EXPECT_EQ(crop->Pixel(20, y)[2], focusY > 0.5f ? 0 : 255);
        }
    }
    // Narrower than the picture: the whole height, the middle of the width.
    auto tall = levels::ViewPicture::Crop(views, "view_garden", {PaneKind::Rect, 2, 10, 0, 0}, 1.0f,
                                          {0.5f, 0.5f}, error);
    ASSERT_TRUE(tall) << error;
    EXPECT_EQ(tall->Width(), 20);
    EXPECT_EQ(tall->Height(), 100);
}

TEST_F(ViewPictureTest, IsClearBeyondTheFramesReachOutsideTheOutline) {
    const auto& views = options.atlases.at("Tavrin/Views");
    std::string error;
    auto round = levels::ViewPicture::Crop(views, "view_garden", {PaneKind::Circle, 4, 4, 0, 0}, 0.1f,
                                           {0.5f, 0.5f}, error);
    ASSERT_TRUE(round) << error;
    // The corner of the box is 2 * sqrt(2) - 2, about 0.83 units, outside the circle, well past
    // the reach of 0.1. The circle's top touches the box's edge, so it stays opaque.
    EXPECT_EQ(round->Pixel(0, 0)[3], 0);                     // the box's corner
    EXPECT_EQ(round->Pixel(round->Width() / 2, 0)[3], 255);  // the top of the circle
    EXPECT_EQ(round->Pixel(round->Width() / 2, round->Height() / 2)[3], 255);
}

// The predicate gets the position scaled to -1..1 across the pane, with y up. Its lambdas must
// capture nothing to convert to a plain function pointer.
struct AreaCase {
    const char* area;
    bool (*holds)(glm::vec2 uv);
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DirtAreas : public LevelFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(DirtAreas, PiecesStayInTheirStrip) {
    const AreaCase& c = GetParam();
    std::string error;
    auto level = levels::LevelDescription::Parse(
        Description(R"({"shape": "rect", "width": 6, "height": 8})",
                    std::string(R"({"sprite": "mud_*", "count": 12, "size": [0.4, 0.6], "area": ")") +
                        c.area + "\"}"),
        "level.json", error);
    ASSERT_TRUE(level) << error;
    auto groups = levels::DirtLayout::Place(*level, options.atlases.at("Tavrin/Game"), error);
    ASSERT_TRUE(groups) << error;
    // Without this count, a layout that dropped pieces could pass the loop below with few or none
    // to check.
    ASSERT_EQ((*groups)[0].pieces.size(), 12u);
    for (const auto& piece : (*groups)[0].pieces) {
        // Half of the 6 by 8 pane is (3, 4), so dividing by it gives the -1..1 range: a piece at y
        // = 2.2 has uv.y = 0.55, right at the top strip's limit.
        EXPECT_TRUE(c.holds(piece.position / glm::vec2(3, 4)))
            << c.area << " " << piece.position.x << "," << piece.position.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, DirtAreas,
                         ::testing::Values(AreaCase{"topEdge", [](glm::vec2 uv) { return uv.y > 0.55f; }},
                                           AreaCase{"bottomEdge", [](glm::vec2 uv) { return uv.y < -0.55f; }},
                                           AreaCase{"topCorners",
                                                    [](glm::vec2 uv) {
                                                        // The absolute value accepts the left and the right
                                                        // corner alike.
                                                        return uv.y > 0.4f && std::abs(uv.x) > 0.4f;
                                                    }}),
                         [](const auto& param) { return std::string(param.param.area); });

}  // namespace
