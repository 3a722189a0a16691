#include "game/cleaning/scrape/BladeSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Box = game::BladeSweep::Box;

// A box of the given half size around a middle, turned by degrees about the view axis.
Box Square(glm::vec2 middle, glm::vec2 half, float degrees = 0, float z = 0) {
    const float a = degrees * 3.14159265f / 180.0f;
    const glm::vec2 x(std::cos(a), std::sin(a));
    const glm::vec2 y(-x.y, x.x);
    Box box;
    box.corners = {middle - x * half.x - y * half.y, middle + x * half.x - y * half.y,
                   middle + x * half.x + y * half.y, middle - x * half.x + y * half.y};
    box.nearZ = z - 0.05f;
    box.farZ = z + 0.05f;
    return box;
}

TEST(BladeSweep, TouchesWhatTheBladeSweptOverAndNothingBesideIt) {
    const Box blade = Square({0, 0}, {0.5f, 0.2f});
    struct Case {
        std::string name;
        glm::vec2 travel;
        Box other;
        bool touches;
    } cases[] = {
        {"jumped over in one step", {0, 2}, Square({0, 1}, {0.2f, 0.2f}), true},
        {"stopped short of it", {0, 0.5f}, Square({0, 1}, {0.2f, 0.2f}), false},
        {"where it starts", {0, 0}, Square({0.6f, 0}, {0.2f, 0.2f}), true},
        {"a turned piece's corner reached", {0.4f, 0}, Square({1.3f, 0}, {0.3f, 0.3f}, 45), true},
        {"short of the turned piece's corner", {0.3f, 0}, Square({1.3f, 0}, {0.3f, 0.3f}, 45), false},
        {"in another layer", {0, 2}, Square({0, 1}, {0.2f, 0.2f}, 0, -3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::BladeSweep::Touches(blade, c.travel, c.other), c.touches) << c.name;
    }
    // A diagonal flick passes beside a piece that lies inside the box around its whole way: only
    // the sweep's own sides tell it clear.
    const Box small = Square({-1, -1}, {0.1f, 0.1f});
    EXPECT_FALSE(game::BladeSweep::Touches(small, {2, 2}, Square({0.6f, -0.6f}, {0.1f, 0.1f})));
    EXPECT_TRUE(game::BladeSweep::Touches(small, {2, 2}, Square({0.1f, -0.1f}, {0.1f, 0.1f})));
}

}  // namespace
