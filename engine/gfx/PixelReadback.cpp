/*
 * Moves pixels from a framebuffer to the CPU in two steps, so that the GPU can finish in between.
 * Both requests go through Queue, which starts the copy into a pack buffer and sets a fence; a
 * poll or wait then hands over to CollectBytes, which clears the fence and copies the bytes out.
 * The fence doubles as the busy flag: while it is set, further requests are refused.
 */
#include "engine/gfx/PixelReadback.h"

#include <cstring>

#include "engine/core/DriverTime.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/PackBuffer.h"
#include "engine/gfx/RenderTarget.h"

namespace eng {

namespace {
constexpr GLsizeiptr PixelBytes = 4;
// A GPU that takes longer than this for one read is hung; the read is given up.
constexpr GLuint64 WaitLimitNs = FenceWaitNs(1'000'000'000);
}  // namespace

bool PixelReadback::Request(const RenderTarget& target, int x, int y) {
    if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height()) return false;
    return Queue(target.Framebuffer(), x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, PixelBytes);
}

bool PixelReadback::RequestBlock(GLuint framebuffer, int width, int height, GLenum format, GLenum type,
                                 size_t bytes) {
    if (width < 1 || height < 1 || bytes == 0) return false;
    return Queue(framebuffer, 0, 0, width, height, format, type, bytes);
}

bool PixelReadback::Queue(GLuint framebuffer, int x, int y, int width, int height, GLenum format, GLenum type,
                          size_t bytes) {
    DriverTime::Scope driver;
    if (Pending()) return false;
    if (buffer_ == 0) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    // The buffer is kept between reads and only grows.
    if (bytes > capacity_) {
        // A 4-byte pixel after a 4096-byte block reuses the 4096 bytes, while a larger block
        // allocates the storage anew.
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        capacity_ = bytes;
    }
    GlState::BindReadFramebuffer(framebuffer);
    // With a pack buffer bound the null pointer is offset 0 in that buffer, and the call need not
    // wait for the pixels.
    glReadPixels(x, y, width, height, format, type, nullptr);
    // Left bound, the buffer would make a later glReadPixels into plain memory, as in
    // RenderTarget::ReadPixels, take its pointer for an offset.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Set after the read, so its signal covers the copy.
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    bytes_ = bytes;
    return fence_ != nullptr;
}

bool PixelReadback::Poll(glm::u8vec4& pixel) {
    DriverTime::Scope driver;
    if (!Pending()) return false;
    // The flush bit sends the fence to the GPU; without it a zero-timeout poll could find it
    // unsignalled forever.
    const GLenum state = glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    if (state == GL_TIMEOUT_EXPIRED) return false;
    return Collect(pixel);
}

bool PixelReadback::Wait(glm::u8vec4& pixel) {
    DriverTime::Scope driver;
    if (!Pending()) return false;
    glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, WaitLimitNs);
    return Collect(pixel);
}

bool PixelReadback::PollBytes(std::vector<uint8_t>& bytes) {
    DriverTime::Scope driver;
    if (!Pending()) return false;
    const GLenum state = glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    if (state == GL_TIMEOUT_EXPIRED) return false;
    return CollectBytes(bytes);
}

bool PixelReadback::WaitBytes(std::vector<uint8_t>& bytes) {
    DriverTime::Scope driver;
    if (!Pending()) return false;
    glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, WaitLimitNs);
    return CollectBytes(bytes);
}

bool PixelReadback::Collect(glm::u8vec4& pixel) {
    // A block under 4 bytes fails here though its read is used up; a longer one gives its first 4
    // bytes.
    if (!CollectBytes(scratch_) || scratch_.size() < PixelBytes) return false;
    std::memcpy(&pixel[0], scratch_.data(), PixelBytes);
    return true;
}

bool PixelReadback::CollectBytes(std::vector<uint8_t>& bytes) {
    glDeleteSync(fence_);
    // Cleared before the copy, so that a failed copy still frees the readback for the next
    // request.
    fence_ = nullptr;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    bytes.resize(bytes_);
    const bool ok = ReadPackBuffer(bytes.data(), bytes_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return ok;
}

void PixelReadback::Release() {
    DriverTime::Scope driver;
    // Without a context the names are gone with it.
    if (!GfxDevice::IsReady()) {
        fence_ = nullptr;
        buffer_ = 0;
        capacity_ = 0;
        return;
    }
    if (fence_) glDeleteSync(fence_);
    fence_ = nullptr;
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    capacity_ = 0;
}

}  // namespace eng
