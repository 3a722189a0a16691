#pragma once
#include <GLES3/gl3.h>

#include <array>

#include "engine/gfx/GfxStats.h"

namespace eng {

// The GL bindings and fixed-function settings as last set through this layer, so that repeated
// binds are skipped. Every class of engine/gfx binds through it; code outside the folder uses
// GfxDevice. Deleting a GL object must go through the Forget* calls, since GL reuses names and
// a stale entry would skip a bind that is needed.
class GlState {
  public:
    static constexpr int MaxTextureUnits = 16;

    // Forgets everything, so the next bind of each kind reaches GL. Call with a fresh context.
    static void Invalidate();

    static void UseProgram(GLuint program);
    static void BindTexture(int unit, GLuint texture);
    // Binds for an upload: reuses the active unit.
    static void BindTextureForEdit(GLuint texture);
    static void BindFramebuffer(GLuint framebuffer);  // both draw and read
    static void BindReadFramebuffer(GLuint framebuffer);
    static void BindVertexArray(GLuint vertexArray);

    static void SetBlend(bool enabled, GLenum equation, GLenum srcColor, GLenum dstColor, GLenum srcAlpha,
                         GLenum dstAlpha);
    static void SetDepthTest(bool enabled);
    static void SetDepthWrite(bool enabled);
    static void SetCull(bool enabled, GLenum face);
    static void SetViewport(int x, int y, int width, int height);
    // Off, or on for the given window rectangle.
    static void SetScissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);

    static GLuint Program() { return program_; }
    // An unknown binding reads as the default framebuffer, which is what a fresh context has.
    static GLuint DrawFramebuffer() { return drawFramebuffer_ == Unknown ? 0 : drawFramebuffer_; }
    static GLuint ReadFramebuffer() { return readFramebuffer_ == Unknown ? 0 : readFramebuffer_; }
    static bool DepthWrite() { return depthWrite_ == 1; }

    static void ForgetProgram(GLuint program);
    static void ForgetTexture(GLuint texture);
    static void ForgetFramebuffer(GLuint framebuffer);
    static void ForgetVertexArray(GLuint vertexArray);

    static GfxStats& Stats() { return stats_; }

  private:
    static void Changed(int& counter);
    static void Skipped();

    // -1 (all bits) marks "unknown", so the first set always reaches GL.
    static constexpr GLuint Unknown = ~0u;

    static GLuint program_;
    static std::array<GLuint, MaxTextureUnits> textures_;
    static int activeUnit_;
    static GLuint drawFramebuffer_;
    static GLuint readFramebuffer_;
    static int scissorEnabled_;
    static std::array<int, 4> scissor_;
    static GLuint vertexArray_;
    static int blendEnabled_;
    static std::array<GLenum, 5> blend_;  // equation, src colour, dst colour, src alpha, dst alpha
    static int depthTest_;
    static int depthWrite_;
    static int cullEnabled_;
    static GLenum cullFace_;
    static std::array<int, 4> viewport_;
    static GfxStats stats_;
};

}  // namespace eng
