#pragma once
#include <GLES3/gl3.h>
#include <cstdint>

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"

namespace eng {

// An offscreen framebuffer: an RGBA8 colour texture of any size, with or without a depth
// (and stencil) buffer. Its colour texture can be handed to materials like any other; it stays
// the same object across Resize, so materials keep seeing the target. Needs a current GL context.
class RenderTarget {
  public:
    // Answers none with a log line when the size is out of range or GL refuses.
    static std::shared_ptr<RenderTarget> Create(int width, int height, bool depth, std::string name = {});

    // The run's named target (the RenderTargetRegistry in eng::Services); none when there is no
    // such target or no registry is installed.
    static std::shared_ptr<RenderTarget> GetNamed(const std::string& name);

    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return colour_->Width(); }
    int Height() const { return colour_->Height(); }
    bool HasDepth() const { return depth_ != 0; }
    // Bytes of depth-stencil storage of every live target, now and at most so far (their colour
    // is counted with the textures).
    static int64_t DepthLiveBytes() { return depthLiveBytes_; }
    static int64_t DepthPeakLiveBytes() { return depthPeakLiveBytes_; }
    const std::string& Name() const { return name_; }
    GLuint Framebuffer() const { return framebuffer_; }
    const std::shared_ptr<Texture>& ColorTexture() const { return colour_; }

    // New storage of the new size; the contents are undefined until cleared.
    bool Resize(int width, int height);

    // Clears the whole target; the active target and viewport stay as they were.
    void Clear(const glm::vec4& colour, bool clearDepth = true);

    // Reads the whole target back (rows bottom first, like Image) or one pixel. A pixel outside
    // the target reads as transparent black with a log line.
    Image ReadPixels() const;
    glm::u8vec4 ReadPixel(int x, int y) const;

  private:
    RenderTarget() = default;
    bool AllocateDepth(int width, int height);
    bool CheckComplete() const;

    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
    int64_t depthBytes_ = 0;
    static inline int64_t depthLiveBytes_ = 0;
    static inline int64_t depthPeakLiveBytes_ = 0;
    std::shared_ptr<Texture> colour_;
    std::string name_;
};

}  // namespace eng
