/*
 * Works out the game's rectangle in a window from the run's on/off choice and the two aspect
 * limits, and measures window pixels against it.
 */
#include "engine/gfx/ScreenColumn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RunState.h"

namespace eng {
namespace {

struct ColumnChoice {
    bool enabled = false;
};

}  // namespace

void ScreenColumn::SetEnabled(bool enabled) {
    if (auto* choice = RunState::Require<ColumnChoice>("ScreenColumn: no engine run to set the column of"))
        choice->enabled = enabled;
}

bool ScreenColumn::Enabled() {
    return RunState::Read<ColumnChoice>().enabled;
}

glm::ivec4 ScreenColumn::For(glm::ivec2 window) {
    if (!HasSides(window)) return {0, 0, window.x, window.y};
    // For 1920x1080, 1080 * 9/16 is 607.5, rounded to 608, and the left edge is (1920 - 608) / 2 =
    // 656.
    const int width = std::clamp(static_cast<int>(std::lround(window.y * ColumnAspect)), 1, window.x);
    return {(window.x - width) / 2, 0, width, window.y};
}

bool ScreenColumn::HasSides(glm::ivec2 window) {
    if (!Enabled() || window.x <= 0 || window.y <= 0) return false;
    // Half a pixel of slack: 811x1081 is just wider than 3:4, but 811 is under 811.25, so the game
    // keeps the whole window.
    return static_cast<float>(window.x) > static_cast<float>(window.y) * MaxAspect + 0.5f;
}

glm::vec2 ScreenColumn::ToColumn(glm::ivec2 window, glm::vec2 windowPixel) {
    const glm::ivec4 column = For(window);
    // Pixels in the left bar come out negative: x 600 with the column at 656 gives -56.
    return windowPixel - glm::vec2(column.x, column.y);
}

bool ScreenColumn::Contains(glm::ivec2 window, glm::vec2 windowPixel) {
    const glm::ivec4 column = For(window);
    return windowPixel.x >= column.x && windowPixel.x < column.x + column.z && windowPixel.y >= column.y &&
           windowPixel.y < column.y + column.w;
}

}  // namespace eng
