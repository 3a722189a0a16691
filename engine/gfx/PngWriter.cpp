#include "engine/gfx/PngWriter.h"

#include <SDL.h>

// Static, so another module that compiles stb_image_write as well cannot clash with this one.
// The optimiser's null-dereference analysis trips over stb's own code; it is not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"

namespace eng {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const Image& image) {
    std::vector<uint8_t> out;
    if (image.Empty()) return out;
    Image upright = image;
    upright.FlipRows();
    const int ok = stbi_write_png_to_func(AppendBytes, &out, upright.Width(), upright.Height(), 4,
                                          upright.Data(), static_cast<int>(upright.RowBytes()));
    if (!ok) out.clear();
    return out;
}

bool PngWriter::Write(const Image& image, const std::string& path) {
    if (image.Empty()) {
        Log::Error("PngWriter: nothing to write to " + path + " (empty image)");
        return false;
    }
    const std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("PngWriter: cannot encode " + path);
        return false;
    }
    // Through SDL's streams, the same way files are read.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) {
        Log::Error("PngWriter: cannot open " + path + ": " + SDL_GetError());
        return false;
    }
    const size_t written = SDL_RWwrite(file, bytes.data(), 1, bytes.size());
    const bool closed = SDL_RWclose(file) == 0;
    if (written != bytes.size() || !closed) {
        Log::Error("PngWriter: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
