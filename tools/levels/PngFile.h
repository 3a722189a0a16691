#pragma once
#include <string>

#include "tools/atlas/Image.h"

namespace levels {

// Writes baked images (rows top to bottom, straight alpha) as PNG files. Goes through a
// temporary file, so a failed write never leaves half a texture behind for the game to load.
class PngFile {
  public:
    static bool Write(const atlas::Image& image, const std::string& path, std::string& error);
};

}  // namespace levels
