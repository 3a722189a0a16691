/*
 * Brackets a few raw GL draws: the constructor notes the device's target and viewport and sets the
 * state, the caller draws while the object lives, and the destructor puts target and viewport
 * back.
 */
#include "engine/gfx/OwnPass.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"

namespace eng {

OwnPass::OwnPass(GLuint framebuffer, int width, int height, GLuint program, GLuint vertexArray)
    : previousTarget_(GfxDevice::Target()), previousViewport_(GfxDevice::Viewport()) {
    GlState::SetBlend(false, GL_FUNC_ADD, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    GlState::SetDepthTest(false);
    GlState::SetDepthWrite(false);
    GlState::SetCull(false, GL_BACK);
    GlState::SetScissor(false);
    GlState::BindVertexArray(vertexArray);
    GlState::BindFramebuffer(framebuffer);
    GlState::SetViewport(0, 0, width, height);
    GlState::UseProgram(program);
}

// Blending, depth, culling, scissor, program and vertex array stay as the constructor set them.
OwnPass::~OwnPass() {
    GfxDevice::SetTarget(previousTarget_);
    GfxDevice::SetViewport(previousViewport_.x, previousViewport_.y, previousViewport_.z,
                           previousViewport_.w);
}

}  // namespace eng
