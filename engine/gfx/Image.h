#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

// RGBA8 pixels on the CPU. Rows run bottom to top, the way GL stores textures and framebuffers:
// Pixel(0, 0) is the bottom-left pixel, which is texture coordinate (0, 0). PNG files run top
// to bottom, so loading and writing flip the rows.
class Image {
  public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    // Decodes a PNG (any format SDL_image reads) into RGBA8. Answers none with a log line
    // naming the file when it cannot.
    // A file ImagePrefetch decoded early is taken from there.
    static std::optional<Image> LoadPng(const std::string& path);
    // The same decode, never from ImagePrefetch and without a log line when it fails: for a thread
    // other than the main one.
    static std::optional<Image> LoadPngQuietly(const std::string& path);
    static std::optional<Image> DecodePng(const void* data, size_t size, const std::string& name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Out-of-range coordinates read as transparent black and writes to them are dropped.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 colour);

    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    size_t ByteSize() const { return pixels_.size(); }
    size_t RowBytes() const { return static_cast<size_t>(width_) * 4; }

    void FlipRows();

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
