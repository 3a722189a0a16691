#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

// The part of the window the game draws in. The game is laid out for portrait phones and
// tablets: up to a 3:4 width-to-height the whole window is the game's screen; a window wider
// than that (a desktop window turned landscape) gets a 9:16 column as tall as the window in its
// middle, and the sides only show an ambient fill. Every "screen" size and position the engine
// hands out (cameras, the canvas, touches) is in the column's pixels, origin at its bottom left.
class ScreenColumn {
  public:
    // Widest game screen before the column starts: width over height.
    static constexpr float MaxAspect = 3.0f / 4.0f;
    // The column's shape in a window wider than MaxAspect.
    static constexpr float ColumnAspect = 9.0f / 16.0f;

    // Whether wide windows get a column at all: the engine run's choice, which the engine sets
    // from its configuration. Off while no run is installed.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // x, y, width, height of the game's screen inside a window of the given drawable size.
    static glm::ivec4 For(glm::ivec2 window);
    // Whether a window of that size leaves side bars.
    static bool HasSides(glm::ivec2 window);
    // A window pixel (origin bottom left) in the column's pixels.
    static glm::vec2 ToColumn(glm::ivec2 window, glm::vec2 windowPixel);
    // Whether a window pixel lies inside the column.
    static bool Contains(glm::ivec2 window, glm::vec2 windowPixel);
};

}  // namespace eng
