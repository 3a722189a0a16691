#pragma once
#include <GLES3/gl3.h>

#include <glm/vec4.hpp>

namespace eng {

class RenderTarget;

// A small pass of the engine's own (a coverage count) into a framebuffer of its own, between the
// frame's drawing: plain state (no blending, depth, culling or scissor) on the given framebuffer,
// viewport, program and vertex array, and the active target and viewport back as they were when
// it ends.
class OwnPass {
  public:
    OwnPass(GLuint framebuffer, int width, int height, GLuint program, GLuint vertexArray);
    ~OwnPass();
    OwnPass(const OwnPass&) = delete;
    OwnPass& operator=(const OwnPass&) = delete;

  private:
    RenderTarget* previousTarget_;
    glm::ivec4 previousViewport_;
};

}  // namespace eng
