#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "tools/atlas/Image.h"

namespace atlas {

// One SVG file rendered into a sprite, with the frame data it carries on its root element:
//   data-pivot="x y"               normalised, (0, 0) = bottom-left of the sprite; default 0.5 0.5
//   data-border="l b r t"          nine-slice insets in SVG units (left bottom right top); default 0s
// Borders are scaled with the art and rounded to whole pixels.
class SvgSprite {
  public:
    static constexpr const char* PivotAttribute = "data-pivot";
    static constexpr const char* BorderAttribute = "data-border";

    // Renders `path` at `scale` pixels per SVG unit. The size is the document's width and height
    // (or its viewBox when it has none) times the scale, rounded up. Answers false with a message
    // that names the file when the file cannot be read, parsed or rendered.
    static bool Load(const std::filesystem::path& path, double scale, SvgSprite& out, std::string& error);

    std::string name;  // file name without extension
    Image image;
    std::array<double, 2> pivot = {0.5, 0.5};
    std::array<int, 4> border = {0, 0, 0, 0};
};

}  // namespace atlas
