#pragma once
// Bakes SVG files into one sprite atlas page: NAME.png (straight-alpha RGBA8) and NAME.json:
//
//   {"texture": "NAME.png", "width": W, "height": H,
//    "frames": {"<file stem>": {"rect": [x, y, w, h], "pivot": [px, py], "border": [l, b, r, t]}}}
//
// rect is in pixels with the origin at the TOP-left of the PNG (x right, y down), so it matches
// the PNG rows as stored. pivot is normalised with (0, 0) at the sprite's bottom-left. border
// holds the nine-slice insets in pixels: left, bottom, right, top. Frames are listed by name.
//
// Every sprite is surrounded by Padding pixels that repeat its edge pixels, so filtering and
// nine-slice stretching never pick up a neighbour. Everything must fit on one page of at most
// maxSize x maxSize pixels; when it does not, the bake fails rather than spilling onto a second
// page, because the runtime loads an atlas as a single texture.
#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

struct AtlasOptions {
    std::string name;                 // file names of the outputs; letters, digits, '_' and '-'
    std::filesystem::path outputDir;  // created when missing
    double scale = 1.0;               // pixels per SVG unit
    int maxSize = 2048;               // largest page edge in pixels
    std::vector<std::filesystem::path> sources;
};

class AtlasBaker {
  public:
    static constexpr int Padding = 2;

    // Writes both outputs, or neither (when a file fails to bake, nothing already there is
    // replaced). Answers false with a message naming the file or the limit at fault.
    static bool Bake(const AtlasOptions& options, std::string& error);
};

}  // namespace atlas
