#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/levels/MaskPainter.h"

namespace {

using levels::MaskPainter;
using levels::PaneKind;
using levels::PaneShape;

struct ShapeCase {
    const char* name;
    PaneShape pane;
    double area;  // world units squared
};

class MaskShapes : public ::testing::TestWithParam<ShapeCase> {};

constexpr double Pi = std::numbers::pi;

// The share of glass pixels matches the shape's area within the square the cameras frame, and
// each pixel is glass exactly when its centre lies inside the shape.
TEST_P(MaskShapes, GlassPixelsMatchThePane) {
    const ShapeCase& c = GetParam();
    constexpr int Size = 256;
    const atlas::Image mask = MaskPainter::Paint(c.pane, Size);
    ASSERT_EQ(mask.Width(), Size);
    ASSERT_EQ(mask.Height(), Size);
    int glass = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const uint8_t* px = mask.Pixel(x, y);
            ASSERT_TRUE(px[0] == 0 || px[0] == 255) << "no in-between values";
            ASSERT_EQ(px[3], 255);
            const bool inside = c.pane.Contains(MaskPainter::PixelCentre(c.pane, Size, x, y));
            ASSERT_EQ(px[0] == 255, inside) << x << "," << y;
            glass += inside ? 1 : 0;
        }
    }
    const double side = c.pane.FrameSide();
    EXPECT_NEAR(glass / double(Size * Size), c.area / (side * side), 0.01) << c.name;
    // The pane's centre is glass; the square's corners never are for these shapes.
    EXPECT_EQ(mask.Pixel(Size / 2, Size / 2)[0], 255);
    EXPECT_EQ(mask.Pixel(0, 0)[0], 0);
    EXPECT_EQ(mask.Pixel(Size - 1, Size - 1)[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MaskShapes,
                         ::testing::Values(ShapeCase{"rect", {PaneKind::Rect, 6, 8, 0, 0}, 48},
                                           ShapeCase{"rounded", {PaneKind::Rect, 6, 8, 1, 0}, 48 - (4 - Pi)},
                                           ShapeCase{"circle", {PaneKind::Circle, 6, 6, 0, 0}, Pi * 9},
                                           ShapeCase{"ellipse", {PaneKind::Ellipse, 6, 8, 0, 0}, Pi * 12},
                                           ShapeCase{
                                               "arch", {PaneKind::Arch, 6, 8, 0, 0}, 6 * 5 + Pi * 9 / 2},
                                           ShapeCase{"trapezoid", {PaneKind::Trapezoid, 6, 8, 0, 3}, 36},
                                           ShapeCase{"widerAtTheTop", {PaneKind::Trapezoid, 5, 4, 0, 7}, 24},
                                           ShapeCase{"wide", {PaneKind::Rect, 7, 4, 0, 0}, 28}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MaskOrientation, TopOfTheImageIsTheTopOfThePane) {
    // An arch is round at the top: the top row's middle third is glass only near the middle.
    const PaneShape arch{PaneKind::Arch, 8, 8, 0, 0};
    const atlas::Image mask = MaskPainter::Paint(arch, 64);
    EXPECT_EQ(mask.Pixel(1, 62)[0], 255);  // bottom-left: square corner of the arch
    EXPECT_EQ(mask.Pixel(1, 1)[0], 0);     // top-left: outside the round top
}

}  // namespace
