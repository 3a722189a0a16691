#pragma once

namespace eng {

// An axis-aligned rectangle: x, y is its bottom-left corner (y grows upwards, like texture
// coordinates and screen pixels).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    // Whether the two share some area (touching edges do not count).
    bool Overlaps(const Rect& other) const {
        return x < other.XMax() && other.x < XMax() && y < other.YMax() && other.y < YMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
