#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image;

// Writes images as PNG files (screenshots, baked art). The image's rows run bottom to top, so
// they are flipped on the way out and the file is upright.
class PngWriter {
  public:
    // Answers false with a log line naming the path when the file cannot be written.
    static bool Write(const Image& image, const std::string& path);
    // The PNG bytes, empty when the image is empty.
    static std::vector<uint8_t> Encode(const Image& image);
};

}  // namespace eng
