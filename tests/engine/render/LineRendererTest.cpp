/*
 * Draws lines through a camera and reads single pixels back to check the ribbon's place, width,
 * colour and blending. Each line is set up through its public fields alone, and DrawScreen picks
 * up whatever they hold at that moment, so a test changes a field and simply draws again. The
 * expected pixels follow from the fixture's 64×64 screen.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

constexpr glm::u8vec4 LineRed{255, 0, 0, 255};
constexpr glm::u8vec4 ClearBlue{0, 0, 255, 255};

class LineRendererTest : public RenderFixture {
  protected:
    // The widths are in world units, so a width of 1 covers 8 pixels, 4 on each side of the
    // points.
    static LineRenderer* AddLine(const std::vector<glm::vec3>& points, float startWidth, float endWidth,
                                 const Color& start, const Color& end) {
        auto* line = GetScene().CreateObject("Line")->AddComponent<LineRenderer>();
        line->positions = points;
        line->startWidth = startWidth;
        line->endWidth = endWidth;
        line->startColor = start;
        line->endColor = end;
        return line;
    }
};

// The screen shows x and y from -4 to 4, 8 pixels a unit, over the camera's blue.
TEST_F(LineRendererTest, DrawsARibbonOfItsWidthAndColourAlongItsPoints) {
    // World x or y lands at pixel 32 + 8 × value, with y counted upwards: y = 2 is row 48, and a
    // line starting at x = -3 begins at column 8, which leaves column 4 blue.
    struct Probe {
        glm::ivec2 pixel;
        glm::u8vec4 color;
    };
    struct LineCase {
        const char* name;
        std::vector<glm::vec3> points;
        float startWidth, endWidth;
        Color start, end;
        // Probes sit just inside and outside an edge. In the narrowing case column 54 is about 97%
        // along, where the width is near 0.27 and reaches some 1.1 pixels from the middle: row 32,
        // half a pixel off, is red and row 34, 2.5 off, is blue.
        std::vector<Probe> probes;
    } cases[] = {
        {"a unit wide across the middle",
         {{-3, 0, 0}, {3, 0, 0}},
         1,
         1,
         Color(1, 0, 0, 1),
         Color(1, 0, 0, 1),
         {{{32, 32}, LineRed},
          {{32, 28}, LineRed},
          {{32, 35}, LineRed},
          {{32, 37}, ClearBlue},
          {{32, 26}, ClearBlue},
          {{4, 32}, ClearBlue}}},
        // Seen from its back the ribbon still shows: nothing is culled.
        {"drawn right to left, upwards and down",
         {{3, 2, 0}, {-3, 2, 0}, {-3, -2, 0}},
         1,
         1,
         Color(1, 0, 0, 1),
         Color(1, 0, 0, 1),
         {{{32, 48}, LineRed}, {{8, 32}, LineRed}, {{32, 32}, ClearBlue}}},
        {"narrowing from a unit to a quarter",
         {{-3, 0, 0}, {3, 0, 0}},
         1,
         0.25f,
         Color(1, 0, 0, 1),
         Color(1, 0, 0, 1),
         {{{10, 35}, LineRed}, {{54, 34}, ClearBlue}, {{54, 32}, LineRed}}},
        {"half see-through over the blue",
         {{-3, 0, 0}, {3, 0, 0}},
         1,
         1,
         Color(1, 0, 0, 0.5f),
         Color(1, 0, 0, 0.5f),
         {{{32, 32}, {128, 0, 127, 255}}}},
        // Pixel x blends by (x + 0.5) / 64 of the way along.
        {"red at its start, green at its end",
         {{-4, 0, 0}, {4, 0, 0}},
         1,
         1,
         Color(1, 0, 0, 1),
         Color(0, 1, 0, 1),
         {{{0, 32}, {253, 2, 0, 255}}, {{32, 32}, {126, 129, 0, 255}}, {{63, 32}, {2, 253, 0, 255}}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddCamera("Camera");
        LineRenderer* line = AddLine(c.points, c.startWidth, c.endWidth, c.start, c.end);
        const Image screen = DrawScreen();
        for (const Probe& probe : c.probes) {
            EXPECT_TRUE(RgbNear(screen.Pixel(probe.pixel.x, probe.pixel.y), probe.color))
                << "pixel " << probe.pixel.x << "," << probe.pixel.y;
        }
        // Two vertices for each point, one per side of the ribbon: 4 for a straight line, 6 for
        // the one with three points.
        EXPECT_EQ(line->Ribbon().VertexCount(), c.points.size() * 2);
        // All cases share one test's scene, so without this the earlier lines and cameras would be
        // drawn into the next case.
        GetScene().Clear();
    }
}

// A changed point is drawn at once; a line of fewer than two points draws nothing.
TEST_F(LineRendererTest, FollowsItsPointsAndNeedsTwoOfThem) {
    AddCamera("Camera");
    LineRenderer* line = AddLine({{-3, 0, 0}, {3, 0, 0}}, 1, 1, Color(1, 0, 0, 1), Color(1, 0, 0, 1));
    EXPECT_TRUE(RgbNear(DrawScreen().Pixel(32, 32), LineRed));
    // No call announces the change. The line moves to y = 3, which is row 32 + 24 = 56.
    line->positions = {{-3, 3, 0}, {3, 3, 0}};
    const Image moved = DrawScreen();
    EXPECT_TRUE(RgbNear(moved.Pixel(32, 32), ClearBlue));
    EXPECT_TRUE(RgbNear(moved.Pixel(32, 56), LineRed));
    // The bounds include half the width: 3 + 0.5.
    EXPECT_FLOAT_EQ(line->Bounds().max.y, 3.5f);
    // The single point lies at the probed pixel, so even a dot drawn for it would be noticed.
    line->positions = {{0, 0, 0}};
    EXPECT_FALSE(line->HasGeometry());
    EXPECT_TRUE(RgbNear(DrawScreen().Pixel(32, 32), ClearBlue));
}

}  // namespace
}  // namespace eng::test
