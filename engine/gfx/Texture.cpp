/*
 * Creates GL textures, uploads texels into them and keeps a running count of the storage they
 * take. PNG and image sources pass through FromPixels to Allocate, which defines level 0, builds
 * mipmaps if asked and applies the sampling; CreateStorage takes its own route for other formats
 * without pixels. Both routes report their size through SetStorageBytes, so the shared live and
 * peak totals follow each texture until its destructor takes its share out again. Binds go through
 * GlState, which therefore has to be told when a texture is deleted.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/GlError.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/GraphicsMemory.h"

namespace eng {
namespace {

// Storage of one texel of the sized formats the engine makes.
int64_t BytesPerTexel(GLenum internalFormat) {
    switch (internalFormat) {
        case GL_R8:
            return 1;
        case GL_RG8:
            return 2;
        case GL_RG32UI:
        case GL_RG32F:
        case GL_RGBA16F:
            return 8;
        case GL_RGBA32UI:
        case GL_RGBA32F:
            return 16;
        // The storage totals and upload counts rest on this figure, so a format whose texel is not
        // 4 bytes needs its own case. GL_RGBA16F, for example, has four channels of 2 bytes and so
        // counts 8.
        default:
            return 4;
    }
}

GLint MinFilter(const TextureOptions& options) {
    if (options.mipmaps) {
        // With mipmaps, Linear blends within and between two levels, while Nearest takes one texel
        // from the one closest level.
        return options.filter == TextureFilter::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    return options.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
}

// Counts an upload of `bytes` texel bytes in this frame's graphics statistics.
void CountUpload(int64_t bytes) {
    GfxStats& stats = GlState::Stats();
    ++stats.textureUploads;
    stats.uploadedBytes += bytes;
}

GLint MaxTextureSize() {
    DriverTime::Scope driver;
    // Starts at 0, so if the query writes nothing the callers refuse every size instead of using a
    // random limit.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, const TextureOptions& options) {
    std::optional<Image> image = Image::LoadPng(path);
    if (!image) return nullptr;
    return FromImage(*image, options, path);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, const TextureOptions& options,
                                            std::string name) {
    std::shared_ptr<Texture> texture =
        FromPixels(image.Width(), image.Height(), image.Data(), options, std::move(name));
    if (texture && options.keepCpuCopy) texture->cpuCopy_ = image;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             const TextureOptions& options, std::string name) {
    DriverTime::Scope driver;
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Texture> texture(new Texture());
    texture->options_ = options;
    texture->name_ = std::move(name);
    glGenTextures(1, &texture->id_);
    if (texture->id_ == 0) {
        Log::Error("Texture: GL gave no texture object for '" + texture->name_ + "'");
        return nullptr;
    }
    // On failure the shared pointer runs the destructor, which deletes the GL name made above.
    if (!texture->Allocate(width, height, rgba)) return nullptr;
    if (options.keepCpuCopy && rgba) {
        Image copy(width, height);
        std::copy(rgba, rgba + copy.ByteSize(), copy.Data());
        texture->cpuCopy_ = std::move(copy);
    }
    return texture;
}

void Texture::SetStorageBytes(int64_t bytes) {
    // Adds only the difference, so this must come before storageBytes_ is overwritten. A texture
    // going from 64 to 85 bytes raises the total by 21, and setting 0 takes its whole share out.
    liveBytes_ += bytes - storageBytes_;
    storageBytes_ = bytes;
    GraphicsMemory::Track(this, GraphicsKind::Texture, bytes, {}, this);
    peakLiveBytes_ = std::max(peakLiveBytes_, liveBytes_);
}

Texture::~Texture() {
    SetStorageBytes(0);
    DriverTime::Scope driver;
    if (id_ != 0) {
        // GL may give a deleted name to the next texture, so the mirror must not go on treating
        // this one as bound.
        GlState::ForgetTexture(id_);
        glDeleteTextures(1, &id_);
    }
}

std::shared_ptr<Texture> Texture::CreateStorage(int width, int height, GLenum internalFormat, GLenum format,
                                                GLenum type, std::string name) {
    DriverTime::Scope driver;
    const GLint maxSize = MaxTextureSize();
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Texture: size " + std::to_string(width) + "x" + std::to_string(height) + " of '" + name +
                   "' is out of range");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->name_ = std::move(name);
    // Integer textures cannot be filtered linearly, and a linear filter would leave them
    // incomplete for sampling. This replaces the Linear default before ApplySampling reads it.
    texture->options_.filter = TextureFilter::Nearest;
    glGenTextures(1, &texture->id_);
    GlState::BindTextureForEdit(texture->id_);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type,
                 nullptr);
    if (AllocationError() != GL_NO_ERROR) {
        Log::Error("Texture: cannot allocate '" + texture->name_ + "'");
        return nullptr;
    }
    texture->width_ = width;
    texture->height_ = height;
    texture->format_ = format;
    texture->type_ = type;
    texture->bytesPerTexel_ = BytesPerTexel(internalFormat);
    texture->SetStorageBytes(int64_t{width} * height * texture->bytesPerTexel_);
    texture->ApplySampling();
    return texture;
}

bool Texture::Allocate(int width, int height, const uint8_t* rgba) {
    DriverTime::Scope driver;
    const GLint maxSize = MaxTextureSize();
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Texture: size " + std::to_string(width) + "x" + std::to_string(height) + " of '" + name_ +
                   "' is out of range (1 to " + std::to_string(maxSize) + ")");
        return false;
    }
    GlState::BindTextureForEdit(id_);
    // RGBA8 rows are always a multiple of 4 bytes long, so this alignment expects no padding
    // between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLenum error = AllocationError();
    if (error != GL_NO_ERROR) {
        Log::Error("Texture: GL error " + std::to_string(error) + " allocating '" + name_ + "'");
        return false;
    }
    // The size changes only after GL has accepted the storage, so a failed resize leaves the old
    // width and height in place.
    width_ = width;
    height_ = height;
    if (rgba) CountUpload(int64_t{width} * height * 4);
    const bool mipmapped = options_.mipmaps && rgba;
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // A full chain of mipmaps adds a third.
    const int64_t base = int64_t{width} * height * 4;
    // A 256x256 texture counts 262144 bytes for level 0, and 349525 with its mipmaps.
    SetStorageBytes(mipmapped ? base + base / 3 : base);
    ApplySampling();
    return true;
}

// Sends all of options_ to the texture object, so callers change options_ first and then call
// this.
void Texture::ApplySampling() {
    DriverTime::Scope driver;
    GlState::BindTextureForEdit(id_);
    const GLint wrap = options_.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(options_));
    // Magnification reads level 0 alone, and GL accepts no mipmap filter here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    options_.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::SetFilter(TextureFilter filter) {
    options_.filter = filter;
    ApplySampling();
}

void Texture::SetWrap(TextureWrap wrap) {
    options_.wrap = wrap;
    ApplySampling();
}

void Texture::GenerateMipmaps() {
    DriverTime::Scope driver;
    GlState::BindTextureForEdit(id_);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Adds the third only the first time: 64 bytes become 85, and a rebuild of the same chain
    // leaves 85. The flag is set afterwards, but before ApplySampling, which picks the minifying
    // filter from it.
    if (!options_.mipmaps) SetStorageBytes(storageBytes_ + storageBytes_ / 3);
    options_.mipmaps = true;
    ApplySampling();
}

bool Texture::Update(const Image& image) {
    DriverTime::Scope driver;
    if (image.Empty()) {
        Log::Error("Texture: empty image given to '" + name_ + "'");
        return false;
    }
    // An image of the same size overwrites the existing storage. Another size goes through
    // Allocate, which defines new storage under the same GL name, so holders of Id() need not
    // fetch it again.
    if (image.Width() == width_ && image.Height() == height_) {
        GlState::BindTextureForEdit(id_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
        CountUpload(image.ByteSize());
        // The smaller levels are made from level 0 and would still show the old picture.
        if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    } else if (!Allocate(image.Width(), image.Height(), image.Data())) {
        return false;
    }
    // Reached only after a successful upload, so a refused resize keeps the previous copy.
    if (options_.keepCpuCopy) cpuCopy_ = image;
    return true;
}

bool Texture::UpdateRegion(int x, int y, int width, int height, const uint8_t* texels) {
    DriverTime::Scope driver;
    if (cpuCopy_ || options_.mipmaps) {
        Log::Error("Texture: '" + name_ +
                   "' keeps a CPU copy or mipmaps, which a region upload would leave behind");
        return false;
    }
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_ ||
        !texels) {
        Log::Error("Texture: region " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                   std::to_string(x) + "," + std::to_string(y) + " is outside '" + name_ + "'");
        return false;
    }
    GlState::BindTextureForEdit(id_);
    // Rows of one-byte texels are as long as the region is wide, whatever their alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format_, type_, texels);
    // Puts back GL's initial alignment. With 4 in force during the upload above, a GL_R8 region 3
    // texels wide would be read as 4 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CountUpload(int64_t{width} * height * bytesPerTexel_);
    return true;
}

}  // namespace eng
