#include "engine/gfx/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/gfx/ImagePrefetch.h"

namespace eng {
namespace {

// Takes ownership of the stream (SDL_image closes it). A quiet decode (off the main thread, where
// the log is not to be written) fails without a word.
std::optional<Image> DecodeStream(SDL_RWops* stream, const std::string& name, bool quiet = false) {
    if (!stream) {
        if (!quiet) Log::Error("Image: cannot open " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (!loaded) {
        if (!quiet) Log::Error("Image: cannot decode " + name + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Most of our PNGs decode straight to RGBA: they are copied once, not converted first.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        if (!quiet) Log::Error("Image: cannot convert " + name + " to RGBA: " + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // The file's top row becomes the image's last row.
        const uint8_t* from = src + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch);
        uint8_t* to = image.Data() + static_cast<size_t>(rgba->h - 1 - row) * image.RowBytes();
        std::memcpy(to, from, image.RowBytes());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (fill == glm::u8vec4(0, 0, 0, 0)) return;  // resize cleared them already
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    if (std::optional<Image> early = ImagePrefetch::Take(path)) return early;
    // Through SDL's streams so that files inside an Android package load the same way.
    return DecodeStream(SDL_RWFromFile(path.c_str(), "rb"), path);
}

std::optional<Image> Image::LoadPngQuietly(const std::string& path) {
    return DecodeStream(SDL_RWFromFile(path.c_str(), "rb"), path, true);
}

std::optional<Image> Image::DecodePng(const void* data, size_t size, const std::string& name) {
    // SDL_RWFromConstMem takes its size as an int, so anything larger is refused before the cast
    // below could change it.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Image: no data to decode for " + name);
        return std::nullopt;
    }
    return DecodeStream(SDL_RWFromConstMem(data, static_cast<int>(size)), name);
}

glm::u8vec4 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Four bytes per pixel: in an image 10 wide, pixel (3, 2) starts at 2·40 + 3·4 = byte 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * RowBytes() + static_cast<size_t>(x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * RowBytes() + static_cast<size_t>(x) * 4);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

// Swaps rows from the outside in. With 5 rows, 0 and 4 swap, then 1 and 3, and the middle row
// stays; an empty image does nothing.
void Image::FlipRows() {
    const size_t row = RowBytes();
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

}  // namespace eng
