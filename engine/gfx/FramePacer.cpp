#include "engine/gfx/FramePacer.h"

#include "engine/core/DriverTime.h"
#include "engine/gfx/PackBuffer.h"

namespace eng {

namespace {
// A GPU that takes longer than this for one frame is hung; the frame goes on regardless.
constexpr GLuint64 WaitLimitNs = FenceWaitNs(1'000'000'000);
}  // namespace

void FramePacer::EndFrame() {
    DriverTime::Scope driver;
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence) fences_.push_back(fence);
    while (fences_.size() > MaxFramesInFlight) {
        GLsync oldest = fences_.front();
        fences_.pop_front();
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, WaitLimitNs);
        glDeleteSync(oldest);
    }
}

void FramePacer::Release() {
    for (GLsync fence : fences_) glDeleteSync(fence);
    fences_.clear();
}

}  // namespace eng
