#pragma once
#include <GLES3/gl3.h>

#include <glm/vec4.hpp>
#include <vector>

namespace eng {

class RenderTarget;

// Reads one pixel of a render target without making the main thread wait for the GPU: the read
// goes into a pixel buffer behind a fence, and the pixel is collected in a later frame once the
// GPU has got there. A plain read-back stalls until every frame queued before it is drawn,
// which shows as a hitch each time it runs. One read is in flight at a time: either one RGBA8
// pixel of a render target, or a block of any framebuffer in the format it is read in.
class PixelReadback {
  public:
    PixelReadback() = default;
    ~PixelReadback() { Release(); }
    PixelReadback(const PixelReadback&) = delete;
    PixelReadback& operator=(const PixelReadback&) = delete;

    // Queues the read of pixel (x, y); false when one is still pending or the pixel is outside
    // the target.
    bool Request(const RenderTarget& target, int x, int y);
    // Queues the read of the framebuffer's width x height block from (0, 0) as `format`/`type`,
    // `bytes` in all; the block arrives through PollBytes/WaitBytes.
    bool RequestBlock(GLuint framebuffer, int width, int height, GLenum format, GLenum type, size_t bytes);
    bool Pending() const { return fence_ != nullptr; }
    // True once the pending read has arrived: the pixel is then in `pixel` and the readback is
    // free for the next one. Never waits.
    bool Poll(glm::u8vec4& pixel);
    // Waits for the pending read (for checks and measurements that need the value now).
    bool Wait(glm::u8vec4& pixel);
    bool PollBytes(std::vector<uint8_t>& bytes);
    bool WaitBytes(std::vector<uint8_t>& bytes);
    // Drops a pending read and the buffer; before the context goes.
    void Release();

  private:
    bool Collect(glm::u8vec4& pixel);
    bool CollectBytes(std::vector<uint8_t>& bytes);
    bool Queue(GLuint framebuffer, int x, int y, int width, int height, GLenum format, GLenum type,
               size_t bytes);

    GLuint buffer_ = 0;
    size_t capacity_ = 0;
    size_t bytes_ = 0;
    std::vector<uint8_t> scratch_;  // a single pixel's landing place, kept between reads
    GLsync fence_ = nullptr;
};

}  // namespace eng
