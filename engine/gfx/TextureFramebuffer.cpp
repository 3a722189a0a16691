/*
 * Attaches a texture to a framebuffer for rendering and deletes that framebuffer again, keeping
 * GlState's record in step with GL.
 */
#include "engine/gfx/TextureFramebuffer.h"

namespace eng {

bool MakeTextureFramebuffer(const Texture& texture, GLuint& framebuffer) {
    const GLuint previous = GlState::DrawFramebuffer();
    glGenFramebuffers(1, &framebuffer);
    GlState::BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GlState::BindFramebuffer(previous);
    return complete;
}

void DeleteTextureFramebuffer(GLuint& framebuffer) {
    if (!framebuffer) return;
    GlState::ForgetFramebuffer(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    // Zero makes a second delete do nothing, and GL may reuse the old name for another
    // framebuffer.
    framebuffer = 0;
}

}  // namespace eng
