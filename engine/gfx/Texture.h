#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/Image.h"

namespace eng {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
    // Keeps the pixels on the CPU as well, for code that reads them (level masks).
    bool keepCpuCopy = false;
};

// An RGBA8 2D texture. Texture coordinate v = 0 is the image's bottom row and v = 1 its top
// row, for loaded images and render targets alike (see Image). The GL object is freed with the
// texture. Needs a current GL context.
class Texture {
  public:
    // Each answers none with a log line when the source is unusable or GL refuses.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, const TextureOptions& options = {});
    static std::shared_ptr<Texture> FromImage(const Image& image, const TextureOptions& options = {},
                                              std::string name = {});
    // `rgba` holds width × height RGBA8 pixels, bottom row first; null leaves the texels undefined.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               const TextureOptions& options = {}, std::string name = {});

    // Storage with no pixels in any sized format (integer formats included), sampled nearest and
    // clamped, e.g. for GPU reductions.
    static std::shared_ptr<Texture> CreateStorage(int width, int height, GLenum internalFormat, GLenum format,
                                                  GLenum type, std::string name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    GLuint Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    TextureFilter Filter() const { return options_.filter; }
    TextureWrap Wrap() const { return options_.wrap; }
    bool HasMipmaps() const { return options_.mipmaps; }
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);
    // Builds the mip chain (again, after the texels changed) and samples it from now on.
    void GenerateMipmaps();

    // Replaces all texels, resizing when the image's size differs. Keeps the CPU copy current.
    bool Update(const Image& image);
    // Replaces the texels of one rectangle (x, y from the bottom left) with `texels`, rows bottom
    // first and tightly packed in the texture's own format (one byte a texel for GL_R8). Not for
    // textures that keep a CPU copy or mipmaps.
    bool UpdateRegion(int x, int y, int width, int height, const uint8_t* texels);

    // The GL pixel format of the texels (GL_RGBA, or GL_RED for a one-channel coverage texture).
    GLenum Format() const { return format_; }

    // The pixels as uploaded, when the texture was made with keepCpuCopy; null otherwise.
    const Image* CpuCopy() const { return cpuCopy_ ? &*cpuCopy_ : nullptr; }

    // Bytes of texel storage of every live texture (render targets' colour included), now and at
    // most so far: the graphics memory the game asks of the device.
    static int64_t LiveBytes() { return liveBytes_; }
    static int64_t PeakLiveBytes() { return peakLiveBytes_; }

  private:
    Texture() = default;
    bool Allocate(int width, int height, const uint8_t* rgba);
    // Accounts this texture's storage as `bytes` (mipmaps included).
    void SetStorageBytes(int64_t bytes);

    static inline int64_t liveBytes_ = 0;
    static inline int64_t peakLiveBytes_ = 0;
    int64_t storageBytes_ = 0;
    void ApplySampling();

    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLenum format_ = GL_RGBA;
    GLenum type_ = GL_UNSIGNED_BYTE;
    int64_t bytesPerTexel_ = 4;
    TextureOptions options_;
    std::string name_;
    std::optional<Image> cpuCopy_;

    friend class RenderTarget;
};

}  // namespace eng
