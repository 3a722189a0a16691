/*
 * Builds a framebuffer from a colour texture and an optional depth-stencil renderbuffer, and
 * resizes, clears and reads it. Create and Resize share AllocateDepth and CheckComplete, which act
 * on whatever framebuffer is bound, so both bind the target's own first and put the previous one
 * back. The size lives in the colour texture alone, and two static counters follow the depth bytes
 * of the live targets.
 */
#include "engine/gfx/RenderTarget.h"

#include <algorithm>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlError.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/GraphicsMemory.h"
#include "engine/gfx/RenderTargetRegistry.h"

namespace eng {

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, bool depth, std::string name) {
    DriverTime::Scope driver;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("RenderTarget: size " + std::to_string(width) + "x" + std::to_string(height) + " of '" +
                   name + "' is out of range (1 to " + std::to_string(maxSize) + ")");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. From here on a failed return
    // drops the target, and the destructor deletes whatever GL names were made.
    std::shared_ptr<RenderTarget> target(new RenderTarget());
    target->name_ = std::move(name);
    TextureOptions options;
    options.filter = TextureFilter::Linear;
    options.wrap = TextureWrap::Clamp;
    target->colour_ = Texture::FromPixels(width, height, nullptr, options, target->name_);
    if (!target->colour_) return nullptr;
    GraphicsMemory::SetKind(target->colour_.get(), GraphicsKind::RenderTarget);

    glGenFramebuffers(1, &target->framebuffer_);
    const GLuint previous = GlState::DrawFramebuffer();
    GlState::BindFramebuffer(target->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->colour_->Id(), 0);
    // Depth is attached before the check, since completeness covers all attachments; without depth
    // the allocation is skipped.
    const bool ok = (!depth || target->AllocateDepth(width, height)) && target->CheckComplete();
    GlState::BindFramebuffer(previous);
    if (!ok) return nullptr;
    return target;
}

std::shared_ptr<RenderTarget> RenderTarget::GetNamed(const std::string& name) {
    const RenderTargetRegistry* registry = Services::Get<RenderTargetRegistry>();
    return registry ? registry->Get(name) : nullptr;
}

RenderTarget::~RenderTarget() {
    DriverTime::Scope driver;
    GfxDevice::ForgetTarget(this);
    if (framebuffer_ != 0) {
        // GL drops a deleted framebuffer's binding and may hand its name out again, so the cached
        // state must not go on naming it.
        GlState::ForgetFramebuffer(framebuffer_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    // Also takes off bytes counted by an allocation that then failed, as AllocateDepth counts
    // before it checks.
    depthLiveBytes_ -= depthBytes_;
    GraphicsMemory::Track(this, GraphicsKind::Depth, 0);
}

bool RenderTarget::AllocateDepth(int width, int height) {
    DriverTime::Scope driver;
    // Expects the target's framebuffer bound.
    if (depth_ == 0) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Widened to 64 bits before multiplying: 32768 x 32768 x 4 is 2^32, too large for an int.
    const int64_t bytes = int64_t{4} * width * height;  // 24 bits of depth and 8 of stencil
    // Adds only the change: going from 1024x1024 (4194304 bytes) to 512x512 (1048576) lowers the
    // live total by 3145728.
    depthLiveBytes_ += bytes - depthBytes_;
    depthBytes_ = bytes;
    GraphicsMemory::Track(this, GraphicsKind::Depth, bytes, name_);
    depthPeakLiveBytes_ = std::max(depthPeakLiveBytes_, depthLiveBytes_);
    return AllocationError() == GL_NO_ERROR;
}

bool RenderTarget::CheckComplete() const {
    DriverTime::Scope driver;
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTarget: framebuffer of '" + name_ + "' is incomplete (status " +
                   std::to_string(status) + ")");
        return false;
    }
    return true;
}

bool RenderTarget::Resize(int width, int height) {
    DriverTime::Scope driver;
    if (width == Width() && height == Height()) return true;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("RenderTarget: cannot resize '" + name_ + "' to " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    // Colour goes first: when it fails, the depth buffer is left untouched.
    if (!colour_->Allocate(width, height, nullptr)) return false;
    const GLuint previous = GlState::DrawFramebuffer();
    GlState::BindFramebuffer(framebuffer_);
    const bool ok = (depth_ == 0 || AllocateDepth(width, height)) && CheckComplete();
    GlState::BindFramebuffer(previous);
    // Sent even when the depth step failed, because Width() and Height() already follow the
    // reallocated colour texture.
    GfxDevice::TargetResized(this);
    return ok;
}

void RenderTarget::Clear(const glm::vec4& colour, bool clearDepth) {
    const GLuint previous = GlState::DrawFramebuffer();
    GlState::BindFramebuffer(framebuffer_);
    // The depth clear is dropped for a target without a depth buffer; 1.0 is the far end of the
    // depth range.
    GfxDevice::ClearBound(true, colour, clearDepth && depth_ != 0, 1.0f);
    GlState::BindFramebuffer(previous);
}

Image RenderTarget::ReadPixels() const {
    DriverTime::Scope driver;
    Image image(Width(), Height());
    GlState::BindReadFramebuffer(framebuffer_);
    // Four-byte pixels make each row a multiple of 4, so this alignment adds no padding: 3 pixels
    // are 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    return image;
}

glm::u8vec4 RenderTarget::ReadPixel(int x, int y) const {
    DriverTime::Scope driver;
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        Log::Warning("RenderTarget: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") is outside '" + name_ + "'");
        return {0, 0, 0, 0};
    }
    glm::u8vec4 pixel{0, 0, 0, 0};
    GlState::BindReadFramebuffer(framebuffer_);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel[0]);
    return pixel;
}

}  // namespace eng
